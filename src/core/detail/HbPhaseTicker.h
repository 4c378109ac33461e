// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class HbSignal;
class QTimer;

namespace detail {

// The one precise timer behind every HbSignal started on the phase in real time. It ticks
// at the greatest common divisor of their intervals, on the phase origin's grid, and fires
// each signal that is due at a tick, in the order they were started: a process whose
// phased timers are all due together wakes up once for them.
class HbPhaseTicker : public QObject
{
public:
    static HbPhaseTicker &instance();

    // The signal fires on the first step of its grid at least wait msecs from now.
    void add(HbSignal *signal, qint64 wait);
    void remove(HbSignal *signal);
    int remainingTime(const HbSignal *signal) const;

    // The first multiple of step after at.
    static qint64 firstStep(qint64 at, qint64 step);

private:
    HbPhaseTicker();
    static qint64 sinceOrigin();
    // Sets the step the members need; a new step starts the ticks on its grid.
    void retune();
    void onTick();

    QTimer *const m_timer;
    qint64 m_step = 0;                    // msecs between ticks; 0 while stopped
    qint64 m_next = 0;                    // msecs after the origin of the next tick
    QList<QPointer<HbSignal>> m_members;  // in start order
};

} // namespace detail
