// SPDX-License-Identifier: MIT
#include "state/MachineDailyLimit.h"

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

using state::MachineDailyLimit_;

// One pulse a second throughout. Pulses are counted from the first pulse of use after
// START; the ACTIVITY timer reads that count, USAGE (which starts one pulse later) one less.
class tst_MachineDailyLimit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void defaults();
    void firstPulsePlansTheDay();
    void dayInFigures_data();
    void dayInFigures();
    void pauseStopsCounting();
    void postponedLastWarning_data();
    void postponedLastWarning();
    void raisedAllowanceEndsDayAsBefore();
    void midnightRestartsEvenWhileInsisting();
    void restore_data();
    void restore();
    void restoreIntervalGoesOn();
    void restoreOnNewDay();
    void restoredPastAllowanceWarnsOnItsRhythm();

private:
    // Enabled and past its START pulse: in INTERVAL, with the driver's record cleared.
    void start();
    // Pulses of use until the machine is in state; their number.
    int useUntil(int state, int maxPulses = 30000);
    int state() const { return m_machine->currentStateId(); }

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<MachineDailyLimit_> m_machine;
    std::unique_ptr<test::PulseDriver> m_driver;
};

void tst_MachineDailyLimit::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_machine = std::make_unique<MachineDailyLimit_>();
    m_machine->initialize();
}

void tst_MachineDailyLimit::cleanup()
{
    m_driver.reset();
    m_machine.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_MachineDailyLimit::start()
{
    m_machine->setEnabled(true);
    m_driver = std::make_unique<test::PulseDriver>(m_machine.get());
    m_driver->pulse();
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    m_driver->clear();
}

int tst_MachineDailyLimit::useUntil(int target, int maxPulses)
{
    return m_driver->pulseUntilState(target, maxPulses, true);
}

void tst_MachineDailyLimit::defaults()
{
    QCOMPARE(m_machine->id(), int(HbStateMachineType::DAILYLIMIT));
    QCOMPARE(state(), int(HbBreakState::START));
    QCOMPARE(m_machine->idleThreshold(), 30);
    QCOMPARE(m_machine->interval(), 10800);
    QCOMPARE(m_machine->duration(), 30);
    QCOMPARE(m_machine->warningTimeout(), 30);
    QCOMPARE(m_machine->numberOfAlerts(), 3);
    QCOMPARE(m_machine->numberOfIgnores(), 3);
    QCOMPARE(m_machine->enforcement(), int(HbBreakEnforcement::HIGH));
    QCOMPARE(m_machine->pulseInterval(), 1000);
    QVERIFY(m_machine->alertsEnabled());
    QVERIFY(!m_machine->isEnabled());
}

void tst_MachineDailyLimit::firstPulsePlansTheDay()
{
    start();
    QCOMPARE(m_machine->resetDate(), QDate(2025, 5, 7));
    // HIGH applied: ten warnings, the ignores kept.
    QCOMPARE(m_machine->numberOfAlerts(), 10);
    QCOMPARE(m_machine->numberOfIgnores(), 3);
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::USAGE), 10800);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::USAGE), 0);
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::ACTIVITY), 9000);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 1);
    QCOMPARE(m_machine->repeatInterval(), 1800);
    QVERIFY(!m_machine->isTimerEnabled(HbBreakTimer::USAGE));
}

void tst_MachineDailyLimit::dayInFigures_data()
{
    QTest::addColumn<int>("allowance");
    QTest::addColumn<int>("repeat");

    QTest::newRow("3 hours") << 10800 << 1800;
    QTest::newRow("6 hours") << 21600 << 3600;
}

