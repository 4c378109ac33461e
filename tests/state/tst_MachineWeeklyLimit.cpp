// SPDX-License-Identifier: MIT
#include "state/MachineWeeklyLimit.h"

#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "HbState/HbStateMachineType.h"
#include "common/ManualClock.h"
#include "common/PulseDriver.h"
#include "common/TemporaryProfile.h"
#include "data/presets/HbBreakEnforcement.h"

#include <QTest>

#include <memory>

using state::MachineWeeklyLimit_;

// One pulse a second. Counting of use starts with the pulse after the first input, and a
// prompt stays for Duration (30) s of use counted from the first input after it.
class tst_MachineWeeklyLimit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void defaults();
    void useIsCountedBeforePrewarning();
    void weekInFigures();
    void testHooksShowPrewarningAndWarning();
    void newAllowanceReplans();
    void exceededWithoutWarning_data();
    void exceededWithoutWarning();
    void postponeFromWarning();
    void newWeekAfterSevenDays();
    void clockMoved_data();
    void clockMoved();
    void restore_data();
    void restore();
    void restoreIntervalGoesOn();

private:
    // Enabled with the LOW allowances and past its START pulse: in INTERVAL, the
    // driver's record cleared.
    void start();
    // Pulses with user input until the state is reached and returns how many pulses that took, so
    // tests can compare exact counts. The default limit leaves room for the whole 10800 s
    // allowance.
    int useUntil(int state, int maxPulses = 20000);
    int state() const { return m_machine->currentStateId(); }

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<MachineWeeklyLimit_> m_machine;
    std::unique_ptr<test::PulseDriver> m_driver;
};

void tst_MachineWeeklyLimit::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_machine = std::make_unique<MachineWeeklyLimit_>();
    // The machine is initialised but left disabled, so a test can change its settings before
    // start() enables it.
    m_machine->initialize();
}

void tst_MachineWeeklyLimit::cleanup()
{
    // Same order as the ownership needs: the driver points at the machine, and the machine runs on
    // the clock.
    m_driver.reset();
    m_machine.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_MachineWeeklyLimit::start()
{
    // Brings in the limits of the current enforcement level; until then NumberOfAlerts is 0, as
    // defaults() shows. It has to follow a test's setEnforcement(), and it leaves an interval set
    // beforehand alone.
    m_machine->applyEnforcement();
    m_machine->setEnabled(true);
    m_driver = std::make_unique<test::PulseDriver>(m_machine.get());
    m_driver->pulse();
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    m_driver->clear();
}

int tst_MachineWeeklyLimit::useUntil(int target, int maxPulses)
{
    return m_driver->pulseUntilState(target, maxPulses, true);
}

void tst_MachineWeeklyLimit::defaults()
{
    // These are the values after initialize() alone, so numberOfAlerts() is still 0 although the
    // level is already LOW.
    QCOMPARE(m_machine->id(), int(HbStateMachineType::WEEKLYLIMIT));
    QCOMPARE(state(), int(HbBreakState::START));
    QCOMPARE(m_machine->idleThreshold(), 2);
    QCOMPARE(m_machine->interval(), 10800);
    QCOMPARE(m_machine->duration(), 30);
    QCOMPARE(m_machine->warningTimeout(), 30);
    QCOMPARE(m_machine->numberOfIgnores(), 1);
    QCOMPARE(m_machine->numberOfAlerts(), 0);
    QCOMPARE(m_machine->enforcement(), int(HbBreakEnforcement::LOW));
    QCOMPARE(m_machine->pulseInterval(), 1000);
    QVERIFY(m_machine->alertsEnabled());
}

void tst_MachineWeeklyLimit::useIsCountedBeforePrewarning()
{
    start();
    // The manual clock starts on 6 May 2025, and a week ends seven days after it began.
    QCOMPARE(m_machine->resetDate(), QDate(2025, 5, 13));
    // The prompt timer runs with the usage timer towards the prewarning, an hour of use
    // before the allowance; the machine stays in INTERVAL meanwhile.
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::ACTIVITY), 7200);
    m_driver->pulses(600, true);
    QVERIFY(m_driver->states().isEmpty());
    // One less than the pulses: the first input only starts the counting, so 600 pulses make 599 s
    // of use.
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::USAGE), 599);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 599);
    QVERIFY(!m_machine->isOverdue());
}

