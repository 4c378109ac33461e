// SPDX-License-Identifier: MIT
#pragma once

#include <QSlider>

// A slider for forms inside scrolling screens: the wheel moves it only while it has the
// focus, and not while it scrolls the page (HbScrollArea).
class HbSlider : public QSlider
{
    Q_OBJECT
public:
    explicit HbSlider(QWidget *parent = nullptr);
    HbSlider(Qt::Orientation orientation, QWidget *parent);
    ~HbSlider() override;

protected:
    void wheelEvent(QWheelEvent *event) override;
};
