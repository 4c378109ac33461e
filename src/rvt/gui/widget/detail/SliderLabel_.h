// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

namespace rvt::gui::widget::detail {

// The text under a slider's highlight span, centred on the span.
class SliderLabel_ : public QWidget
{
    Q_OBJECT
public:
    explicit SliderLabel_(QWidget *parent = nullptr);
    ~SliderLabel_() override;

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setRange(int minimum, int maximum, int highlightLow, int highlightHigh);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_highlightLow = 0;
    int m_highlightHigh = 0;
};

} // namespace rvt::gui::widget::detail
