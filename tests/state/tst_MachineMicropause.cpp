// SPDX-License-Identifier: MIT
#include "state/MachineMicropause.h"

#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "HbState/HbStateMachineType.h"
#include "common/ManualClock.h"
#include "common/PulseDriver.h"
#include "common/TemporaryProfile.h"
#include "data/presets/HbBreakEnforcement.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

using state::MachineMicropause_;

// Pulse counts follow from the defaults: 300 s interval, 8 s duration, 15 s warning
// timeout, idle threshold 2; one pulse a second in INTERVAL, 25 a second from WARNING on.
class tst_MachineMicropause : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void defaults();
    void firstPulseStartsInterval();
    void promptTakingTaken();
    void takenCountsFromLastInput();
    void unansweredPromptAtLow();
    void unansweredPromptInsists_data();
    void unansweredPromptInsists();
    void naturalBreak();
    void pauseBeforeAnyWorkIsNoBreak();
    void unpromptedBreakIgnoredOnce_data();
    void unpromptedBreakIgnoredOnce();
    void manualTake();
    void manualTakeLeftByWorking();
    void yielding_data();
    void yielding();
    void dueBreakWaitsWhileYielding();
    void alertsDisabledDuringPrompt();
    void applyTimers();
    void applyWarningLevel_data();
    void applyWarningLevel();
    void restore_data();
    void restore();
    void restoreInterval();
    void restoreUnknownState();

private:
    // Enabled and past its first pulse: in INTERVAL, with the driver's record cleared.
    void start();
    // Work until the prompt: 300 pulses of input, then the prompting pulse.
    void workUntilPrompt();
    int state() const { return m_machine->currentStateId(); }

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<MachineMicropause_> m_machine;
    std::unique_ptr<test::PulseDriver> m_driver;
};

// The machine is left initialised but not enabled, so a test can still set enforcement, alerts or
// durations before start() sends the first pulse.
void tst_MachineMicropause::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_machine = std::make_unique<MachineMicropause_>();
    m_machine->initialize();
}

void tst_MachineMicropause::cleanup()
{
    // The driver works on a bare pointer to the machine, so it has to go before the machine does.
    m_driver.reset();
    m_machine.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// The pulse sent here carries no input. It moves START to INTERVAL but leaves the ACTIVITY timer
// off until the first pulse of work, which is why pulse counts in the tests run one above the
// seconds counted.
void tst_MachineMicropause::start()
{
    m_machine->setEnabled(true);
    m_driver = std::make_unique<test::PulseDriver>(m_machine.get());
    m_driver->pulse();
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    m_driver->clear();
}

void tst_MachineMicropause::workUntilPrompt()
{
    // The first input only starts the ACTIVITY timer, so 300 pulses leave it at 299. The next
    // pulse brings it to 300 and prompts. As that pulse has no input, it also begins the pause
    // that a test may go on measuring from the prompt.
    QCOMPARE(m_driver->pulses(300, true), 300);
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    m_driver->pulse();
    QCOMPARE(state(), int(HbBreakState::WARNING));
}

void tst_MachineMicropause::defaults()
{
    QCOMPARE(m_machine->id(), int(HbStateMachineType::MICROPAUSE));
    QCOMPARE(state(), int(HbBreakState::START));
    QCOMPARE(m_machine->idleThreshold(), 2);
    QCOMPARE(m_machine->interval(), 300);
    QCOMPARE(m_machine->duration(), 8);
    QCOMPARE(m_machine->durationNatural(), 8);
    QCOMPARE(m_machine->warningTimeout(), 15);
    QCOMPARE(m_machine->numberOfIgnores(), 1);
    QCOMPARE(m_machine->numberOfAlerts(), 0);
    QCOMPARE(m_machine->enforcement(), int(HbBreakEnforcement::LOW));
    QVERIFY(m_machine->alertsEnabled());
    QCOMPARE(m_machine->pulseInterval(), 40);
    QVERIFY(!m_machine->isEnabled());
}

void tst_MachineMicropause::firstPulseStartsInterval()
{
    m_machine->setEnabled(true);
    test::PulseDriver driver(m_machine.get());
    QCOMPARE(driver.nextPulseIn(), 40);
    driver.pulse();
    QCOMPARE(driver.states(), QList<int>{HbBreakState::INTERVAL});
    // The pulse length changes with the state: START runs at 40 ms, INTERVAL at one second. Timers
    // count seconds in both, so the same pause takes 25 times as many pulses outside INTERVAL.
    QCOMPARE(m_machine->pulseInterval(), 1000);
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::ACTIVITY), 300);
    // In INTERVAL the IDLE timer is given the 8 s of a whole break, not the idle threshold of 2 s,
    // because here it has to recognise a natural break.
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::IDLE), 8);
    QVERIFY(!m_machine->isTimerEnabled(HbBreakTimer::ACTIVITY));
    QVERIFY(driver.signalIds().isEmpty());
}

