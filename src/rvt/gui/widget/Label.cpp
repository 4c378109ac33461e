// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/Label.h"

#include <QMouseEvent>

namespace rvt::gui::widget {

// Tests the pointer against the hit-test image on moves and left releases, and keeps the last
// result in m_inside so that enter and leave come once per crossing. Both constructors turn on
// mouse tracking, without which moves arrive only while a button is held.
Label::Label(QWidget *parent)
    : QLabel(parent)
{
    setMouseTracking(true);
}

Label::Label(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setMouseTracking(true);
}

Label::~Label() = default;

// A null image makes each position invalid. Alpha is not looked at, so only the colour counts.
bool Label::isInside(const QPoint &position) const
{
    if (!m_hitTest.valid(position))
        return false;
    const QRgb pixel = m_hitTest.pixel(position);
    return qRed(pixel) != 0 || qGreen(pixel) != 0 || qBlue(pixel) != 0;
}

void Label::mouseMoveEvent(QMouseEvent *event)
{
    const bool inside = isInside(event->position().toPoint());
    if (inside && !m_inside) {
        m_inside = true;
        emit enter();
    } else if (!inside && m_inside) {
        m_inside = false;
        emit leave();
    }
    QLabel::mouseMoveEvent(event);
}

void Label::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    emit mousePressed();
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased();
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && isInside(event->position().toPoint()))
        emit clicked();
}

} // namespace rvt::gui::widget