void tst_MachineWeeklyLimit::weekInFigures()
{
    start();
    // The prewarning: an hour of use before the allowance, for 30 s of use.
    useUntil(HbBreakState::PREWARNING);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::USAGE), 7200);
    QVERIFY(m_driver->signalIds().isEmpty());
    // One pulse for the first input and 30 for the seconds of use that the prompt stays.
    QCOMPARE(useUntil(HbBreakState::INTERVAL), 31);
    // Leaving the prewarning moves the prompt timer's target on to the allowance itself. Its ticks
    // aren't reset, so it stays level with the usage timer.
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::ACTIVITY), 10800);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), m_machine->timerTicks(HbBreakTimer::USAGE));

    // The warning when the allowance is used up, reported once as ignored.
    useUntil(HbBreakState::WARNING);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::USAGE), 10800);
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::IGNORED});
    QVERIFY(m_machine->isOverdue());
    QCOMPARE(m_machine->alertsCount(), 1);
    QCOMPARE(useUntil(HbBreakState::INTERVAL), 31);

    // Then a warning after every 30 minutes of use (less the 30 s counted during the
    // last one), up to NumberOfAlerts (3 at LOW).
    QCOMPARE(useUntil(HbBreakState::WARNING), 1771);
    QCOMPARE(m_machine->alertsCount(), 2);
    useUntil(HbBreakState::INTERVAL);
    QCOMPARE(useUntil(HbBreakState::WARNING), 1771);
    QCOMPARE(m_machine->alertsCount(), 3);
    useUntil(HbBreakState::INTERVAL);
    // Long enough for two more rounds of 1771 pulses, so a fourth warning would show up in the
    // counts below.
    m_driver->pulses(5000, true);
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    QCOMPARE(m_driver->states().count(int(HbBreakState::WARNING)), 3);
    QCOMPARE(m_driver->states().count(int(HbBreakState::PREWARNING)), 1);
    // Three warnings, yet one signal: the exceeded allowance is reported once a week and the
    // repeats stay silent.
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::IGNORED});
}

void tst_MachineWeeklyLimit::testHooksShowPrewarningAndWarning()
{
    start();
    m_driver->pulses(10, true);
    // The test action: five seconds of use before the prompt timer's point.
    const auto moveToPrompt = [this] {
        // For the prewarning this gives 7200 - 5 = 7195, for the warning 10800 - 5 = 10795. Both
        // timers get the same value because they run in step; the usage timer alone decides
        // whether the allowance is used up, the other one when to prompt.
        const int ticks = m_machine->timerTimeout(HbBreakTimer::ACTIVITY) - 5;
        m_machine->setTimerTicks(HbBreakTimer::ACTIVITY, ticks);
        m_machine->setTimerTicks(HbBreakTimer::USAGE, ticks);
    };
    moveToPrompt();
    QCOMPARE(useUntil(HbBreakState::PREWARNING), 5);
    useUntil(HbBreakState::INTERVAL);
    // After a prompt the first input only restarts the counting. Spending that pulse here keeps
    // the count below at 5, the same as for the prewarning.
    m_driver->pulse(true);   // counting again
    moveToPrompt();
    QCOMPARE(useUntil(HbBreakState::WARNING), 5);
    QCOMPARE(m_driver->states(),
             (QList<int>{HbBreakState::PREWARNING, HbBreakState::INTERVAL, HbBreakState::WARNING}));
}

void tst_MachineWeeklyLimit::newAllowanceReplans()
{
    start();
    m_driver->pulses(1000, true);
    m_machine->setInterval(5000);
    // Plans the prompt again from the new interval: 5000 - 3600 = 1400 for the prewarning, with
    // the 999 s already used kept.
    m_machine->scheduleWarnings();
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::USAGE), 5000);
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::ACTIVITY), 1400);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 999);
    QVERIFY(m_machine->isTimerEnabled(HbBreakTimer::ACTIVITY));
    // Counting was never interrupted, so no extra pulse is needed: 1400 - 999 = 401.
    QCOMPARE(useUntil(HbBreakState::PREWARNING), 401);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::USAGE), 1400);
    useUntil(HbBreakState::INTERVAL);

    // An allowance below the use so far: used up at once, the warning after 30 minutes.
    m_driver->clear();
    m_machine->setInterval(1000);
    m_machine->scheduleWarnings();
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::ACTIVITY), 1800);
    m_driver->pulse(true);
    // The pulse reports the exceeded allowance although no warning is on screen; signal and prompt
    // don't depend on each other.
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::IGNORED});
    QVERIFY(m_machine->isOverdue());
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
}

