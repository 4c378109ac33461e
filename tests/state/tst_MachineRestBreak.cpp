// SPDX-License-Identifier: MIT
#include "state/MachineRestBreak.h"

#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "HbState/HbStateMachineType.h"
#include "common/ManualClock.h"
#include "common/PulseDriver.h"
#include "common/TemporaryProfile.h"
#include "data/HbDataStore.h"
#include "data/presets/HbBreakEnforcement.h"
#include "recorder/HbRecorderEventType.h"

#include <QTest>

#include <memory>

using state::MachineRestBreak_;

// Pulse counts follow from the defaults: 3000 s interval, 300 s duration, 5 s postpone,
// 30 s warning timeout, idle threshold 10; one pulse a second in INTERVAL, 25 a second
// (one tick each) from WARNING on.
class tst_MachineRestBreak : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Pins the values that the pulse counts elsewhere in the class are worked out from. Changing a
    // default means reworking those counts, not just this test.
    void defaults();
    void promptInsistTaken();
    void postponedByUseThenIgnored();
    void insistingAtMediumLow();
    void halfBreak_data();
    void halfBreak();
    void naturalBreak();
    void unpromptedBreakIgnored();
    void takeEarly();
    void takeEarlyLeftWithIgnore();
    void takeAfterPostponeInsists();
    void takeFromWarningInsists();
    void insistingFilter_data();
    void insistingFilter();
    void hotkeyWhileInsisting_data();
    void hotkeyWhileInsisting();
    void applyTimers();
    void applyWarningLevel_data();
    void applyWarningLevel();
    void restore_data();
    void restore();
    void restoreShowsBreakAgain();
    void restoreAfterClockWentBack_data();
    void restoreAfterClockWentBack();
    // Both data-driven and plain slots get a fresh machine: QtTest runs init() and cleanup()
    // around every row, so no row inherits timers, counters or enforcement from the one before.
    void restoredPulseFollowsState();

private:
    // Enabled and past its first pulse: in INTERVAL, with the driver's record cleared.
    void start();
    // Work until the prompt: 3000 pulses of input, then the prompting pulse.
    void workUntilPrompt();
    // From the prompt, 10 s without input.
    void stepAway();
    // Returned as int because QCOMPARE needs both sides to have the same type; this is also why
    // enum values are wrapped in int() throughout.
    int state() const { return m_machine->currentStateId(); }
    // Static so that insistingFilter_data() can build its rows from it without touching the
    // machine.
    static HbRecorderEventMousePtr mouse(int left, int right);

    // Declared in the order they depend on each other: the driver holds a raw pointer to the
    // machine, and members are destroyed in reverse, so the driver goes before the machine and the
    // machine before the clock.
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<MachineRestBreak_> m_machine;
    std::unique_ptr<test::PulseDriver> m_driver;
};

// The manual clock has to exist before the machine is built, so that the machine lives its whole
// life on simulated time. No driver is created here; tests that only look at settings never call
// start() and leave m_driver null.
void tst_MachineRestBreak::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_machine = std::make_unique<MachineRestBreak_>();
    m_machine->initialize();
}

