// SPDX-License-Identifier: MIT
#include "state/MachineSynchronizeStatus.h"
#include "state/SynchronizeStatusState.h"

#include "HbState/HbStateMachineType.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/PulseDriver.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

using state::MachineSynchronizeStatus_;

// Checks how the synchronize-status machine turns the age of a failure streak into a state: OK up
// to two days, NOTOK past two, WARNING past four, and OK again after a success. Results come in
// through updateErrorTimestamp(), but the state follows at a later pulse, which the tests deliver
// through a PulseDriver on a manual clock. init() builds a fresh clock and machine for each test,
// and run() takes the machine to STATUS_OK where a test starts from there. The restart test feeds
// hand-written JSON to deserialize() instead.
class tst_MachineSynchronizeStatus : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstPulse();
    void errorTimestamp();
    void movesWithTheClock();
    void successReturnsToOk_data();
    void successReturnsToOk();
    void streakSurvivesRestart_data();
    void streakSurvivesRestart();

private:
    // Initialised, enabled and past its first pulse, in STATUS_OK.
    void run();
    int state() const { return m_machine->currentStateId(); }

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<MachineSynchronizeStatus_> m_machine;
    std::unique_ptr<test::PulseDriver> m_driver;
};

void tst_MachineSynchronizeStatus::init()
{
    // The clock comes before the machine and cleanup() destroys it after, so the machine spends
    // its whole life on manual time.
    m_clock = std::make_unique<test::ManualClock>();
    m_machine = std::make_unique<MachineSynchronizeStatus_>();
}

