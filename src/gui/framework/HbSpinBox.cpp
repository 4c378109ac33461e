// SPDX-License-Identifier: MIT
#include "gui/framework/HbSpinBox.h"
#include "gui/framework/HbScrollArea.h"

#include <QWheelEvent>

HbSpinBox::HbSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

HbSpinBox::~HbSpinBox() = default;

void HbSpinBox::wheelEvent(QWheelEvent *event)
{
    // Else the wheel belongs to the scroll area around the form.
    if (HbScrollArea::wheelBelongsTo(this, event))
        QSpinBox::wheelEvent(event);
    else
        event->ignore();
}
