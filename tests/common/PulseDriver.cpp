// SPDX-License-Identifier: MIT
#include "common/PulseDriver.h"

#include "HbState/HbStateMachine.h"
#include "HbState/detail/PulseBeat.h"
#include "core/HbClock.h"
#include "recorder/HbRecorderEventType.h"

#include <QtGlobal>

namespace test {

// Steps a state machine by moving HbClock: pulse() asks how far off the next pulse is and advances
// the clock by that much, and the longer runs are built on it. The clock must be manual before a
// driver is made. Signals connected here fill the recorded lists until clear(). The machine is
// held weakly, so it may be destroyed before the driver.
PulseDriver::PulseDriver(HbStateMachine *machine)
    : m_machine(machine)
{
    if (!HbClock::isManual())
        qWarning("PulseDriver: the test clock is not in manual mode; create a test::ManualClock first");
    if (!m_machine) {
        qWarning("PulseDriver: no machine to drive");
        return;
    }
    connect(machine, &HbStateMachine::stateChanged, this, [this] { m_states.append(m_machine->currentStateId()); });
    connect(machine, &HbStateMachine::updated, this, [this] { ++m_updated; });
    connect(machine, &HbStateMachine::signal, this, [this](int id) { m_signalIds.append(id); });
}

int PulseDriver::nextPulseIn() const
{
    return m_machine ? m_machine->nextPulseIn() : -1;
}

bool PulseDriver::pulse(bool active)
{
    if (!m_machine)
        return false;
    if (active)
        activity();
    // Asked anew for each pulse, since a handler may have changed the interval during the last
    // one.
    const int next = nextPulseIn();
    if (next < 0) {
        HbClock::advance(m_machine->pulseInterval());
        return false;
    }
    HbClock::advance(next);
    return true;
}

int PulseDriver::pulses(int count, bool active)
{
    int ran = 0;
    for (int i = 0; i < count; ++i)
        ran += pulse(active) ? 1 : 0;
    return ran;
}

int PulseDriver::runFor(qint64 msecs, bool active)
{
    const qint64 end = HbClock::currentMSecsSinceEpoch() + msecs;
    int ran = 0;
    for (;;) {
        // With 2500 ms to run and a pulse due every 1000 ms, pulses run at 1000 and 2000, and the
        // one at 3000 lies past the end. A pulse due exactly at the end still runs.
        const int next = nextPulseIn();
        if (next < 0 || HbClock::currentMSecsSinceEpoch() + next > end)
            break;
        if (!pulse(active))
            break;
        ++ran;
    }
    // Passes the time left over, 500 ms in that example. When the machine is disabled from the
    // start, this is the whole span.
    HbClock::advance(end - HbClock::currentMSecsSinceEpoch());
    return ran;
}

int PulseDriver::pulseUntil(const std::function<bool()> &done, int maxPulses, bool active)
{
    for (int i = 1; i <= maxPulses; ++i) {
        // done() is tested only after a pulse, so a condition that already holds still costs one
        // and gives 1. The result of pulse() is not looked at: tries on a disabled machine count
        // towards maxPulses too.
        pulse(active);
        if (done())
            return i;
    }
    return -1;
}

int PulseDriver::pulseUntilState(int state, int maxPulses, bool active)
{
    return pulseUntil([this, state] { return m_machine && m_machine->currentStateId() == state; }, maxPulses, active);
}

void PulseDriver::jumpClock(const QDateTime &to)
{
    HbClock::setCurrentDateTime(to);
    detail::PulseBeat::restartAll();
}

void PulseDriver::activity()
{
    activity(keyboardEvent());
}

void PulseDriver::activity(const HbRecorderEventDevicePtr &event)
{
    if (m_machine)
        m_machine->onActivity(event);
}

HbRecorderEventKeyboardPtr PulseDriver::keyboardEvent(int virtualKey)
{
    return HbRecorderEventKeyboardPtr::create(1, 0, 1, virtualKey, HbRecorderEventButtonState::DOWN);
}

HbRecorderEventMousePtr PulseDriver::mouseEvent(int x, int y, int wheelDelta)
{
    return HbRecorderEventMousePtr::create(1, 0, 1, x, y, HbRecorderEventButtonState::UP,
                                           HbRecorderEventButtonState::UP, wheelDelta);
}

void PulseDriver::clear()
{
    m_states.clear();
    m_signalIds.clear();
    m_updated = 0;
}

} // namespace test