// Tears down in the reverse of the order of use, the driver first because it points at the
// machine. Resetting a null m_driver does nothing, so tests without start() need no special case.
void tst_MachineRestBreak::cleanup()
{
    m_driver.reset();
    m_machine.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// Settings such as enforcement are changed before this call by the tests that need them. The
// single pulse carries the machine from START to INTERVAL, and clearing the driver afterwards
// keeps that transition out of the state and signal lists the tests compare.
void tst_MachineRestBreak::start()
{
    m_machine->setEnabled(true);
    m_driver = std::make_unique<test::PulseDriver>(m_machine.get());
    m_driver->pulse();
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    m_driver->clear();
}

// The first pulse with input only starts the activity timer, so 3000 pulses make 2999 ticks and
// leave the machine in INTERVAL. Pulse 3001 brings the timer to its 3000 s timeout and prompts.
void tst_MachineRestBreak::workUntilPrompt()
{
    QCOMPARE(m_driver->pulses(3000, true), 3000);
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    m_driver->pulse(true);
    QCOMPARE(state(), int(HbBreakState::WARNING));
}

// Must follow workUntilPrompt() directly. At 25 pulses a second, 10 s are 250 pulses: after 249
// the prompt still stands, and the next one switches to INSISTING with 250 ticks on the idle
// timer.
void tst_MachineRestBreak::stepAway()
{
    m_driver->pulses(249);
    QCOMPARE(state(), int(HbBreakState::WARNING));
    m_driver->pulse();
    QCOMPARE(state(), int(HbBreakState::INSISTING));
}

// Every argument except the two button states is fixed, so events made here differ from one
// another only in their buttons.
HbRecorderEventMousePtr tst_MachineRestBreak::mouse(int left, int right)
{
    return HbRecorderEventMousePtr::create(1, 0, 1, 10, 10, left, right, 0);
}

void tst_MachineRestBreak::defaults()
{
    QCOMPARE(m_machine->id(), int(HbStateMachineType::RESTBREAK));
    QCOMPARE(state(), int(HbBreakState::START));
    QCOMPARE(m_machine->idleThreshold(), 10);
    QCOMPARE(m_machine->interval(), 3000);
    QCOMPARE(m_machine->duration(), 300);
    QCOMPARE(m_machine->durationNatural(), 300);
    QCOMPARE(m_machine->durationPostpone(), 5);
    QCOMPARE(m_machine->warningTimeout(), 30);
    QCOMPARE(m_machine->numberOfIgnores(), 10);
    QCOMPARE(m_machine->numberOfAlerts(), 2);
    QCOMPARE(m_machine->enforcement(), int(HbBreakEnforcement::LOW));
    // 40 ms is the fast rate of 25 pulses a second. The machine holds it in START and drops to
    // 1000 ms once it reaches INTERVAL.
    QCOMPARE(m_machine->pulseInterval(), 40);
    QVERIFY(m_machine->alertsEnabled());
}

// Follows one full cycle with no input after the prompt. The idle timer runs through from WARNING
// into INSISTING without a restart, so the 10 s before insisting are part of the 300 s break.
void tst_MachineRestBreak::promptInsistTaken()
{
    start();
    QCOMPARE(m_machine->pulseInterval(), 1000);
    workUntilPrompt();
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::PROMPTED});
    QCOMPARE(m_machine->pulseInterval(), 40);
    QCOMPARE(m_machine->alertsCount(), 1);
    QVERIFY(m_machine->isOverdue());

    // The user steps away: 10 s without input insist, and the pause goes on counting.
    const QDateTime prompted = m_clock->now();
    stepAway();
    // 250 pulses of 40 ms each move the clock by 10000 ms, which ties the tick count to real time.
    QCOMPARE(prompted.msecsTo(m_clock->now()), 10000);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::IDLE), 250);

    // The break ends once its 300 s have passed since the user stopped.
    m_driver->pulses(7249);
    // 250 ticks from stepping away plus 7249 make 7499, one short of the 7500 (300 s at 25 a
    // second) that end the break.
    QCOMPARE(state(), int(HbBreakState::INSISTING));
    m_driver->pulse();
    QCOMPARE(prompted.msecsTo(m_clock->now()), 300000);
    QCOMPARE(state(), int(HbBreakState::START));
    QCOMPARE(m_driver->signalIds(), (QList<int>{HbBreakSignal::PROMPTED, HbBreakSignal::TAKEN}));

    // A new cycle.
    m_driver->pulse();
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    QCOMPARE(m_machine->alertsCount(), 0);
    QVERIFY(!m_machine->isOverdue());
    QCOMPARE(m_machine->pulseInterval(), 1000);
    QCOMPARE(m_driver->states(), (QList<int>{HbBreakState::WARNING, HbBreakState::INSISTING, HbBreakState::START,
                                             HbBreakState::INTERVAL}));
}

