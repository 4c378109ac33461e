// SPDX-License-Identifier: MIT
#include "gui/framework/HbSlider.h"
#include "gui/framework/HbScrollArea.h"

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
    // Else the wheel belongs to the scroll area around the form.
    if (HbScrollArea::wheelBelongsTo(this, event))
        QSlider::wheelEvent(event);
    else
        event->ignore();
}