void tst_MachineMicropause::promptTakingTaken()
{
    start();
    workUntilPrompt();
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::PROMPTED});
    QCOMPARE(m_machine->pulseInterval(), 40);
    QCOMPARE(m_machine->alertsCount(), 1);
    QVERIFY(m_machine->isOverdue());

    // The user stops at the prompt: 2 s without input.
    const QDateTime prompted = m_clock->now();
    // The prompting pulse had no input and already started the pause. 49 pulses of 40 ms make 1960
    // ms, just short of the idle threshold; the 50th makes 2000 ms.
    m_driver->pulses(49);
    QCOMPARE(state(), int(HbBreakState::WARNING));
    m_driver->pulse();
    QCOMPARE(state(), int(HbBreakState::TAKING));
    QCOMPARE(prompted.msecsTo(m_clock->now()), 2000);

    // 8 s without input end the break.
    m_driver->pulses(149);
    QCOMPARE(state(), int(HbBreakState::TAKING));
    m_driver->pulse();
    // The break is measured from the prompt, not from the change to TAKING: 50 pulses in WARNING
    // and 150 in TAKING are 200 x 40 ms.
    QCOMPARE(prompted.msecsTo(m_clock->now()), 8000);
    QCOMPARE(state(), int(HbBreakState::START));
    QCOMPARE(m_driver->signalIds(), (QList<int>{HbBreakSignal::PROMPTED, HbBreakSignal::TAKEN}));

    // A new cycle.
    m_driver->pulse();
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    QCOMPARE(m_machine->alertsCount(), 0);
    QVERIFY(!m_machine->isOverdue());
    QCOMPARE(m_driver->states(), (QList<int>{HbBreakState::WARNING, HbBreakState::TAKING, HbBreakState::START,
                                             HbBreakState::INTERVAL}));
}

void tst_MachineMicropause::takenCountsFromLastInput()
{
    start();
    workUntilPrompt();
    // Typing on through 5 s of the prompt, in WARNING and, once stopped, in TAKING.
    m_driver->pulses(125, true);
    // 125 pulses are 5 s, well within the 15 s warning timeout, so the prompt is still open.
    QCOMPARE(state(), int(HbBreakState::WARNING));
    // The pause starts with the first pulse without input.
    m_driver->pulses(50);
    // The first of these pulses starts the count at zero, so 50 pulses reach 49 x 40 ms = 1960 ms.
    // The 51st completes the 2 s.
    QCOMPARE(state(), int(HbBreakState::WARNING));
    m_driver->pulse();
    QCOMPARE(state(), int(HbBreakState::TAKING));
    m_driver->pulses(10, true);   // input while taking sets the break back
    QCOMPARE(state(), int(HbBreakState::TAKING));
    // The ten inputs threw away the 2 s of pause gathered before. Counting starts again with the
    // first of these pulses, so 200 of them give 7960 ms and one more completes the 8 s.
    m_driver->pulses(200);
    QCOMPARE(state(), int(HbBreakState::TAKING));
    m_driver->pulse();
    QCOMPARE(state(), int(HbBreakState::START));
    QCOMPARE(m_driver->signalIds(), (QList<int>{HbBreakSignal::PROMPTED, HbBreakSignal::TAKEN}));
}

void tst_MachineMicropause::unansweredPromptAtLow()
{
    start();
    workUntilPrompt();
    // 15 s of work with the prompt unanswered; the ACTIVITY timer starts with the first input.
    m_driver->pulses(375, true);
    // 375 pulses at 25 a second would be 15 s, but the first only starts the timer. It stands one
    // pulse short, and the 376th reaches the timeout.
    QCOMPARE(state(), int(HbBreakState::WARNING));
    m_driver->pulse(true);
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    QCOMPARE(m_driver->signalIds(), (QList<int>{HbBreakSignal::PROMPTED, HbBreakSignal::IGNORED}));
    // An ignored prompt closes the cycle. The alert count starts over and pulses are one second
    // again, which workUntilPrompt() below depends on for its 300 pulses.
    QCOMPARE(m_machine->alertsCount(), 0);
    QCOMPARE(m_machine->pulseInterval(), 1000);

    // A full interval again.
    m_driver->clear();
    workUntilPrompt();
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::PROMPTED});
}

