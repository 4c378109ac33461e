// SPDX-License-Identifier: MIT
#include "gui/framework/HbSlider.h"

#include <QWheelEvent>

HbSlider::HbSlider(QWidget *parent)
    : HbSlider(Qt::Horizontal, parent)
{
}

HbSlider::HbSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

HbSlider::~HbSlider() = default;

void HbSlider::wheelEvent(QWheelEvent *event)
{
    // Unfocused, the wheel belongs to the scroll area around the form.
    if (hasFocus())
        QSlider::wheelEvent(event);
    else
        event->ignore();
}