void tst_MachineDailyLimit::dayInFigures()
{
    QFETCH(int, allowance);
    QFETCH(int, repeat);

    m_machine->setInterval(allowance);
    start();
    // A prompt comes when the ACTIVITY timer reaches its point. Up to the first prompt
    // USAGE, the day's use, reads one less (the day's first pulse of use only starts its
    // count); ACTIVITY, planned one ahead but enabled a pulse later, runs level with it
    // from then on.

    // 30 minutes before the end: a warning that leaves after 30 s and counts as ignored.
    QCOMPARE(useUntil(HbBreakState::WARNING), allowance - 1800);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::USAGE), allowance - 1801);
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::PROMPTED});
    QCOMPARE(m_machine->alertsCount(), 1);
    QVERIFY(!m_machine->isLastWarning());
    QCOMPARE(useUntil(HbBreakState::INTERVAL), 30);
    QCOMPARE(m_driver->signalIds(), (QList<int>{HbBreakSignal::PROMPTED, HbBreakSignal::IGNORED}));
    QCOMPARE(m_machine->ignoresCount(), 1);

    // 10 minutes before.
    useUntil(HbBreakState::WARNING);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::USAGE), allowance - 600);
    QCOMPARE(useUntil(HbBreakState::INTERVAL), 30);
    QCOMPARE(m_driver->signalCount(HbBreakSignal::IGNORED), 2);

    // 1 minute before: the last warning stays until the end.
    useUntil(HbBreakState::WARNING);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::USAGE), allowance - 60);
    QVERIFY(m_machine->isLastWarning());
    QVERIFY(!m_machine->isTimerEnabled(HbBreakTimer::WARNING));
    QVERIFY(!m_machine->canPostpone());   // HIGH

    // At the end: insisting for 60 s of use.
    m_driver->clear();
    QCOMPARE(useUntil(HbBreakState::INSISTING), 60);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::USAGE), allowance);
    QVERIFY(m_machine->isOverdue());
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::PROMPTED});
    QVERIFY(m_machine->canPostpone());
    QCOMPARE(useUntil(HbBreakState::INTERVAL), 60);

    // Then a warning after every repeat interval of use, each leading to insisting.
    QCOMPARE(m_machine->repeatInterval(), repeat);
    for (int round = 1; round <= 2; ++round) {
        m_driver->clear();
        useUntil(HbBreakState::WARNING);
        QCOMPARE(m_machine->timerTicks(HbBreakTimer::USAGE), allowance + round * repeat);
        QVERIFY(m_machine->isTimerEnabled(HbBreakTimer::WARNING));
        QCOMPARE(useUntil(HbBreakState::INSISTING), 30);
        QCOMPARE(m_driver->signalIds(), (QList<int>{HbBreakSignal::PROMPTED, HbBreakSignal::PROMPTED}));
        QCOMPARE(useUntil(HbBreakState::INTERVAL), 60);
    }
    QCOMPARE(m_machine->alertsCount(), 5);
    QCOMPARE(m_machine->ignoresCount(), 2);
}

void tst_MachineDailyLimit::pauseStopsCounting()
{
    start();
    m_driver->pulses(100, true);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::USAGE), 99);
    // A pause shorter than the idle threshold (30 pulses) still counts as use; a longer
    // one stops counting from its 30th pulse on.
    m_driver->pulses(29);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::USAGE), 128);
    m_driver->pulses(100);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::USAGE), 129);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 130);
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
}

void tst_MachineDailyLimit::postponedLastWarning_data()
{
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<bool>("postponed");

    QTest::newRow("LOW") << int(HbBreakEnforcement::LOW) << true;
    QTest::newRow("MEDIUM_LOW") << int(HbBreakEnforcement::MEDIUM_LOW) << false;
}

void tst_MachineDailyLimit::postponedLastWarning()
{
    QFETCH(int, enforcement);
    QFETCH(bool, postponed);

    m_machine->setInterval(3600);
    m_machine->setEnforcement(enforcement);
    start();
    useUntil(HbBreakState::WARNING);   // 30 minutes before
    useUntil(HbBreakState::INTERVAL);
    useUntil(HbBreakState::WARNING);   // 10 minutes before
    useUntil(HbBreakState::INTERVAL);
    useUntil(HbBreakState::WARNING);
    QVERIFY(m_machine->isLastWarning());
    m_driver->pulses(5, true);
    m_driver->clear();
    m_machine->postpone();
    QCOMPARE(state(), postponed ? int(HbBreakState::INTERVAL) : int(HbBreakState::WARNING));
    QCOMPARE(m_driver->signalIds(), postponed ? QList<int>{HbBreakSignal::IGNORED} : QList<int>{});
    // No warning comes back before the end of the allowance, which insists either way.
    QCOMPARE(useUntil(HbBreakState::INSISTING, 100), 55);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::USAGE), 3600);
    QCOMPARE(m_driver->states().last(), int(HbBreakState::INSISTING));
    QCOMPARE(m_driver->states().count(int(HbBreakState::WARNING)), 0);
}

