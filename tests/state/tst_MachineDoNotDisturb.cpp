// SPDX-License-Identifier: MIT
#include "state/MachineDoNotDisturb.h"
#include "state/StateMachineDoNotDisturbState.h"

#include "HbState/HbBreakSignal.h"
#include "HbState/HbStateMachineType.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/PulseDriver.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using state::MachineDoNotDisturb_;

// Drives the do not disturb machine on a hand-set clock and checks when the mode begins, when it
// ends and what it reports on the way. A test builds its machine on the clock that init() made,
// mostly through run(), calls start() or stop(), and lets the pulse driver move time on by 30
// seconds a pulse. Results are read from the current state, from restoreTimestamp() as the end
// time, from the driver's recorded signals and from the log. Driver, machine and clock are taken
// down in that order, the reverse of how they were built.
class tst_MachineDoNotDisturb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initialize();
    void startAndFinish();
    void endTime_data();
    void endTime();
    void startWhileOnKeepsEndTime();
    void stop();
    void restOfDayEndsAfterMidnight();
    void neverRestored();

private:
    // Initialised, enabled and driven, as the machine wiring leaves it.
    void run(const QDateTime &at = QDateTime());
    int state() const { return m_machine->currentStateId(); }
    QStringList messages() const { return m_log.newMessages(QStringLiteral("state.DoNotDisturbMachine")); }

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<MachineDoNotDisturb_> m_machine;
    std::unique_ptr<test::PulseDriver> m_driver;
    // messages() returns what was logged since the last mark(), so a test marks again right before
    // the step whose lines it compares.
    test::LogReader m_log;
};

void tst_MachineDoNotDisturb::initTestCase()
{
    // State changes are checked by their log text. A stricter level could keep those lines out of
    // the log, and messages() would come back short.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

void tst_MachineDoNotDisturb::init()
{
    // Only the clock is made here. The machine is left to each test, which may want another time
    // of day or a spy in place before initialize().
    m_clock = std::make_unique<test::ManualClock>();
    m_log.mark();
}

void tst_MachineDoNotDisturb::cleanup()
{
    m_driver.reset();
    m_machine.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_MachineDoNotDisturb::run(const QDateTime &at)
{
    // The default argument is an invalid QDateTime and leaves the clock at its own starting time.
    // A given time is set before the machine is built, so no part of the machine has seen an
    // earlier one.
    if (at.isValid())
        m_clock->set(at);
    m_machine = std::make_unique<MachineDoNotDisturb_>();
    m_machine->setEnabled(true);
    m_machine->initialize();
    // Attached last, so its record starts after the initialisation and holds just what the test
    // itself causes.
    m_driver = std::make_unique<test::PulseDriver>(m_machine.get());
}

void tst_MachineDoNotDisturb::initialize()
{
    m_machine = std::make_unique<MachineDoNotDisturb_>();
    // This test does not use run(), because the spy must be connected before initialize() to catch
    // the one update it sends.
    QSignalSpy updates(m_machine.get(), &MachineDoNotDisturb_::doNotDisturbUpdateTimestamp);
    m_log.mark();
    m_machine->initialize();
    QCOMPARE(m_machine->id(), int(HbStateMachineType::DO_NO_DISTURB));
    QCOMPARE(state(), int(StateMachineDoNotDisturbState::USAGE));
    QCOMPARE(m_machine->pulseInterval(), 30000);
    QVERIFY(!m_machine->isRestoreEnabled());
    QVERIFY(!m_machine->restoreTimestamp().isValid());
    QCOMPARE(updates.size(), 1);
    QCOMPARE(messages(), (QStringList{QStringLiteral("MachineDoNotDisturb::initialize ()"),
                                      QStringLiteral("Initializing do not disturb state machine.")}));
}

void tst_MachineDoNotDisturb::startAndFinish()
{
    run();
    const QDateTime started = m_clock->now();
    // Connected after run(), so the update from initialize() is not counted. Starting and the two
    // pulses within the mode give two, the pulse that ends it a third.
    QSignalSpy updates(m_machine.get(), &MachineDoNotDisturb_::doNotDisturbUpdateTimestamp);
    m_log.mark();
    m_machine->start(1);
    QCOMPARE(state(), int(StateMachineDoNotDisturbState::DO_NOT_DISTURB));
    QCOMPARE(m_machine->restoreTimestamp(), started.addSecs(60));
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::DND_START});
    QVERIFY(messages().contains(QStringLiteral("State change => USAGE to DO_NOT_DISTURB")));

    // Pulses at 30 s and at 60 s (the end time itself) keep the mode.
    m_driver->pulses(2);
    QCOMPARE(started.secsTo(m_clock->now()), 60);
    QCOMPARE(state(), int(StateMachineDoNotDisturbState::DO_NOT_DISTURB));
    QCOMPARE(updates.size(), 2);

    // The first pulse after the end time ends it.
    m_driver->pulse();
    QCOMPARE(state(), int(StateMachineDoNotDisturbState::USAGE));
    QVERIFY(!m_machine->restoreTimestamp().isValid());
    QCOMPARE(m_driver->signalIds(), (QList<int>{HbBreakSignal::DND_START, HbBreakSignal::DND_FINISH}));
    QCOMPARE(updates.size(), 3);
    QVERIFY(messages().contains(QStringLiteral("State change => DO_NOT_DISTURB to USAGE")));

    // Outside the mode the pulses do nothing.
    m_driver->pulses(10);
    QCOMPARE(updates.size(), 3);
    QCOMPARE(m_driver->signalIds().size(), 2);
}