void tst_MachineMicropause::unansweredPromptInsists_data()
{
    QTest::addColumn<int>("enforcement");

    // applyWarningLevel() allows three ignores at MEDIUM_LOW and none at HIGH, yet both rows end
    // in INSISTING. The number of ignores is therefore not what decides the outcome here.
    QTest::newRow("MEDIUM_LOW") << int(HbBreakEnforcement::MEDIUM_LOW);
    QTest::newRow("HIGH") << int(HbBreakEnforcement::HIGH);
}

void tst_MachineMicropause::unansweredPromptInsists()
{
    QFETCH(int, enforcement);

    m_machine->setEnforcement(enforcement);
    m_machine->applyWarningLevel();
    start();
    workUntilPrompt();
    // The same 376 pulses that end in INTERVAL at LOW, here with no IGNORED signal.
    m_driver->pulses(376, true);
    QCOMPARE(state(), int(HbBreakState::INSISTING));
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::PROMPTED});
    // With the ACTIVITY timer off, working on runs into no further timeout; the way out shown
    // below is a full pause.
    QVERIFY(!m_machine->isTimerEnabled(HbBreakTimer::ACTIVITY));
    if (enforcement == HbBreakEnforcement::HIGH)
        QVERIFY(!m_machine->canIgnore());

    // Insisting lasts until 8 s without input have passed.
    m_driver->pulses(100, true);
    // After the last input the first pulse starts the count, so 200 pulses stand at 7960 ms and
    // the next one ends the break.
    m_driver->pulses(200);
    QCOMPARE(state(), int(HbBreakState::INSISTING));
    m_driver->pulse();
    QCOMPARE(state(), int(HbBreakState::START));
    QCOMPARE(m_driver->signalIds(), (QList<int>{HbBreakSignal::PROMPTED, HbBreakSignal::TAKEN}));
}

void tst_MachineMicropause::naturalBreak()
{
    start();
    m_driver->pulses(100, true);
    // 8 s without input (the pulse after the last input starts the count) are a break,
    // noticed at the next pulse whatever happened in between.
    m_driver->pulses(8);
    // Eight pulses leave the IDLE timer at 7, because the first only started it. The ninth brings
    // it to 8 and ends the interval, even though that pulse carries input.
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    m_driver->pulse(true);
    QCOMPARE(state(), int(HbBreakState::START));
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::TAKEN_NATURAL});
    m_driver->pulse();
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 0);

    // A shorter pause does not: work counts on.
    m_driver->clear();
    m_driver->pulses(10, true);
    // Seven pulses leave the IDLE timer at 6, and the input pulse after them makes it 7 at most,
    // still under the 8 s of a break.
    m_driver->pulses(7);
    m_driver->pulses(10, true);
    QVERIFY(m_driver->signalIds().isEmpty());
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
}

void tst_MachineMicropause::pauseBeforeAnyWorkIsNoBreak()
{
    start();
    m_driver->pulses(60);
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    QVERIFY(m_driver->signalIds().isEmpty());
    // The IDLE timer waits for a first input. Without that rule a minute away from an untouched
    // interval would be reported as a natural break.
    QVERIFY(!m_machine->isTimerEnabled(HbBreakTimer::IDLE));
}

void tst_MachineMicropause::unpromptedBreakIgnoredOnce_data()
{
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<bool>("alertsEnabled");

    // The two rows keep a due break from prompting in different ways: QUIET does so with alerts
    // on, the other by turning alerts off at a level that is not QUIET.
    QTest::newRow("QUIET") << int(HbBreakEnforcement::QUIET) << true;
    QTest::newRow("alerts disabled") << int(HbBreakEnforcement::MEDIUM) << false;
}

