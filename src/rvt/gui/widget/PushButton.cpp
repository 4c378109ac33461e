// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/PushButton.h"

namespace rvt::gui::widget {

// Lets QPushButton handle each mouse event first, then emits the matching signal, whichever mouse
// button was used; the usual clicked signal still works.
PushButton::PushButton(QWidget *parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

PushButton::~PushButton() = default;

void PushButton::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    emit mousePressed();
}

void PushButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    emit mouseReleased();
}

} // namespace rvt::gui::widget
