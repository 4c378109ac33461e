// SPDX-License-Identifier: MIT
#include "analysis/HandlerMouseUse.h"

#include "analysis/HbAnalysisEventFilter.h"
#include "recorder/HbRecorderEventType.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace analysis {

namespace {
constexpr int kDoubleClickTime = 500;   // ms
constexpr double kMaxStep = 2000;       // pixels counted for one move at most
constexpr int kSignificantStep = 10;    // pixels a move must exceed to turn

// The last significant move, which a turn is measured against: one for the whole process,
// since there is one pointer.
double g_previousDx = 0;
double g_previousDy = 0;

// Milliseconds between two events as a counter adds them; time running backwards counts nothing.
int interval(qint64 elapsed)
{
    return int(std::clamp<qint64>(elapsed, 0, std::numeric_limits<int>::max()));
}
} // namespace

const QString HandlerMouseUse::ClicksLeft = QStringLiteral("ClicksLeft");
const QString HandlerMouseUse::ClicksRight = QStringLiteral("ClicksRight");
const QString HandlerMouseUse::ClicksDouble = QStringLiteral("ClicksDouble");
const QString HandlerMouseUse::DownTime = QStringLiteral("DownTime");
const QString HandlerMouseUse::DragTime = QStringLiteral("DragTime");
const QString HandlerMouseUse::WheelTime = QStringLiteral("WheelTime");
const QString HandlerMouseUse::WheelUp = QStringLiteral("WheelUp");
const QString HandlerMouseUse::WheelDown = QStringLiteral("WheelDown");
const QString HandlerMouseUse::Distance = QStringLiteral("Distance");
const QString HandlerMouseUse::DragDistance = QStringLiteral("DragDistance");
const QString HandlerMouseUse::DirectionChanges = QStringLiteral("DirectionChanges");

HandlerMouseUse::HandlerMouseUse()
    : HandlerUsePeriodOf(HbAnalysisEventFilter::MOUSE, 5000)
{
}

void HandlerMouseUse::takeEvent(const HbRecorderEventPtr &event)
{
    HandlerUsePeriodOf::takeEvent(event);
    // The next event is measured against this one, across period ends and persist passes.
    if (accept(event))
        HbAnalysisHandler::takeEvent(event);
}

void HandlerMouseUse::count(const HbRecorderEventDevicePtr &input, qint64 msecs, qint64 elapsed)
{
    const auto current = input.staticCast<HbRecorderEventMouse>();
    const auto previous = qSharedPointerDynamicCast<HbRecorderEventMouse>(lastEvent());
    if (!previous)
        return;
    constexpr int Up = HbRecorderEventButtonState::UP;
    constexpr int Down = HbRecorderEventButtonState::DOWN;
    // The previous event is the open period's last one, so elapsed is the time between them.
    const int between = interval(elapsed);

    if (current->leftButton() == Up && previous->leftButton() == Down) {
        countRelease(ClicksLeft, &m_lastLeftClick, msecs);
        m_dragging = false;
    }
    if (current->rightButton() == Up && previous->rightButton() == Down) {
        countRelease(ClicksRight, &m_lastRightClick, msecs);
        m_dragging = false;
    }
    if (current->leftButton() == Down && previous->leftButton() == Down)
        m_dragging = true;
    if ((current->leftButton() == Down && previous->leftButton() == Down)
        || (current->rightButton() == Down && previous->rightButton() == Down))
        incrementStatistic(DownTime, between);
    if (m_dragging)
        incrementStatistic(DragTime, between);

    if (current->wheelDelta() != 0) {
        if (previous->wheelDelta() != 0)
            incrementStatistic(WheelTime, between);
        incrementStatistic(current->wheelDelta() > 0 ? WheelUp : WheelDown, 1);
    }

    // A position of 0 is taken for one not known.
    if (previous->x() == 0 || previous->y() == 0)
        return;
    const double dx = double(current->x()) - previous->x();
    const double dy = double(current->y()) - previous->y();
    const int step = int(qMin(std::floor(std::sqrt(dx * dx + dy * dy)), kMaxStep));
    incrementStatistic(Distance, step);
    if (m_dragging)
        incrementStatistic(DragDistance, step);
    if (step > kSignificantStep) {
        if (g_previousDx * dx + g_previousDy * dy < 0)
            incrementStatistic(DirectionChanges, 1);
        g_previousDx = dx;
        g_previousDy = dy;
    }
}

void HandlerMouseUse::countRelease(const QString &counter, std::optional<qint64> *lastClick, qint64 msecs)
{
    incrementStatistic(counter, 1);
    if (*lastClick && msecs - **lastClick < kDoubleClickTime) {
        incrementStatistic(ClicksDouble, 1);
        lastClick->reset();
    } else {
        *lastClick = msecs;
    }
}

} // namespace analysis
