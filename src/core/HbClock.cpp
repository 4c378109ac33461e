// SPDX-License-Identifier: MIT
#include "core/HbClock.h"
#include "core/HbSignal.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

namespace {
// Supplies the time either from the system or from a manual value that moves only on request. All
// functions share one state, which also lists the registered timers. In manual mode advance()
// steps through the due timers in deadline order and fires them, so delays can elapse without real
// waiting.
struct ClockState
{
    bool manual = false;
    qint64 now = 0;                 // msecs since epoch in manual mode
    bool hasOrigin = false;
    qint64 origin = 0;              // phase origin, msecs since epoch
    QList<HbSignal *> signals_;     // every live HbSignal, to find due ones
};

ClockState &state()
{
    static ClockState s;
    return s;
}
} // namespace

QDateTime HbClock::currentDateTime()
{
    if (!state().manual)
        return QDateTime::currentDateTime();
    return QDateTime::fromMSecsSinceEpoch(state().now);
}

qint64 HbClock::currentMSecsSinceEpoch()
{
    if (!state().manual)
        return QDateTime::currentMSecsSinceEpoch();
    return state().now;
}

QDate HbClock::currentDate()
{
    return currentDateTime().date();
}

qint64 HbClock::phaseOrigin()
{
    ClockState &s = state();
    // Taken at the first request and then held; a switch of clock mode clears it, so the next
    // origin comes from the clock then in force.
    if (!s.hasOrigin) {
        s.origin = currentMSecsSinceEpoch();
        s.hasOrigin = true;
    }
    return s.origin;
}

bool HbClock::isManual()
{
    return state().manual;
}

void HbClock::setManual(const QDateTime &start)
{
    state().manual = true;
    state().now = start.toMSecsSinceEpoch();
    state().hasOrigin = false;
}

void HbClock::setReal()
{
    state().manual = false;
    state().hasOrigin = false;
}

void HbClock::setCurrentDateTime(const QDateTime &dateTime)
{
    ClockState &s = state();
    const qint64 to = dateTime.toMSecsSinceEpoch();
    // The origin moves by the same amount, which keeps the timer phase: with now 1000 and origin
    // 400, a jump to 5000 makes the origin 4400, still 600 behind.
    if (s.manual)
        s.origin += to - s.now;
    s.now = to;
}

void HbClock::advance(qint64 msecs)
{
    ClockState &s = state();
    if (!s.manual)
        return;
    const qint64 target = s.now + qMax<qint64>(0, msecs);
    for (;;) {
        // The list is searched afresh each round because a slot may start, stop or delete timers.
        // The earliest deadline wins, and equal deadlines go by the lower sequence number.
        HbSignal *next = nullptr;
        for (HbSignal *signal : std::as_const(s.signals_)) {
            if (!signal->m_manualActive || signal->m_manualDeadline > target)
                continue;
            if (!next || signal->m_manualDeadline < next->m_manualDeadline
                || (signal->m_manualDeadline == next->m_manualDeadline
                    && signal->m_manualSequence < next->m_manualSequence))
                next = signal;
        }
        if (!next)
            break;
        // The slot sees its own due time, not the target; a deadline already past does not turn
        // the clock back.
        s.now = qMax(s.now, next->m_manualDeadline);
        QPointer<HbSignal> guard(next);
        next->fireFromClock();
        // Let deleteLater and queued work from the slot run before the next timer.
        QCoreApplication::sendPostedEvents();
        // Deferred deletions are requested by type because the general call above can leave them
        // pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A slot may have waited on the clock itself (a nested advance): never step back.
    s.now = qMax(s.now, target);
    QCoreApplication::sendPostedEvents();
}

void HbClock::registerSignal(HbSignal *signal)
{
    state().signals_.append(signal);
}

void HbClock::unregisterSignal(HbSignal *signal)
{
    // Has to happen before the timer dies, since advance() dereferences each listed pointer.
    state().signals_.removeAll(signal);
}
