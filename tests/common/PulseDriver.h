// SPDX-License-Identifier: MIT
#pragma once

#include "recorder/HbRecorderEvent.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class HbStateMachine;

namespace test {

// Drives a state machine by hand on the test clock: each pulse() moves the clock to the
// machine's next pulse, so exactly one pulse runs, at the interval in force (1000 ms, 40 ms
// ...), including right after a handler changed it. Input is marked with activity() or
// the `active` arguments. What the machine emitted is recorded from construction on.
//
//     test::ManualClock clock;              // first, so the pulse timer runs on it
//     Micropause machine; ...; machine.setEnabled(true);
//     test::PulseDriver driver(&machine);
//     driver.runSeconds(300, true);         // five minutes of work
//     QCOMPARE(driver.signalIds(), QList<int>{HbBreakSignal::PROMPTED});
class PulseDriver : public QObject
{
public:
    explicit PulseDriver(HbStateMachine *machine);

    // One pulse, input marked just before it when active. A disabled machine does not
    // pulse: the clock moves one interval and the result is false.
    bool pulse(bool active = false);
    // count pulses; the number that ran.
    int pulses(int count, bool active = false);
    // Every pulse that falls within the next msecs of clock time, then the clock moves to
    // the end of that time; the number of pulses that ran.
    int runFor(qint64 msecs, bool active = false);
    int runSeconds(int seconds, bool active = false) { return runFor(qint64(seconds) * 1000, active); }
    // Pulses until done() holds after a pulse: the number of pulses, or -1 after maxPulses.
    int pulseUntil(const std::function<bool()> &done, int maxPulses, bool active = false);
    // The same until the machine is in state.
    int pulseUntilState(int state, int maxPulses, bool active = false);
    // Sets the wall clock, as the user or the system would: the pulses keep their phase,
    // and none missed on the way are made up.
    void jumpClock(const QDateTime &to);

    // Input
    void activity();                                      // a key press
    void activity(const HbRecorderEventDevicePtr &event);
    static HbRecorderEventKeyboardPtr keyboardEvent(int virtualKey = 0x41);
    static HbRecorderEventMousePtr mouseEvent(int x = 0, int y = 0, int wheelDelta = 0);

    // What the machine emitted since construction or clear()
    QList<int> states() const { return m_states; }        // CurrentStateId at each stateChanged
    QList<int> signalIds() const { return m_signalIds; }  // ids of signal(int), in order
    int signalCount(int id) const { return int(m_signalIds.count(id)); }
    int updatedCount() const { return m_updated; }        // pulses of the enabled machine
    void clear();

    // msecs to the next pulse, -1 when the pulse timer is stopped.
    int nextPulseIn() const;

private:
    QPointer<HbStateMachine> m_machine;
    QList<int> m_states;
    QList<int> m_signalIds;
    int m_updated = 0;
};

} // namespace test