void tst_MachineDailyLimit::raisedAllowanceEndsDayAsBefore()
{
    start();
    m_driver->pulses(7200, true);
    m_machine->setInterval(14400);
    m_machine->scheduleWarnings();
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::ACTIVITY), 12600);

    // No warning before the old end, which insists all the same.
    QCOMPARE(useUntil(HbBreakState::INSISTING), 10801 - 7200);
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::PROMPTED});
    QCOMPARE(m_driver->states(), QList<int>{HbBreakState::INSISTING});
    useUntil(HbBreakState::INTERVAL);
    // The next warning comes at 3 h 30 min of use.
    useUntil(HbBreakState::WARNING);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 12600);
}

void tst_MachineDailyLimit::midnightRestartsEvenWhileInsisting()
{
    m_machine->setInterval(3600);
    start();
    useUntil(HbBreakState::INSISTING);
    m_driver->jumpClock(QDateTime(QDate(2025, 5, 6), QTime(23, 59, 50)));
    m_driver->clear();
    m_driver->pulses(9, true);
    QCOMPARE(state(), int(HbBreakState::INSISTING));
    // The first pulse of the new day.
    m_driver->pulse(true);
    QCOMPARE(m_clock->now(), QDateTime(QDate(2025, 5, 7), QTime(0, 0)));
    QCOMPARE(state(), int(HbBreakState::START));
    m_driver->pulse(true);
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    QCOMPARE(m_machine->resetDate(), QDate(2025, 5, 8));
    QVERIFY(!m_machine->isOverdue());
    QCOMPARE(m_machine->alertsCount(), 0);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::USAGE), 0);
    QVERIFY(m_driver->signalIds().isEmpty());
}

void tst_MachineDailyLimit::restore_data()
{
    QTest::addColumn<int>("savedIn");
    QTest::addColumn<int>("promptAfterRestore");   // the state the returning prompt opens

    QTest::newRow("warning") << int(HbBreakState::WARNING) << int(HbBreakState::WARNING);
    QTest::newRow("insisting") << int(HbBreakState::INSISTING) << int(HbBreakState::WARNING);
    QTest::newRow("interval, warning imminent") << int(HbBreakState::INTERVAL) << int(HbBreakState::WARNING);
}

void tst_MachineDailyLimit::restore()
{
    QFETCH(int, savedIn);
    QFETCH(int, promptAfterRestore);

    m_machine->setInterval(3600);
    start();
    if (savedIn == HbBreakState::INTERVAL)
        m_driver->pulses(1790, true);   // 10 s to the first warning
    else
        useUntil(savedIn);
    m_driver->pulses(5, true);
    QCOMPARE(state(), savedIn);
    m_machine->setAlertsEnabled(false);
    const QByteArray saved = m_machine->serialize();
    const int used = m_machine->timerTicks(HbBreakTimer::USAGE);
    m_driver.reset();
    m_machine->setEnabled(false);
    m_clock->advanceSeconds(600);

    MachineDailyLimit_ restored;
    restored.initialize();
    test::PulseDriver driver(&restored);
    restored.deserialize(saved);
    QCOMPARE(restored.currentStateId(), int(HbBreakState::INTERVAL));
    QVERIFY(restored.alertsEnabled());
    QCOMPARE(restored.timerTicks(HbBreakTimer::USAGE), used);
    QCOMPARE(restored.timerTicks(HbBreakTimer::ACTIVITY), used);
    QCOMPARE(restored.timerTimeout(HbBreakTimer::ACTIVITY), used + 15);

    // The prompt comes back after 15 s of use (counting starts with the first input).
    driver.clear();
    driver.pulses(15, true);
    QCOMPARE(restored.currentStateId(), int(HbBreakState::INTERVAL));
    driver.pulse(true);
    QCOMPARE(restored.currentStateId(), promptAfterRestore);
    QCOMPARE(driver.signalIds(), QList<int>{HbBreakSignal::PROMPTED});
}

