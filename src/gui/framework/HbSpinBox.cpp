// SPDX-License-Identifier: MIT
#include "gui/framework/HbSpinBox.h"

#include <QWheelEvent>

HbSpinBox::HbSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

HbSpinBox::~HbSpinBox() = default;

void HbSpinBox::wheelEvent(QWheelEvent *event)
{
    // Unfocused, the wheel belongs to the scroll area around the form.
    if (hasFocus())
        QSpinBox::wheelEvent(event);
    else
        event->ignore();
}