void tst_MachineDoNotDisturb::endTime_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QDateTime>("expected");

    const QDateTime now(QDate(2025, 5, 6), QTime(9, 30, 12));
    // Zero or fewer minutes select the last millisecond of the current day instead of a length of
    // time.
    const QDateTime endOfDay(QDate(2025, 5, 6), QTime(23, 59, 59, 999));
    QTest::newRow("30 minutes") << 30 << now.addSecs(1800);
    QTest::newRow("2 hours") << 120 << now.addSecs(7200);
    QTest::newRow("rest of the day") << 0 << endOfDay;
    QTest::newRow("negative: rest of the day") << -5 << endOfDay;
    // 5256000 minutes are 3650 days of 1440 minutes, so this choice is an ordinary end time about
    // ten years ahead and not a special case.
    QTest::newRow("indefinitely") << 5256000 << now.addDays(3650);
}

void tst_MachineDoNotDisturb::endTime()
{
    QFETCH(int, minutes);
    QFETCH(QDateTime, expected);

    run(QDateTime(QDate(2025, 5, 6), QTime(9, 30, 12)));
    m_machine->start(minutes);
    QCOMPARE(m_machine->restoreTimestamp(), expected);
    QCOMPARE(state(), int(StateMachineDoNotDisturbState::DO_NOT_DISTURB));
}

void tst_MachineDoNotDisturb::startWhileOnKeepsEndTime()
{
    run();
    m_machine->start(30);
    const QDateTime end = m_machine->restoreTimestamp();
    // Four pulses put the clock 2 minutes on. If the next two calls counted, the end would move to
    // 122 minutes after the first start, or to the end of the day.
    m_driver->pulses(4);
    m_machine->start(120);
    m_machine->start(0);
    QCOMPARE(m_machine->restoreTimestamp(), end);
    QCOMPARE(m_driver->signalIds(), QList<int>{HbBreakSignal::DND_START});
    QCOMPARE(m_driver->states(), QList<int>{StateMachineDoNotDisturbState::DO_NOT_DISTURB});
}

void tst_MachineDoNotDisturb::stop()
{
    run();
    // Stopping outside the mode must stay silent: no finish signal without a start before it.
    m_machine->stop();
    QVERIFY(m_driver->signalIds().isEmpty());
    QVERIFY(m_driver->states().isEmpty());

    m_machine->start(60);
    m_driver->pulse();
    m_machine->stop();
    QCOMPARE(state(), int(StateMachineDoNotDisturbState::USAGE));
    QVERIFY(!m_machine->restoreTimestamp().isValid());
    QCOMPARE(m_driver->signalIds(), (QList<int>{HbBreakSignal::DND_START, HbBreakSignal::DND_FINISH}));
    m_machine->stop();
    QCOMPARE(m_driver->signalIds().size(), 2);

    // It can start again.
    m_machine->start(30);
    QCOMPARE(state(), int(StateMachineDoNotDisturbState::DO_NOT_DISTURB));
}

void tst_MachineDoNotDisturb::restOfDayEndsAfterMidnight()
{
    run(QDateTime(QDate(2025, 5, 6), QTime(23, 59)));
    m_machine->start(0);
    const QDateTime midnight(QDate(2025, 5, 7), QTime(0, 0));
    // The end is 23:59:59.999. The first pulse falls at 23:59:30 and keeps the mode, the second at
    // 00:00:00 is past the end and finishes it. The limit of 10 pulses makes a mode that never
    // ends fail the test instead of looping.
    QVERIFY(m_driver->pulseUntil([this] { return state() == StateMachineDoNotDisturbState::USAGE; }, 10) > 0);
    QCOMPARE(m_driver->signalIds(), (QList<int>{HbBreakSignal::DND_START, HbBreakSignal::DND_FINISH}));
    QVERIFY(m_clock->now() >= midnight);
    QVERIFY(m_clock->now() <= midnight.addSecs(30));
}

void tst_MachineDoNotDisturb::neverRestored()
{
    run();
    m_machine->start(120);
    const QByteArray saved = m_machine->serialize();
    // Still saved with the others.
    const QJsonObject object = QJsonDocument::fromJson(saved).object();
    // The format with milliseconds is needed for an exact comparison with the machine's own end
    // time.
    QCOMPARE(QDateTime::fromString(object.value(QStringLiteral("RestoreTimestamp")).toString(), Qt::ISODateWithMs),
             m_machine->restoreTimestamp());
    QCOMPARE(object.value(QStringLiteral("CurrentStateId")).toInt(), int(StateMachineDoNotDisturbState::DO_NOT_DISTURB));

    // A new launch starts outside the mode, whatever was saved.
    m_driver.reset();
    m_machine = std::make_unique<MachineDoNotDisturb_>();
    m_machine->setEnabled(true);
    m_machine->initialize();
    test::PulseDriver driver(m_machine.get());
    m_machine->deserialize(saved);
    // The saved end time is still two hours ahead here, so it is the restore that drops the mode,
    // not an expired time.
    QCOMPARE(state(), int(StateMachineDoNotDisturbState::USAGE));
    QVERIFY(!m_machine->restoreTimestamp().isValid());
    QCOMPARE(m_machine->pulseInterval(), 30000);
    QVERIFY(driver.signalIds().isEmpty());
}

QM_TEST_GUILESS_MAIN(tst_MachineDoNotDisturb)
#include "tst_MachineDoNotDisturb.moc"
