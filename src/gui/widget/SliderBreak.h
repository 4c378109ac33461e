// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QString>

class HbSlider;

namespace gui::widget {

// A titled slider from "Low" to "High" picking a preset index. Blocking this object's
// signals silences valueChanged while setRange and setValue still move the slider.
class SliderBreak : public QFrame
{
    Q_OBJECT
public:
    SliderBreak(const QString &title, QWidget *parent);
    ~SliderBreak() override;

    void setRange(int minimum, int maximum);
    void setValue(int value);
    int value() const;

signals:
    void valueChanged(int value);

public slots:
    void onSliderValueChanged(int value);

private:
    const QString m_title;
    HbSlider *m_slider = nullptr;   // "SliderBreaksSlider"
};

} // namespace gui::widget