void tst_MachineMicropause::unpromptedBreakIgnoredOnce()
{
    QFETCH(int, enforcement);
    QFETCH(bool, alertsEnabled);

    m_machine->setEnforcement(enforcement);
    m_machine->applyWarningLevel();
    m_machine->setAlertsEnabled(alertsEnabled);
    start();
    // Due after 300 s of work, never prompted; 31 s more count it as ignored.
    m_driver->pulses(331, true);
    // The timer passed the 300 s interval about 30 pulses ago, and neither a prompt nor an ignored
    // break has been signalled yet.
    QVERIFY(m_driver->signalIds().isEmpty());
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 330);
    m_driver->pulse(true);
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::IGNORED});
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    // The timer is set back to 0 but keeps running. The second round therefore takes 331 pulses
    // where the first took 332, as no pulse is spent on starting it.
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 0);
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::ACTIVITY), 300);

    // Exactly one for that break; the new interval counts from the next pulse.
    m_driver->pulses(330, true);
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::IGNORED});
    m_driver->pulse(true);
    QCOMPARE(m_driver->signalCount(HbBreakSignal::IGNORED), 2);
    // The whole count happens inside INTERVAL; a break that was never shown causes no change of
    // state.
    QCOMPARE(m_driver->states(), QList<int>{});
}

void tst_MachineMicropause::manualTake()
{
    start();
    m_driver->pulses(20, true);
    QVERIFY(m_machine->canTake());
    // take() opens WARNING at once, without waiting for a pulse. No PROMPTED signal is sent and no
    // alert is counted, since the user asked for the break.
    m_machine->take();
    QCOMPARE(state(), int(HbBreakState::WARNING));
    QVERIFY(m_machine->isManualTake());
    QCOMPARE(m_machine->alertsCount(), 0);
    QVERIFY(!m_machine->canPostpone());
    QVERIFY(!m_machine->mustInsist());

    // After the last input the break needs one pulse to start the count and 200 x 40 ms to fill
    // it. The limit of 300 leaves room and stops the loop if the break never ends.
    QVERIFY(m_driver->pulseUntil([this] { return state() == HbBreakState::START; }, 300) > 0);
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::TAKEN});
}

void tst_MachineMicropause::manualTakeLeftByWorking()
{
    // HIGH is the strictest case: a prompted break left unanswered for the same 376 pulses would
    // go to INSISTING there.
    m_machine->setEnforcement(HbBreakEnforcement::HIGH);
    m_machine->applyWarningLevel();
    start();
    m_driver->pulses(120, true);
    m_machine->take();
    // Working on through the warning timeout leaves the break, even at HIGH, quietly and
    // with a new interval.
    m_driver->pulses(376, true);
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    QVERIFY(m_driver->signalIds().isEmpty());
    QVERIFY(!m_machine->isManualTake());
    // The 120 pulses of work done before the take are not carried over.
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 0);
}

void tst_MachineMicropause::yielding_data()
{
    QTest::addColumn<int>("enforcement");
    // A value of -1 is a marker and not a count: the test then works through the warning timeout
    // to reach INSISTING.
    QTest::addColumn<int>("pausePulses");   // without input after the prompt
    QTest::addColumn<int>("yieldIn");

    QTest::newRow("warning") << int(HbBreakEnforcement::LOW) << 0 << int(HbBreakState::WARNING);
    // 60 pulses are 2.4 s, past the 2 s that open TAKING and short of the 8 s that would finish
    // the break.
    QTest::newRow("taking") << int(HbBreakEnforcement::LOW) << 60 << int(HbBreakState::TAKING);
    QTest::newRow("insisting") << int(HbBreakEnforcement::MEDIUM_LOW) << -1 << int(HbBreakState::INSISTING);
}

void tst_MachineMicropause::yielding()
{
    QFETCH(int, enforcement);
    QFETCH(int, pausePulses);
    QFETCH(int, yieldIn);

    // applyWarningLevel() is not called here, so the number of ignores keeps its default.
    // INSISTING is still reached, from the enforcement alone.
    m_machine->setEnforcement(enforcement);
    start();
    workUntilPrompt();
    if (pausePulses >= 0)
        m_driver->pulses(pausePulses);
    else
        m_driver->pulses(376, true);   // unanswered: insisting
    QCOMPARE(state(), yieldIn);

    m_driver->clear();
    m_machine->setYielding(true);
    m_driver->pulse();
    QCOMPARE(state(), int(HbBreakState::START));
    // A break dropped for yielding counts neither as taken nor as ignored.
    QVERIFY(m_driver->signalIds().isEmpty());
}