// With LOW enforcement, working through the prompt postpones it until the allowed number of alerts
// is used up; the prompt after that is dropped and a new interval begins.
void tst_MachineRestBreak::postponedByUseThenIgnored()
{
    start();
    workUntilPrompt();
    // 30 s of work with the prompt unanswered; the timeout counts from the first input.
    m_driver->pulses(750, true);
    // The first of the 750 pulses starts the timeout and the other 749 count, so one more is
    // needed to reach 750 ticks, or 30 s at 25 a second.
    QCOMPARE(state(), int(HbBreakState::WARNING));
    m_driver->pulse(true);
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    QCOMPARE(m_driver->signalIds(), (QList<int>{HbBreakSignal::PROMPTED, HbBreakSignal::POSTPONED}));
    QVERIFY(m_machine->isPostponing());
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::ACTIVITY), 5);

    // Prompted again after the postpone interval of work.
    m_driver->pulses(5, true);
    // Back in INTERVAL a pulse is one second again. As in the full interval, the first input pulse
    // starts the timer without counting, so five pulses give four ticks and the sixth reaches the
    // 5 s timeout.
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    m_driver->pulse(true);
    QCOMPARE(state(), int(HbBreakState::WARNING));
    QCOMPARE(m_machine->alertsCount(), 2);
    QVERIFY(!m_machine->isPostponing());

    // The second unanswered prompt of two allowed is ignored: a full interval again.
    m_driver->pulses(751, true);
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    QCOMPARE(m_driver->signalIds(), (QList<int>{HbBreakSignal::PROMPTED, HbBreakSignal::POSTPONED,
                                                HbBreakSignal::PROMPTED, HbBreakSignal::IGNORED}));
    // Ignoring closes the cycle: the alert count returns to zero and the activity timeout goes
    // from the 5 s postpone back to 3000 s, counted from nothing.
    QCOMPARE(m_machine->alertsCount(), 0);
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::ACTIVITY), 3000);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 0);
}

// Same unanswered prompt as in postponedByUseThenIgnored(), but at MEDIUM_LOW the timeout leads to
// INSISTING instead of a postpone, and no signal beyond PROMPTED is sent.
void tst_MachineRestBreak::insistingAtMediumLow()
{
    m_machine->setEnforcement(HbBreakEnforcement::MEDIUM_LOW);
    start();
    workUntilPrompt();
    m_driver->pulses(751, true);
    QCOMPARE(state(), int(HbBreakState::INSISTING));
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::PROMPTED});

    // Typing on holds the break back; it completes 300 s after the user stops.
    m_driver->pulses(1000, true);
    QCOMPARE(state(), int(HbBreakState::INSISTING));
    // In INSISTING a pulse with input adds one tick and takes four off, and the timer does not go
    // below zero, so steady typing keeps it near the bottom.
    QVERIFY(m_machine->timerTicks(HbBreakTimer::IDLE) < 4);
    // pulseUntilState() returns the number of pulses it took. Up to three ticks may remain from
    // the typing, so the count is checked against a lower bound rather than exactly 7500.
    QVERIFY(m_driver->pulseUntilState(HbBreakState::START, 7500) > 7490);
    QCOMPARE(m_driver->signalIds(), (QList<int>{HbBreakSignal::PROMPTED, HbBreakSignal::TAKEN}));
}

// A pause of at least half the break length, 150 of 300 s, lifts the remaining work time to a
// quarter of the interval, 750 of 3000 s, if less than that was left. The rows sit on both sides
// of the pause limit, and the last has 3000 - 1999 - 10 = 991 s left, which is already more and
// stays as it is.
void tst_MachineRestBreak::halfBreak_data()
{
    QTest::addColumn<int>("workPulses");
    QTest::addColumn<int>("pausePulses");   // the input pulse then counts one more second
    QTest::addColumn<int>("remainingAfter");

    // 2299 s counted, plus the 10 pulses of the pause within the idle threshold: 691 s left.
    QTest::newRow("150 s of pause") << 2300 << 150 << 750;
    QTest::newRow("149 s of pause") << 2300 << 149 << 691;
    QTest::newRow("more than a quarter left") << 2000 << 150 << 991;
}