void tst_MachineDailyLimit::restoreIntervalGoesOn()
{
    start();
    m_driver->pulses(8980, true);   // 20 s to the first warning
    QCOMPARE(m_machine->timerRemaining(HbBreakTimer::ACTIVITY), 20);
    const QByteArray saved = m_machine->serialize();
    m_driver.reset();
    m_machine->setEnabled(false);

    MachineDailyLimit_ restored;
    restored.initialize();
    test::PulseDriver driver(&restored);
    restored.deserialize(saved);
    QCOMPARE(restored.currentStateId(), int(HbBreakState::INTERVAL));
    QCOMPARE(restored.timerTicks(HbBreakTimer::ACTIVITY), 8980);
    QCOMPARE(restored.timerTimeout(HbBreakTimer::ACTIVITY), 9000);
    QVERIFY(driver.states().isEmpty());
    QCOMPARE(driver.pulses(20, true), 20);
    QCOMPARE(restored.currentStateId(), int(HbBreakState::WARNING));
}

void tst_MachineDailyLimit::restoreOnNewDay()
{
    m_machine->setInterval(3600);
    start();
    useUntil(HbBreakState::WARNING);
    const QByteArray saved = m_machine->serialize();
    m_driver.reset();
    m_machine->setEnabled(false);
    m_clock->set(QDateTime(QDate(2025, 5, 7), QTime(8, 0)));

    MachineDailyLimit_ restored;
    restored.initialize();
    test::PulseDriver driver(&restored);
    restored.deserialize(saved);
    QCOMPARE(restored.currentStateId(), int(HbBreakState::START));
    driver.pulse();
    QCOMPARE(restored.currentStateId(), int(HbBreakState::INTERVAL));
    QCOMPARE(restored.resetDate(), QDate(2025, 5, 8));
    QCOMPARE(restored.timerTicks(HbBreakTimer::USAGE), 0);
    QVERIFY(driver.signalIds().isEmpty());
}

// A client restarted after its allowance was used up warns when the next warning of the
// rhythm is due, not at the first planning after the restart.
void tst_MachineDailyLimit::restoredPastAllowanceWarnsOnItsRhythm()
{
    m_machine->setInterval(3600);
    start();
    useUntil(HbBreakState::INSISTING);
    QVERIFY(m_machine->isOverdue());
    const int insistedAt = m_machine->timerTicks(HbBreakTimer::USAGE);
    useUntil(HbBreakState::INTERVAL);
    m_driver->pulses(600, true);
    QCOMPARE(state(), int(HbBreakState::INTERVAL));
    const QByteArray saved = m_machine->serialize();
    m_driver.reset();
    m_machine->setEnabled(false);

    MachineDailyLimit_ restored;
    restored.initialize();
    restored.deserialize(saved);
    QCOMPARE(restored.lastWarningUse(), insistedAt);
    test::PulseDriver driver(&restored);
    // As the settings applied after the restore, or changed later, plan again.
    restored.setInterval(3600);
    restored.scheduleWarnings();
    const int used = restored.timerTicks(HbBreakTimer::USAGE);
    const int dueIn = insistedAt + 1800 - used;
    QVERIFY(dueIn > 100);
    QCOMPARE(driver.pulseUntilState(HbBreakState::WARNING, dueIn + 5, true), dueIn);
}

QM_TEST_GUILESS_MAIN(tst_MachineDailyLimit)
#include "tst_MachineDailyLimit.moc"