void tst_MachineMicropause::dueBreakWaitsWhileYielding()
{
    start();
    m_machine->setYielding(true);
    QVERIFY(!m_machine->canTake());
    // 400 pulses go past both the 300 s at which a prompt is due and the point where an unprompted
    // break is otherwise counted as ignored. Yielding holds back both.
    m_driver->pulses(400, true);
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    QVERIFY(m_driver->signalIds().isEmpty());
    m_machine->setYielding(false);
    // The work counted while yielding is kept, so the break is overdue and the first pulse
    // prompts.
    m_driver->pulse(true);
    QCOMPARE(state(), int(HbBreakState::WARNING));

    // A restart ends the yielding.
    m_machine->setYielding(true);
    m_machine->restart();
    QVERIFY(!m_machine->isYielding());
    QCOMPARE(state(), int(HbBreakState::START));
}

void tst_MachineMicropause::alertsDisabledDuringPrompt()
{
    start();
    workUntilPrompt();
    // A micropause has no postpone: the prompt is ignored.
    m_machine->setAlertsEnabled(false);
    // No pulse is sent in between: setAlertsEnabled(false) closes an open prompt by itself.
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    QCOMPARE(m_driver->signalIds(), (QList<int>{HbBreakSignal::PROMPTED, HbBreakSignal::IGNORED}));
}

void tst_MachineMicropause::applyTimers()
{
    start();
    // The first pulse starts the timer, hence 201 pulses for 200 s of work.
    m_driver->pulses(201, true);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 200);
    m_machine->setInterval(150);
    m_machine->setDuration(20);
    // The setters are followed by this call to bring new values into running timers. It changes
    // the timeouts and keeps the ticks, so the user does not lose the work counted so far.
    m_machine->applyTimers();
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 200);
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::IDLE), 20);
    // The shorter interval has passed already.
    m_driver->pulse(true);
    QCOMPARE(state(), int(HbBreakState::WARNING));

    // Outside INTERVAL nothing changes.
    const int timeout = m_machine->timerTimeout(HbBreakTimer::ACTIVITY);
    // In WARNING the ACTIVITY timer measures the unanswered prompt, not the interval. Taking over
    // 600 here would hold the prompt open for ten minutes of work instead of 15 s.
    m_machine->setInterval(600);
    m_machine->applyTimers();
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::ACTIVITY), timeout);
}

void tst_MachineMicropause::applyWarningLevel_data()
{
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<int>("numberOfIgnores");

    // Three ignores are allowed up to MEDIUM_LOW, then one fewer at each level until HIGH allows
    // none.
    QTest::newRow("QUIET") << int(HbBreakEnforcement::QUIET) << 3;
    QTest::newRow("LOW") << int(HbBreakEnforcement::LOW) << 3;
    QTest::newRow("MEDIUM_LOW") << int(HbBreakEnforcement::MEDIUM_LOW) << 3;
    QTest::newRow("MEDIUM") << int(HbBreakEnforcement::MEDIUM) << 2;
    QTest::newRow("MEDIUM_HIGH") << int(HbBreakEnforcement::MEDIUM_HIGH) << 1;
    QTest::newRow("HIGH") << int(HbBreakEnforcement::HIGH) << 0;
}

void tst_MachineMicropause::applyWarningLevel()
{
    QFETCH(int, enforcement);
    QFETCH(int, numberOfIgnores);

    m_machine->setEnforcement(enforcement);
    m_machine->applyWarningLevel();
    QCOMPARE(m_machine->numberOfIgnores(), numberOfIgnores);
    // A micropause stays at 0 alerts at every level; only the ignores follow the enforcement.
    QCOMPARE(m_machine->numberOfAlerts(), 0);
}

void tst_MachineMicropause::restore_data()
{
    QTest::addColumn<bool>("manualTake");
    QTest::addColumn<int>("awaySeconds");
    QTest::addColumn<int>("stateAfter");
    QTest::addColumn<int>("workBeforePrompt");   // pulses of input before the next prompt

    QTest::newRow("prompt, back after 5 s") << false << 5 << int(HbBreakState::INTERVAL) << 5;
    // Being away for exactly the 8 s of a break is not yet a break; the next row shows that it
    // takes more.
    QTest::newRow("prompt, back after 8 s") << false << 8 << int(HbBreakState::INTERVAL) << 5;
    // The -1 says that no prompt is to return, because the break was taken while away and a new
    // cycle begins.
    QTest::newRow("prompt, back after 9 s: a break") << false << 9 << int(HbBreakState::START) << -1;
    // A break the user had asked for does not come back after 5 s of work. A full interval of 300
    // s is counted instead.
    QTest::newRow("manual take, back after 5 s") << true << 5 << int(HbBreakState::INTERVAL) << 300;
}