void tst_MachineRestBreak::halfBreak()
{
    QFETCH(int, workPulses);
    QFETCH(int, pausePulses);
    QFETCH(int, remainingAfter);

    start();
    m_driver->pulses(workPulses, true);
    m_driver->pulses(pausePulses);
    // In INTERVAL the first pulse without input starts the idle timer and does not count, hence
    // one less than the pulses sent.
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::IDLE), pausePulses - 1);
    // Returning input is what settles the pause: the idle timer gains its last second, the pause
    // is judged against the half break, and the timer is cleared.
    m_driver->pulse(true);
    QCOMPARE(m_machine->timerRemaining(HbBreakTimer::ACTIVITY), remainingAfter);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::IDLE), 0);
    QVERIFY(m_driver->signalIds().isEmpty());
}

// A pause as long as durationNatural counts as a break without any prompt. It is recognised only
// when the user comes back: after 300 idle pulses the timer shows 299 and the state is unchanged,
// and the input pulse supplies the last second.
void tst_MachineRestBreak::naturalBreak()
{
    start();
    m_driver->pulses(100, true);
    m_driver->pulses(300);
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    m_driver->pulse(true);
    QCOMPARE(state(), int(HbBreakState::START));
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::TAKEN_NATURAL});
    m_driver->pulse();
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 0);
}

// At QUIET the machine stays in INTERVAL past its timeout. The break is written off only when work
// exceeds the interval plus the break duration: 3301 pulses give 3300 ticks, exactly 3000 + 300,
// and the next pulse goes over.
void tst_MachineRestBreak::unpromptedBreakIgnored()
{
    m_machine->setEnforcement(HbBreakEnforcement::QUIET);
    start();
    // Due after 3000 s of work, never prompted; 301 s more count it as ignored.
    m_driver->pulses(3301, true);
    QVERIFY(m_driver->signalIds().isEmpty());
    m_driver->pulse(true);
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::IGNORED});
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 0);
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::ACTIVITY), 3000);
    // The whole course takes place inside INTERVAL, so the reset of the timer must not show up as
    // a state change.
    QVERIFY(m_driver->states().isEmpty());
}

// Taking a break before it is due goes to TAKING, not INSISTING. There is no prompt to put off, so
// postponing is refused.
void tst_MachineRestBreak::takeEarly()
{
    start();
    m_driver->pulses(1000, true);
    QVERIFY(m_machine->canTake());
    m_machine->take();
    QCOMPARE(state(), int(HbBreakState::TAKING));
    QVERIFY(m_machine->isManualTake());
    QVERIFY(!m_machine->canPostpone());
    QCOMPARE(m_machine->pulseInterval(), 40);
    // Input does not hold an early break back: it runs its full 300 s.
    m_driver->pulses(7499, true);
    QCOMPARE(state(), int(HbBreakState::TAKING));
    m_driver->pulse(true);
    QCOMPARE(state(), int(HbBreakState::START));
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::TAKEN});
    m_driver->pulse();
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 0);
}

// HIGH allows no ignores for a prompted break, yet an early break can still be left, since the
// user began it of their own accord.
void tst_MachineRestBreak::takeEarlyLeftWithIgnore()
{
    m_machine->setEnforcement(HbBreakEnforcement::HIGH);
    m_machine->applyWarningLevel();
    start();
    // One pulse starts the timer and 1200 count; that is the figure expected back after the break
    // is abandoned.
    m_driver->pulses(1201, true);
    m_machine->take();
    m_driver->pulses(100, true);
    QVERIFY(m_machine->canIgnore());
    m_machine->ignore();
    // The interval's progress is given back, quietly.
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 1200);
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::ACTIVITY), 3000);
    QVERIFY(!m_machine->isManualTake());
    QCOMPARE(m_machine->pulseInterval(), 1000);
    // Leaving an early break counts neither as taken nor as ignored, so listeners hear nothing.
    QVERIFY(m_driver->signalIds().isEmpty());
}

