// SPDX-License-Identifier: MIT
#pragma once

#include <QSpinBox>

// A spin box for forms inside scrolling screens: the wheel changes it only while it has
// the focus, and not while it scrolls the page (HbScrollArea).
class HbSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit HbSpinBox(QWidget *parent = nullptr);
    ~HbSpinBox() override;

protected:
    void wheelEvent(QWheelEvent *event) override;
};