void tst_MachineWeeklyLimit::exceededWithoutWarning_data()
{
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<bool>("alertsEnabled");

    // Each row changes one of the two settings, to show that either is enough to keep prompts
    // away.
    QTest::newRow("QUIET") << int(HbBreakEnforcement::QUIET) << true;
    QTest::newRow("alerts disabled") << int(HbBreakEnforcement::LOW) << false;
}

void tst_MachineWeeklyLimit::exceededWithoutWarning()
{
    QFETCH(int, enforcement);
    QFETCH(bool, alertsEnabled);

    // All three settings come before start(), which applies the enforcement level and makes the
    // first plan from them.
    m_machine->setEnforcement(enforcement);
    m_machine->setAlertsEnabled(alertsEnabled);
    m_machine->setInterval(7200);
    start();
    // Counting reaches the allowance on pulse 7201: that pulse reports it.
    m_driver->pulses(7200, true);
    QVERIFY(m_driver->signalIds().isEmpty());
    m_driver->pulse(true);
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::IGNORED});
    QVERIFY(m_machine->isOverdue());
    // More than the 1800 s between warnings, so neither a repeated report nor a late warning can
    // slip by.
    m_driver->pulses(3000, true);
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::IGNORED});
    // With an allowance of 7200 the prewarning would have been due at 3600; it is left out as
    // well.
    QVERIFY(m_driver->states().isEmpty());
}

void tst_MachineWeeklyLimit::postponeFromWarning()
{
    m_machine->setInterval(3600);   // no prewarning: the allowance is an hour
    start();
    useUntil(HbBreakState::WARNING);
    QVERIFY(m_machine->canPostpone());
    m_machine->postpone();
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    // The first signal comes with the warning, the second from postponing it. Both count as
    // ignores.
    QCOMPARE(m_driver->signalIds(), (QList<int>{HbBreakSignal::IGNORED, HbBreakSignal::IGNORED}));
    QCOMPARE(m_machine->ignoresCount(), 2);
    QCOMPARE(m_driver->states().count(int(HbBreakState::PREWARNING)), 0);
}

void tst_MachineWeeklyLimit::newWeekAfterSevenDays()
{
    m_machine->setInterval(3600);
    start();
    useUntil(HbBreakState::WARNING);
    useUntil(HbBreakState::INTERVAL);
    // Keeping the time of day makes both jumps land on the chosen dates at the same hour, so only
    // the date decides.
    const QTime time = m_clock->now().time();

    m_driver->jumpClock(QDateTime(QDate(2025, 5, 12), time));
    m_driver->pulse(true);
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    // 12 May is the last day of the old week: the use and the overdue mark still stand.
    QVERIFY(m_machine->isOverdue());

    m_driver->jumpClock(QDateTime(QDate(2025, 5, 13), time));
    m_driver->pulse(true);
    // The reset date itself already belongs to the new week. One pulse drops the machine to START,
    // and the next one starts the week and sets the date seven days on, from 13 to 20 May.
    QCOMPARE(state(), int(HbBreakState::START));
    m_driver->pulse(true);
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    QCOMPARE(m_machine->resetDate(), QDate(2025, 5, 20));
    QVERIFY(!m_machine->isOverdue());
    QCOMPARE(m_machine->alertsCount(), 0);
    QCOMPARE(m_machine->ignoresCount(), 0);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::USAGE), 0);

    // The new week reports its own exceeded allowance.
    m_driver->clear();
    useUntil(HbBreakState::WARNING);
    // A signal here shows that the once-a-week report was cleared together with the counters.
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::IGNORED});
}

void tst_MachineWeeklyLimit::clockMoved_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("resetInDays");   // from the start date; 0: as the machine set it
    QTest::addColumn<bool>("restarts");

    // A reset date can be at most seven days ahead; eight means that the clock or the date has
    // moved, and the week starts over.
    QTest::newRow("reset date eight days ahead") << QDate(2025, 5, 6) << 8 << true;
    QTest::newRow("reset date seven days ahead") << QDate(2025, 5, 6) << 7 << false;
    // The reset date stays 13 May, so seen from 5 May it is eight days ahead, the same case as the
    // first row.
    QTest::newRow("clock a day back") << QDate(2025, 5, 5) << 0 << true;
    QTest::newRow("clock six days on") << QDate(2025, 5, 12) << 0 << false;
}

