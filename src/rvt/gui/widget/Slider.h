// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QLabel;
QT_END_NAMESPACE

namespace rvt::gui::widget {

namespace detail {
class Slider_;
class SliderLabel_;
} // namespace detail

// A horizontal slider with a recommended span drawn behind it in the highlight colour, a text
// under that span and a text at either end.
class Slider : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor highlightColor READ highlightColor WRITE setHighlightColor)
public:
    explicit Slider(QWidget *parent = nullptr);
    ~Slider() override;

    int value() const;
    void setValue(int value);
    // The maximum must be above the minimum: the span is drawn in proportion to the range.
    void setRange(int minimum, int maximum);
    // Kept inside the range.
    void setHighlightRange(int low, int high);
    void setLabelText(const QString &text);
    void setMinimumText(const QString &text);
    void setMaximumText(const QString &text);

    QColor highlightColor() const;
    void setHighlightColor(const QColor &color);

signals:
    void valueChanged(int value);

public slots:
    void onValueChanged(int value);

private:
    void updateLabel();

    detail::Slider_ *m_slider = nullptr;
    QLabel *m_minimum = nullptr;
    QLabel *m_maximum = nullptr;
    detail::SliderLabel_ *m_label = nullptr;
};

} // namespace rvt::gui::widget
