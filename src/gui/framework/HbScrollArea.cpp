// SPDX-License-Identifier: MIT
#include "gui/framework/HbScrollArea.h"

#include <QWheelEvent>

namespace {
// A turn of the wheel that follows the last one that scrolled the page within this time
// goes on scrolling it: the notches of one movement of the user's finger come closer.
constexpr quint64 kScrollingMs = 500;
} // namespace

HbScrollArea::HbScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
}

HbScrollArea::~HbScrollArea() = default;

bool HbScrollArea::wheelBelongsTo(const QWidget *control, const QWheelEvent *event)
{
    if (!control->hasFocus())
        return false;
    for (const QWidget *up = control->parentWidget(); up; up = up->parentWidget()) {
        if (const auto *area = qobject_cast<const HbScrollArea *>(up); area && area->isScrolling(event))
            return false;
    }
    return true;
}

bool HbScrollArea::isScrolling(const QWheelEvent *event) const
{
    // Events without a time stamp (made by the program itself) tell nothing of a movement.
    const quint64 now = event->timestamp();
    return m_scrolled && now != 0 && now >= m_lastScroll && now - m_lastScroll < kScrollingMs;
}

void HbScrollArea::wheelEvent(QWheelEvent *event)
{
    // Also at either end of the page: the user is still scrolling it.
    m_scrolled = true;
    m_lastScroll = event->timestamp();
    QScrollArea::wheelEvent(event);
}