void tst_MachineWeeklyLimit::clockMoved()
{
    QFETCH(QDate, today);
    QFETCH(int, resetInDays);
    QFETCH(bool, restarts);

    start();
    m_driver->pulses(100, true);
    if (resetInDays > 0)
        m_machine->setResetDate(QDate(2025, 5, 6).addDays(resetInDays));
    m_driver->jumpClock(QDateTime(today, QTime(12, 0)));
    m_driver->pulse(true);
    // Exactly one pulse, since a second would already take a restarted machine from START to
    // INTERVAL.
    QCOMPARE(state(), restarts ? int(HbBreakState::START) : int(HbBreakState::INTERVAL));
}

void tst_MachineWeeklyLimit::restore_data()
{
    QTest::addColumn<int>("savedIn");
    QTest::addColumn<QList<int>>("signalsAfter");   // once the prompt came back

    QTest::newRow("prewarning") << int(HbBreakState::PREWARNING) << QList<int>{};
    QTest::newRow("warning") << int(HbBreakState::WARNING) << QList<int>{};
}

void tst_MachineWeeklyLimit::restore()
{
    QFETCH(int, savedIn);
    QFETCH(QList<int>, signalsAfter);

    m_machine->setInterval(7200);
    start();
    useUntil(savedIn);
    // Puts the save in the middle of the prompt, some seconds of use after it appeared.
    m_driver->pulses(5, true);
    const int alerts = m_machine->alertsCount();
    const QByteArray saved = m_machine->serialize();
    const int used = m_machine->timerTicks(HbBreakTimer::USAGE);
    m_driver.reset();
    // Disabled after the save was taken and before the clock moves, so the old machine takes no
    // part in the hour that follows.
    m_machine->setEnabled(false);
    m_clock->advanceSeconds(3600);

    MachineWeeklyLimit_ restored;
    restored.initialize();
    restored.applyEnforcement();
    test::PulseDriver driver(&restored);
    restored.deserialize(saved);
    // A prompt isn't restored as such. The machine comes back in INTERVAL with its use kept and
    // the prompt planned 15 s of use further on.
    QCOMPARE(restored.currentStateId(), int(HbBreakState::INTERVAL));
    QCOMPARE(restored.timerTicks(HbBreakTimer::ACTIVITY), used);
    QCOMPARE(restored.timerTimeout(HbBreakTimer::ACTIVITY), used + 15);

    // The prompt returns after 15 s of use.
    driver.clear();
    // The first of these pulses only starts the counting, which leaves 14 s counted; the sixteenth
    // pulse reaches 15.
    driver.pulses(15, true);
    QCOMPARE(restored.currentStateId(), int(HbBreakState::INTERVAL));
    driver.pulse(true);
    QCOMPARE(restored.currentStateId(), savedIn);
    QCOMPARE(driver.signalIds(), signalsAfter);
    // A warning that returns counts as one more alert, but the allowance was reported before the
    // save and sends no second signal.
    QCOMPARE(restored.alertsCount(), savedIn == HbBreakState::WARNING ? alerts + 1 : alerts);
}

void tst_MachineWeeklyLimit::restoreIntervalGoesOn()
{
    start();
    m_driver->pulses(1000, true);
    const QByteArray saved = m_machine->serialize();
    m_driver.reset();
    m_machine->setEnabled(false);
    m_clock->advanceSeconds(3600);

    MachineWeeklyLimit_ restored;
    restored.initialize();
    restored.deserialize(saved);
    QCOMPARE(restored.currentStateId(), int(HbBreakState::INTERVAL));
    // The hour away is neither added to the use nor taken off it: still the 999 s from 1000
    // pulses.
    QCOMPARE(restored.timerTicks(HbBreakTimer::USAGE), 999);
    QCOMPARE(restored.timerTimeout(HbBreakTimer::ACTIVITY), 7200);
    QVERIFY(restored.isTimerEnabled(HbBreakTimer::USAGE));

    // A save from last week starts a new one.
    restored.setEnabled(false);
    // The saved reset date is 13 May, so the same save that went on above is now out of date.
    m_clock->set(QDateTime(QDate(2025, 5, 14), QTime(9, 0)));
    restored.deserialize(saved);
    QCOMPARE(restored.currentStateId(), int(HbBreakState::START));
}

QM_TEST_GUILESS_MAIN(tst_MachineWeeklyLimit)
#include "tst_MachineWeeklyLimit.moc"
