// SPDX-License-Identifier: MIT
#include "common/ManualClock.h"

#include "core/HbClock.h"

namespace test {

// Switches the shared HbClock to manual time until destruction; the other methods forward to it,
// with no state kept here.
ManualClock::ManualClock(const QDateTime &start)
{
    HbClock::setManual(start);
}

ManualClock::~ManualClock()
{
    HbClock::setReal();
}

void ManualClock::advance(qint64 msecs)
{
    HbClock::advance(msecs);
}

void ManualClock::advanceToPhase(qint64 step)
{
    const qint64 rest = (HbClock::currentMSecsSinceEpoch() - HbClock::phaseOrigin()) % step;
    // With a step of 1000, a rest of 300 advances 700. Before the origin % gives -300, which
    // becomes 700 and advances 300.
    if (rest != 0)
        advance(step - (rest + step) % step);
}

QDateTime ManualClock::now() const
{
    return HbClock::currentDateTime();
}

void ManualClock::set(const QDateTime &dateTime)
{
    HbClock::setCurrentDateTime(dateTime);
}

} // namespace test