void tst_MachineSynchronizeStatus::cleanup()
{
    // The driver holds a raw pointer to the machine, so it has to go first. In tests that don't
    // call run() it is null and reset() does nothing.
    m_driver.reset();
    m_machine.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_MachineSynchronizeStatus::run()
{
    m_machine->setEnabled(true);
    m_machine->initialize();
    m_driver = std::make_unique<test::PulseDriver>(m_machine.get());
    m_driver->pulse();
    QCOMPARE(state(), int(SynchronizeStatusState_::STATUS_OK));
    // Drops the START to STATUS_OK step from the record, so a caller can compare states() with
    // just the changes it causes itself.
    m_driver->clear();
}

void tst_MachineSynchronizeStatus::firstPulse()
{
    // The level is raised before anything is logged, since the expected list below includes the
    // machine's method traces. The last line of the test sets SYSTEM again for the tests that
    // follow.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    test::LogReader log;
    // Set here so that the check after the pulse proves that entering STATUS_OK clears the flag.
    m_machine->setWarningStateAcknowledged(true);
    m_machine->setEnabled(true);
    m_machine->initialize();
    QCOMPARE(m_machine->id(), int(HbStateMachineType::SYNCHRONIZE_STATUS));
    QCOMPARE(state(), int(SynchronizeStatusState_::START));
    test::PulseDriver driver(m_machine.get());
    QCOMPARE(driver.nextPulseIn(), 1000);
    driver.pulse();
    QCOMPARE(driver.states(), QList<int>{SynchronizeStatusState_::STATUS_OK});
    QCOMPARE(m_machine->pulseInterval(), 5000);
    QVERIFY(!m_machine->isWarningStateAcknowledged());
    // The comparison covers text and order: the enter handler logs before the state change is
    // reported. Rewording or moving one of these log lines breaks this test.
    QCOMPARE(log.newMessages(QStringLiteral("state.SynchronizeStatusMachine")),
             (QStringList{QStringLiteral("MachineSynchronizeStatus::initialize ()"),
                          QStringLiteral("Initializing synchronize status state machine."),
                          QStringLiteral("MachineSynchronizeStatus::onStateStartPulse ()"),
                          QStringLiteral("MachineSynchronizeStatus::onStateOkEnter ()"),
                          QStringLiteral("State change => START to STATUS_OK")}));
    HbLogger_::instance()->setLevel(HbLogLevel::SYSTEM);
}

void tst_MachineSynchronizeStatus::errorTimestamp()
{
    const QDateTime first = m_clock->now();
    // The argument is the outcome of a synchronization: false marks a failure, true a success.
    m_machine->updateErrorTimestamp(false);
    QCOMPARE(m_machine->errorTimestamp(), first);
    // A second failure a day later keeps the first one's time.
    m_clock->advanceSeconds(86400);
    m_machine->updateErrorTimestamp(false);
    QCOMPARE(m_machine->errorTimestamp(), first);
    // A success in between starts the count again.
    m_machine->updateErrorTimestamp(true);
    QVERIFY(!m_machine->errorTimestamp().isValid());
    m_machine->updateErrorTimestamp(false);
    QCOMPARE(m_machine->errorTimestamp(), first.addDays(1));
}

void tst_MachineSynchronizeStatus::movesWithTheClock()
{
    run();
    const QDateTime failed = m_clock->now();
    m_machine->updateErrorTimestamp(false);

    // Exactly two days is not yet more than two days.
    m_driver->runFor(qint64(2) * 86400 * 1000);
    QCOMPARE(m_clock->now(), failed.addDays(2));
    QCOMPARE(state(), int(SynchronizeStatusState_::STATUS_OK));
    m_driver->pulse();
    QCOMPARE(state(), int(SynchronizeStatusState_::STATUS_NOTOK));
    // Its 5 s pulses count from the process's phase origin (when it was enabled), a second
    // before the failure.
    QCOMPARE(failed.secsTo(m_clock->now()), 2 * 86400 + 4);
    QCOMPARE(m_machine->pulseInterval(), 1000);

    // Four days.
    m_driver->runFor(failed.msecsTo(failed.addDays(4)) - failed.msecsTo(m_clock->now()));
    QCOMPARE(state(), int(SynchronizeStatusState_::STATUS_NOTOK));
    m_driver->pulse();
    QCOMPARE(state(), int(SynchronizeStatusState_::STATUS_WARNING));
    QCOMPARE(failed.secsTo(m_clock->now()), 4 * 86400 + 1);
    QCOMPARE(m_driver->states(), (QList<int>{SynchronizeStatusState_::STATUS_NOTOK,
                                             SynchronizeStatusState_::STATUS_WARNING}));

    // Further failures change nothing.
    m_machine->updateErrorTimestamp(false);
    m_driver->runSeconds(3600);
    QCOMPARE(state(), int(SynchronizeStatusState_::STATUS_WARNING));
    QCOMPARE(m_machine->errorTimestamp(), failed);
}

void tst_MachineSynchronizeStatus::successReturnsToOk_data()
{
    QTest::addColumn<int>("failingDays");
    QTest::addColumn<int>("stateBefore");

    // Three days lies between the two limits and five days beyond both, so each row settles in a
    // different state.
    QTest::newRow("not ok") << 3 << int(SynchronizeStatusState_::STATUS_NOTOK);
    QTest::newRow("warning") << 5 << int(SynchronizeStatusState_::STATUS_WARNING);
}

void tst_MachineSynchronizeStatus::successReturnsToOk()
{
    QFETCH(int, failingDays);
    QFETCH(int, stateBefore);

    run();
    // Backdating the failure replaces days of pulses: the machine just compares this time with the
    // clock.
    m_machine->setErrorTimestamp(m_clock->now().addDays(-failingDays));
    QVERIFY(m_driver->pulseUntil([&] { return state() == stateBefore; }, 3) > 0);
    // Two more pulses show that the state is settled and not passed through on the way to another.
    m_driver->pulses(2);
    QCOMPARE(state(), stateBefore);
    m_machine->setWarningStateAcknowledged(true);

    // This ends the streak, but the state is still stateBefore until the pulse below.
    m_machine->updateErrorTimestamp(true);
    m_driver->pulse();   // within a second
    QCOMPARE(state(), int(SynchronizeStatusState_::STATUS_OK));
    QVERIFY(!m_machine->isWarningStateAcknowledged());
    QCOMPARE(m_machine->pulseInterval(), 5000);
}

void tst_MachineSynchronizeStatus::streakSurvivesRestart_data()
{
    QTest::addColumn<int>("storedState");
    QTest::addColumn<int>("failedDaysAgo");   // -1: no failure stored
    QTest::addColumn<int>("stateAfterPulse");

    QTest::newRow("ok, failing for 3 days") << int(SynchronizeStatusState_::STATUS_OK) << 3
                                            << int(SynchronizeStatusState_::STATUS_NOTOK);
    QTest::newRow("ok, failing for 1 day") << int(SynchronizeStatusState_::STATUS_OK) << 1
                                           << int(SynchronizeStatusState_::STATUS_OK);
    QTest::newRow("warning without failure") << int(SynchronizeStatusState_::STATUS_WARNING) << -1
                                             << int(SynchronizeStatusState_::STATUS_OK);
    QTest::newRow("not ok, failing for 5 days") << int(SynchronizeStatusState_::STATUS_NOTOK) << 5
                                                << int(SynchronizeStatusState_::STATUS_WARNING);
}

void tst_MachineSynchronizeStatus::streakSurvivesRestart()
{
    QFETCH(int, storedState);
    QFETCH(int, failedDaysAgo);
    QFETCH(int, stateAfterPulse);

    // For -1 qMax gives 0 and this is simply the current time; it isn't stored then, as the insert
    // below is skipped.
    const QDateTime failed = m_clock->now().addDays(-qMax(0, failedDaysAgo));
    // PulseInterval is 1 so that it differs from both real intervals, 1000 and 5000, and would
    // show up if it were taken over.
    QJsonObject stored{{QStringLiteral("Timestamp"), m_clock->now().toString(Qt::ISODateWithMs)},
                       {QStringLiteral("Id"), int(HbStateMachineType::SYNCHRONIZE_STATUS)},
                       {QStringLiteral("CurrentStateId"), storedState},
                       {QStringLiteral("Enabled"), true},
                       {QStringLiteral("PulseInterval"), 1},
                       {QStringLiteral("WarningStateAcknowledged"), true}};
    if (failedDaysAgo >= 0)
        stored.insert(QStringLiteral("ErrorTimestamp"), failed.toString(Qt::ISODateWithMs));

    m_machine->setEnabled(true);
    m_machine->initialize();
    test::PulseDriver driver(m_machine.get());
    m_machine->deserialize(QJsonDocument(stored).toJson());
    // Restoring puts the stored state back as it is, even where it doesn't fit the failure time.
    // The pulse below is what weighs the streak again.
    QCOMPARE(state(), storedState);
    QCOMPARE(m_machine->errorTimestamp().isValid(), failedDaysAgo >= 0);
    // The pulse follows the restored state, never the stored interval.
    QCOMPARE(m_machine->pulseInterval(), storedState == int(SynchronizeStatusState_::STATUS_OK) ? 5000 : 1000);
    driver.pulse();
    QCOMPARE(state(), stateAfterPulse);

    // Saved again as it stands.
    const QJsonObject saved = QJsonDocument::fromJson(m_machine->serialize()).object();
    // QJsonObject gives an undefined value for an absent key, and isNull() is false for that.
    // Without a failure the key must therefore be written with an explicit null.
    QCOMPARE(saved.value(QStringLiteral("ErrorTimestamp")).isNull(), failedDaysAgo < 0);
    QVERIFY(saved.contains(QStringLiteral("WarningStateAcknowledged")));
}

QM_TEST_GUILESS_MAIN(tst_MachineSynchronizeStatus)
#include "tst_MachineSynchronizeStatus.moc"
