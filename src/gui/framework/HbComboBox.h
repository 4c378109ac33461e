// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>

// A combo box for forms inside scrolling screens: the wheel changes it only while it has
// the focus, and not while it scrolls the page (HbScrollArea); it can look disabled in a way
// style sheets tell apart from Qt's own disabled state (dynamic property "enabledCustom").
class HbComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit HbComboBox(QWidget *parent = nullptr);
    ~HbComboBox() override;

    // Enables or disables the box and publishes the state as "enabledCustom".
    void setEnabledCustom(bool enabled);

protected:
    void wheelEvent(QWheelEvent *event) override;
};