void tst_MachineRestBreak::takeAfterPostponeInsists()
{
    start();
    workUntilPrompt();
    // Postponing by hand from the prompt leaves the cycle overdue, and that, not the current
    // INTERVAL state, decides what take() does next.
    m_machine->postpone();
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    m_driver->pulses(2, true);
    m_driver->clear();
    // The cycle is overdue: taking it now is the prompted break.
    m_machine->take();
    QCOMPARE(state(), int(HbBreakState::INSISTING));
    QVERIFY(!m_machine->isManualTake());
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::IDLE), 0);
    // INSISTING runs on 40 ms pulses, so the 300 s timeout is held as 7500 ticks. In INTERVAL the
    // same timer would be measured in whole seconds.
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::IDLE), 7500);
    QCOMPARE(m_driver->pulseUntilState(HbBreakState::START, 8000), 7500);
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::TAKEN});
}

// Unlike a take from INTERVAL after a postpone, which starts the idle timer at zero, a take from
// WARNING keeps the ticks gathered since the prompt: 100 pulses without input remain 100 ticks.
void tst_MachineRestBreak::takeFromWarningInsists()
{
    start();
    workUntilPrompt();
    m_driver->pulses(100);
    QVERIFY(m_machine->canTake());
    m_machine->take();
    QCOMPARE(state(), int(HbBreakState::INSISTING));
    // The pause since the prompt goes on counting.
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::IDLE), 100);
    QVERIFY(!m_machine->canTake());
}

// While insisting, mouse input counts only when a button goes down compared with the previous
// mouse event. Movement, releases and a button that stays down do not hold the break back; keys
// and other devices do.
void tst_MachineRestBreak::insistingFilter_data()
{
    QTest::addColumn<QList<HbRecorderEventDevicePtr>>("events");   // one per pulse
    QTest::addColumn<int>("counted");                               // pulses with input

    const HbRecorderEventDevicePtr up = mouse(HbRecorderEventButtonState::UP, HbRecorderEventButtonState::UP);
    const HbRecorderEventDevicePtr left = mouse(HbRecorderEventButtonState::DOWN, HbRecorderEventButtonState::UP);
    const HbRecorderEventDevicePtr right = mouse(HbRecorderEventButtonState::UP, HbRecorderEventButtonState::DOWN);
    const HbRecorderEventDevicePtr key = test::PulseDriver::keyboardEvent();

    // Four events with both buttons up hold no press, so none of them counts.
    QTest::newRow("pointer moves") << QList<HbRecorderEventDevicePtr>{up, up, up, up} << 0;
    // The first mouse event after start has nothing to compare with.
    QTest::newRow("first event a click") << QList<HbRecorderEventDevicePtr>{left, up} << 0;
    // Each press follows an event with the buttons up, giving three changes to DOWN; the releases
    // in between add nothing.
    QTest::newRow("clicks") << QList<HbRecorderEventDevicePtr>{up, left, up, right, up, left} << 3;
    QTest::newRow("held button") << QList<HbRecorderEventDevicePtr>{up, left, left, left, up} << 1;
    QTest::newRow("keys") << QList<HbRecorderEventDevicePtr>{key, key} << 2;
    QTest::newRow("other input") << QList<HbRecorderEventDevicePtr>{HbRecorderEventHidPtr::create(1, 0, 1)} << 1;
}

// Sends one event per pulse so that each can be weighed by its effect on the idle timer. For the
// row with three clicks in six events, 250 ticks become 250 + 6 - 12 = 244.
void tst_MachineRestBreak::insistingFilter()
{
    QFETCH(QList<HbRecorderEventDevicePtr>, events);
    QFETCH(int, counted);

    start();
    workUntilPrompt();
    stepAway();
    const int before = m_machine->timerTicks(HbBreakTimer::IDLE);
    // std::as_const keeps the range-based loop from detaching the list.
    for (const HbRecorderEventDevicePtr &event : std::as_const(events)) {
        m_driver->activity(event);
        m_driver->pulse();
    }
    // Each pulse counts a tick; each with counted input takes four off.
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::IDLE), before + int(events.size()) - 4 * counted);

    // Outside INSISTING every input counts, pointer movement too.
    m_driver->pulseUntilState(HbBreakState::INTERVAL, 10000);
    m_driver->pulses(5, true);
    m_driver->activity(mouse(HbRecorderEventButtonState::UP, HbRecorderEventButtonState::UP));
    const int activity = m_machine->timerTicks(HbBreakTimer::ACTIVITY);
    m_driver->pulse();
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), activity + 1);
    QVERIFY(m_machine->isTimerEnabled(HbBreakTimer::ACTIVITY));
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::IDLE), 0);
}