void tst_MachineMicropause::restore()
{
    QFETCH(bool, manualTake);
    QFETCH(int, awaySeconds);
    QFETCH(int, stateAfter);
    QFETCH(int, workBeforePrompt);

    start();
    m_driver->pulses(150, true);
    if (manualTake)
        m_machine->take();
    else
        m_driver->pulses(151, true);
    // Input right up to the save means the pause starts with the time away, so awaySeconds alone
    // decides between INTERVAL and START.
    m_driver->pulses(10, true);
    QCOMPARE(state(), int(HbBreakState::WARNING));
    // Saved while the machine is still enabled and in WARNING. The old machine is switched off
    // before the clock moves on, so only the restored one meets the new time.
    const QByteArray saved = m_machine->serialize();
    m_driver.reset();
    m_machine->setEnabled(false);
    m_clock->advanceSeconds(awaySeconds);

    auto restored = std::make_unique<MachineMicropause_>();
    restored->initialize();
    // Attached before deserialize(), so a signal sent during the restore would be recorded and
    // fail the check below.
    test::PulseDriver driver(restored.get());
    restored->deserialize(saved);
    QCOMPARE(restored->currentStateId(), stateAfter);
    QVERIFY(driver.signalIds().isEmpty());   // a break taken while away is not reported

    if (workBeforePrompt < 0) {
        driver.pulse();
        QCOMPARE(restored->currentStateId(), int(HbBreakState::INTERVAL));
        QCOMPARE(restored->timerTimeout(HbBreakTimer::ACTIVITY), 300);
        return;
    }
    QCOMPARE(restored->pulseInterval(), 1000);
    // The first input starts the timer, so the given number of pulses ends one short and the
    // following pulse prompts. With 5 that is the sixth pulse, after a manual take the 301st.
    driver.pulses(workBeforePrompt, true);
    QCOMPARE(restored->currentStateId(), int(HbBreakState::INTERVAL));
    driver.pulse(true);
    QCOMPARE(restored->currentStateId(), int(HbBreakState::WARNING));
    QCOMPARE(driver.signalIds(), QList<int>{HbBreakSignal::PROMPTED});
}

void tst_MachineMicropause::restoreInterval()
{
    start();
    m_driver->pulses(100, true);
    m_machine->setAlertsEnabled(false);
    const QByteArray saved = m_machine->serialize();
    m_driver.reset();
    m_machine->setEnabled(false);
    // 5 s away are shorter than a break, so the interval is resumed instead of started over.
    m_clock->advanceSeconds(5);

    MachineMicropause_ restored;
    restored.initialize();
    restored.deserialize(saved);
    // The work counted goes on; alerts are on again after every restore.
    QCOMPARE(restored.currentStateId(), int(HbBreakState::INTERVAL));
    // 100 pulses of input counted 99 s, and the time away adds nothing to them.
    QCOMPARE(restored.timerTicks(HbBreakTimer::ACTIVITY), 99);
    QCOMPARE(restored.timerTimeout(HbBreakTimer::ACTIVITY), 300);
    QVERIFY(restored.isTimerEnabled(HbBreakTimer::ACTIVITY));
    QVERIFY(restored.alertsEnabled());
}

void tst_MachineMicropause::restoreUnknownState()
{
    start();
    m_driver->pulses(50, true);
    QJsonObject saved = QJsonDocument::fromJson(m_machine->serialize()).object();
    saved.insert(QStringLiteral("CurrentStateId"), int(HbBreakState::PREWARNING));   // not a micropause state
    // Loaded into the running machine itself. A state it cannot resume leads to START instead of
    // being taken over, and the next pulse begins a normal interval.
    m_machine->deserialize(QJsonDocument(saved).toJson());
    QCOMPARE(state(), int(HbBreakState::START));
    m_driver->pulse();
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
}

QM_TEST_GUILESS_MAIN(tst_MachineMicropause)
#include "tst_MachineMicropause.moc"
