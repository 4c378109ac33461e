// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>

class HbSignal;

// The time source of the whole program. In normal runs it is the system clock and
// HbSignal uses real Qt timers. Tests switch it to manual mode: time then stands still
// until advance() moves it, and every HbSignal that falls due on the way fires in order.
class HbClock
{
public:
    // Time inquiry
    static QDateTime currentDateTime();          // local time
    static qint64 currentMSecsSinceEpoch();
    static QDate currentDate();
    // The origin every phased timer counts its intervals from (msecs since epoch): fixed at
    // the first call, and taken afresh when the clock changes mode.
    static qint64 phaseOrigin();

    // Manual mode (tests)
    static bool isManual();
    static void setManual(const QDateTime &start);
    static void setReal();
    // Moves manual time forward, firing due timers one by one (each at its own deadline)
    // and delivering posted events after each. No effect in real mode.
    static void advance(qint64 msecs);
    // Sets manual time without firing timers (a jump of the wall clock). The phase origin
    // moves with it, as a wall-clock change leaves running timers on their phase.
    static void setCurrentDateTime(const QDateTime &dateTime);

private:
    friend class HbSignal;
    static void registerSignal(HbSignal *signal);
    static void unregisterSignal(HbSignal *signal);
};