// Pressing the configured hotkey, or one of its modifiers, must not push back the break it is used
// on, so those keys are left out of the input count while the hotkey is enabled.
void tst_MachineRestBreak::hotkeyWhileInsisting_data()
{
    QTest::addColumn<bool>("hotkeyEnabled");
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<int>("virtualKey");
    // True when the key press is expected to count as input and so take time off the pause.
    QTest::addColumn<bool>("counted");

    QTest::newRow("hotkey off") << false << QStringLiteral("Ctrl+Alt+S") << 0x53 << true;
    QTest::newRow("its key") << true << QStringLiteral("Ctrl+Alt+S") << 0x53 << false;
    QTest::newRow("its modifier") << true << QStringLiteral("Ctrl+Alt+S") << 0x12 << false;
    QTest::newRow("another key") << true << QStringLiteral("Ctrl+Alt+S") << 0x41 << true;
    QTest::newRow("keypad plus") << true << QStringLiteral("Ctrl+Num+") << 0x6B << false;
    // Key names in the setting are matched without regard to case.
    QTest::newRow("names in any case") << true << QStringLiteral("shift+f5") << 0x74 << false;
}

void tst_MachineRestBreak::hotkeyWhileInsisting()
{
    QFETCH(bool, hotkeyEnabled);
    QFETCH(QString, hotkey);
    QFETCH(int, virtualKey);
    QFETCH(bool, counted);

    HbDataStore_ *store = HbDataStore_::instance();
    // The settings are stored before start() so that they hold by the time the machine insists.
    store->setSetting(HbSetting::HOTKEY_ENABLED, hotkeyEnabled);
    store->setSetting(HbSetting::HOTKEY, hotkey);
    start();
    workUntilPrompt();
    stepAway();
    const int before = m_machine->timerTicks(HbBreakTimer::IDLE);
    m_driver->activity(test::PulseDriver::keyboardEvent(virtualKey));
    m_driver->pulse();
    // The pulse adds one tick in either case, and counted input takes four off, so 250 becomes 247
    // or 251.
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::IDLE), counted ? before - 3 : before + 1);
    // The store comes from a shared instance and is not rebuilt by init(), so the hotkey is
    // switched off again for the tests that follow.
    store->setSetting(HbSetting::HOTKEY_ENABLED, false);
}

// New settings reach running timers without losing progress. The 2000 s already worked are kept
// although the new interval is only 1500 s, so the very next pulse prompts.
void tst_MachineRestBreak::applyTimers()
{
    start();
    m_driver->pulses(2001, true);
    m_machine->setInterval(1500);
    m_machine->setDuration(600);
    m_machine->applyTimers();
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 2000);
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::IDLE), 600);
    m_driver->pulse(true);
    QCOMPARE(state(), int(HbBreakState::WARNING));

    // A postpone interval keeps its own length.
    m_machine->setDurationPostpone(300);
    // Now in WARNING, so postponing starts an activity timer of 300 s. Applying a new interval
    // must leave that timeout alone, or the postponed prompt would move out to 3000 s.
    m_machine->postpone();
    m_machine->setInterval(3000);
    m_machine->applyTimers();
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::ACTIVITY), 300);
}

void tst_MachineRestBreak::applyWarningLevel_data()
{
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<int>("numberOfAlerts");
    QTest::addColumn<int>("numberOfIgnores");

    // The machine starts with two alerts and ten ignores.
    QTest::newRow("QUIET") << int(HbBreakEnforcement::QUIET) << 2 << 10;
    QTest::newRow("LOW") << int(HbBreakEnforcement::LOW) << 2 << 10;
    QTest::newRow("MEDIUM_LOW") << int(HbBreakEnforcement::MEDIUM_LOW) << 2 << 10;
    QTest::newRow("MEDIUM") << int(HbBreakEnforcement::MEDIUM) << 2 << 1;
    QTest::newRow("MEDIUM_HIGH") << int(HbBreakEnforcement::MEDIUM_HIGH) << 2 << 0;
    QTest::newRow("HIGH") << int(HbBreakEnforcement::HIGH) << 0 << 0;
}

// Applies the level to a fresh machine, so a row that expects 2 and 10 shows that the level leaves
// the starting values untouched.
void tst_MachineRestBreak::applyWarningLevel()
{
    QFETCH(int, enforcement);
    QFETCH(int, numberOfAlerts);
    QFETCH(int, numberOfIgnores);

    m_machine->setEnforcement(enforcement);
    m_machine->applyWarningLevel();
    QCOMPARE(m_machine->numberOfAlerts(), numberOfAlerts);
    QCOMPARE(m_machine->numberOfIgnores(), numberOfIgnores);
}

// Time away counts as a pause. Reaching 300 s ends the break at once, and the signal depends on
// the saved state: TAKEN if the break had been prompted, TAKEN_NATURAL from an interval or an
// early break.
void tst_MachineRestBreak::restore_data()
{
    QTest::addColumn<int>("savedIn");
    QTest::addColumn<int>("awaySeconds");
    QTest::addColumn<QList<int>>("signalsSent");
    QTest::addColumn<int>("stateAfter");

    QTest::newRow("interval, short absence") << int(HbBreakState::INTERVAL) << 200 << QList<int>{}
                                             << int(HbBreakState::INTERVAL);
    QTest::newRow("interval, long absence") << int(HbBreakState::INTERVAL) << 300
                                            << QList<int>{HbBreakSignal::TAKEN_NATURAL}
                                            << int(HbBreakState::START);
    QTest::newRow("warning, long absence") << int(HbBreakState::WARNING) << 300
                                           << QList<int>{HbBreakSignal::TAKEN} << int(HbBreakState::START);
    QTest::newRow("early break, long absence") << int(HbBreakState::TAKING) << 300
                                               << QList<int>{HbBreakSignal::TAKEN_NATURAL}
                                               << int(HbBreakState::START);
    // 250 s of pause were already counted, so 100 s away make 350, more than the 300 needed, even
    // though the absence alone would be too short.
    QTest::newRow("insisting, 250 s counted") << int(HbBreakState::INSISTING) << 100
                                              << QList<int>{HbBreakSignal::TAKEN} << int(HbBreakState::START);
}

// Brings one machine into the wanted state, saves it, lets the clock run on and loads the data
// into a second machine, as a restart of the program would.
void tst_MachineRestBreak::restore()
{
    QFETCH(int, savedIn);
    QFETCH(int, awaySeconds);
    QFETCH(QList<int>, signalsSent);
    QFETCH(int, stateAfter);

    start();
    switch (savedIn) {
    case HbBreakState::INTERVAL:
        m_driver->pulses(1000, true);
        break;
    case HbBreakState::WARNING:
        workUntilPrompt();
        m_driver->pulses(10, true);
        break;
    case HbBreakState::TAKING:
        m_driver->pulses(1000, true);
        m_machine->take();
        m_driver->pulses(10, true);
        break;
    case HbBreakState::INSISTING:
        workUntilPrompt();
        stepAway();
        // 250 ticks from stepAway() plus 6000 are 6250, which is 250 s at 25 a second.
        m_driver->pulses(6000);   // 250 s of pause, the 10 s before insisting included
        break;
    }
    QCOMPARE(state(), savedIn);
    if (savedIn == HbBreakState::INTERVAL)
        m_machine->setAlertsEnabled(false);   // outside a prompt: only the flag
    const QByteArray saved = m_machine->serialize();
    // The first machine is detached from its driver and disabled before the clock moves, so only
    // the restored one can react to the time away.
    m_driver.reset();
    m_machine->setEnabled(false);
    m_clock->advanceSeconds(awaySeconds);

    MachineRestBreak_ restored;
    restored.initialize();
    // Attached before deserialize(), because the signals and state changes under test are sent
    // during that call and no pulse follows it.
    test::PulseDriver driver(&restored);
    restored.deserialize(saved);
    QCOMPARE(restored.currentStateId(), stateAfter);
    QCOMPARE(driver.signalIds(), signalsSent);
    // Alerts were switched off before saving in the INTERVAL rows; the restored machine has them
    // on regardless, so the flag is not carried over.
    QVERIFY(restored.alertsEnabled());
}

// An absence too short to finish the break resumes it: 150 s before saving plus 100 s away leave
// 50 s, or 1250 pulses.
void tst_MachineRestBreak::restoreShowsBreakAgain()
{
    start();
    workUntilPrompt();
    stepAway();
    m_driver->pulses(3500);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::IDLE), 150 * 25);
    const QByteArray saved = m_machine->serialize();
    m_driver.reset();
    m_machine->setEnabled(false);
    m_clock->advanceSeconds(100);

    MachineRestBreak_ restored;
    restored.initialize();
    test::PulseDriver driver(&restored);
    restored.deserialize(saved);
    // Shown again, with the time away counted: 250 s of the 300.
    QCOMPARE(driver.states(), QList<int>{HbBreakState::INSISTING});
    QCOMPARE(restored.timerTicks(HbBreakTimer::IDLE), 250 * 25);
    QCOMPARE(driver.pulseUntilState(HbBreakState::START, 2000), 50 * 25);
    QCOMPARE(driver.signalIds(), QList<int>{HbBreakSignal::TAKEN});
}

// Each row starts from 150 s of pause: 250 ticks from stepping away plus 3500, at 25 a second.
void tst_MachineRestBreak::restoreAfterClockWentBack_data()
{
    QTest::addColumn<qint64>("awaySeconds");
    QTest::addColumn<int>("pausedSeconds");

    // A clock set back is no time away; a later one counts the time between.
    QTest::newRow("one hour back") << qint64(-3600) << 150;
    QTest::newRow("years back") << qint64(-20) * 365 * 86400 << 150;
    QTest::newRow("a minute ahead") << qint64(60) << 210;
}

void tst_MachineRestBreak::restoreAfterClockWentBack()
{
    QFETCH(qint64, awaySeconds);
    QFETCH(int, pausedSeconds);

    start();
    workUntilPrompt();
    stepAway();
    m_driver->pulses(3500);
    const QByteArray saved = m_machine->serialize();
    m_driver.reset();
    m_machine->setEnabled(false);
    m_clock->set(m_clock->now().addSecs(awaySeconds));   // backwards too, as a user may set it

    MachineRestBreak_ restored;
    restored.initialize();
    test::PulseDriver driver(&restored);
    restored.deserialize(saved);
    QCOMPARE(restored.currentStateId(), int(HbBreakState::INSISTING));
    QCOMPARE(restored.timerTicks(HbBreakTimer::IDLE), pausedSeconds * 25);
    // The rest of the break, never longer than the break itself.
    QCOMPARE(driver.pulseUntilState(HbBreakState::START, 300 * 25), (300 - pausedSeconds) * 25);
}

// The pulse interval in the saved data is not taken over; the restored machine derives it from its
// state, so a wrong stored value cannot make it run at the wrong speed.
void tst_MachineRestBreak::restoredPulseFollowsState()
{
    start();
    m_driver->pulses(10, true);
    QByteArray saved = m_machine->serialize();
    saved.replace("\"PulseInterval\": 1000", "\"PulseInterval\": 1");
    // Guards the replacement itself. If the serialized format changed and nothing was replaced,
    // the checks below would pass without testing anything; the comma keeps 1000 from matching as
    // 1.
    QVERIFY(saved.contains("\"PulseInterval\": 1,"));
    m_driver.reset();
    m_machine->setEnabled(false);

    MachineRestBreak_ restored;
    restored.initialize();
    test::PulseDriver driver(&restored);
    restored.deserialize(saved);
    QCOMPARE(restored.currentStateId(), int(HbBreakState::INTERVAL));
    QCOMPARE(restored.pulseInterval(), 1000);
    // The driver must have been told the same interval, since it is what schedules the pulses.
    QCOMPARE(driver.nextPulseIn(), 1000);
}

QM_TEST_GUILESS_MAIN(tst_MachineRestBreak)
#include "tst_MachineRestBreak.moc"
