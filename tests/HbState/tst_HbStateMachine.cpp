// SPDX-License-Identifier: MIT
#include "HbState/HbAppliedSettings.h"
#include "HbState/HbStateMachine.h"
#include "HbState/HbStateMachineType.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/ProbeMachine.h"
#include "common/PulseDriver.h"
#include "common/TemporaryProfile.h"
#include "core/HbClock.h"
#include "core/HbLogger.h"

#include <QAbstractEventDispatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <limits>

#include <memory>

using test::ProbeMachine;

// Receives through the slot-text helpers.
class Receiver : public QObject
{
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void onSignal(int id) { calls.append(QStringLiteral("signal %1").arg(id)); }
    void onStateChanged() { calls.append(QStringLiteral("stateChanged")); }
    void onUpdated() { calls.append(QStringLiteral("updated")); }
};

class tst_HbStateMachine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Building and switching
    void construction();
    void firstStateIsCurrentWithoutEnter();
    void switchOrder();
    void refusedSwitch_data();
    void refusedSwitch();
    void transitionAddedLater();
    void switchBack();

    // Pulses, timers and activity
    void pulseOrder();
    void conditionsSeeEarlierActions();
    void timerExpiresOnExactPulse();
    void timerOperations();
    void disabledTimerKeepsTicks();
    void activityLastsOnePulse();
    void idleThreshold_data();
    void idleThreshold();
    void tickConversions_data();
    void tickConversions();
    void pulseInterval();
    void nonPositivePulseIntervalRefused_data();
    void nonPositivePulseIntervalRefused();
    void disabledMachineDoesNotPulse();
    void signalsThroughSlotTexts();

    // The shared pulse
    void machinesEnabledApartPulseTogether();
    void pulseOrderWithinTheWakeUp();
    void backOnThePhaseAfterFastPulses_data();
    void backOnThePhaseAfterFastPulses();
    void realPulsesShareTheWakeUp();

    // Saving and restoring one machine
    void serializedKeys();
    void roundTrip();
    void missingValues();
    void timersWithoutElementKeepValues();
    void damagedData_data();
    void damagedData();
    void storedPulseInterval_data();
    void storedPulseInterval();
    void restoredTimersClamped_data();
    void restoredTimersClamped();
    void timerArithmeticSaturates();
    void oldTimestampReadsAsLocalTime();
    void unknownStoredStateRestarts();
    void unknownStoredStateOfDisabledMachine();
    void storedIdDoesNotChangeTheMachine();
    void restoreDisabled();
    void appliedSettingsTravelWithTheTimers_data();
    void appliedSettingsTravelWithTheTimers();

private:
    std::unique_ptr<test::ManualClock> m_clock;
    test::LogReader m_log;

    QStringList messages() const { return m_log.newMessages(QStringLiteral("state.Machine")); }
    static QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }
};

namespace {

// Built and enabled on the test clock, with the handler calls of enabling cleared.
std::unique_ptr<ProbeMachine> runningMachine()
{
    auto machine = std::make_unique<ProbeMachine>();
    machine->initialize();
    machine->setEnabled(true);
    return machine;
}

} // namespace

void tst_HbStateMachine::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

void tst_HbStateMachine::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_log.mark();
}

void tst_HbStateMachine::cleanup()
{
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbStateMachine::construction()
{
    ProbeMachine machine(HbStateMachineType::RESTBREAK);
    QCOMPARE(machine.id(), int(HbStateMachineType::RESTBREAK));
    QCOMPARE(machine.currentStateId(), 0);
    QCOMPARE(machine.previousStateId(), 0);
    QVERIFY(!machine.isEnabled());
    QCOMPARE(machine.pulseInterval(), 1000);
    QVERIFY(machine.isRestoreEnabled());
    QCOMPARE(messages(), QStringList{QStringLiteral("RESTBREAK created.")});
    // Without states nothing can be switched to.
    machine.setEnabled(true);
    QCOMPARE(machine.switchTo(1), 0);
}

void tst_HbStateMachine::firstStateIsCurrentWithoutEnter()
{
    ProbeMachine machine;
    machine.addState(ProbeMachine::SECOND, {}, {}, {});
    QCOMPARE(machine.currentStateId(), int(ProbeMachine::SECOND));
    machine.addState(ProbeMachine::FIRST, {}, {}, {});
    QCOMPARE(machine.currentStateId(), int(ProbeMachine::SECOND));
    QVERIFY(machine.calls.isEmpty());
}

void tst_HbStateMachine::switchOrder()
{
    auto machine = runningMachine();
    connect(machine.get(), &HbStateMachine::stateChanged, this,
            [&machine] { machine->calls.append(QStringLiteral("stateChanged")); });
    m_log.mark();

    QCOMPARE(machine->switchTo(ProbeMachine::SECOND), int(ProbeMachine::SECOND));
    QCOMPARE(machine->calls, (QStringList{QStringLiteral("leave 1"), QStringLiteral("enter 2"),
                                          QStringLiteral("changed 1>2"), QStringLiteral("stateChanged")}));
    QCOMPARE(machine->currentStateId(), int(ProbeMachine::SECOND));
    QCOMPARE(machine->previousStateId(), int(ProbeMachine::FIRST));
    QCOMPARE(messages(), (QStringList{QStringLiteral("HbStateMachine::switchTo ()"),
                                      QStringLiteral("MICROPAUSE state change => 1 to 2")}));
}

void tst_HbStateMachine::refusedSwitch_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("selfTransition");

    QTest::newRow("disabled machine") << false << int(ProbeMachine::SECOND) << false;
    QTest::newRow("unknown state") << true << 42 << false;
    QTest::newRow("current state") << true << int(ProbeMachine::FIRST) << false;
    QTest::newRow("current state, self transition asked") << true << int(ProbeMachine::FIRST) << true;
    QTest::newRow("no transition") << true << int(ProbeMachine::THIRD) << false;
}

void tst_HbStateMachine::refusedSwitch()
{
    QFETCH(bool, enabled);
    QFETCH(int, target);
    QFETCH(bool, selfTransition);

    ProbeMachine machine;
    machine.initialize();
    machine.setEnabled(enabled);
    machine.setPreviousStateId(3);
    if (selfTransition)
        machine.addTransition(ProbeMachine::FIRST, ProbeMachine::FIRST);
    QSignalSpy changed(&machine, &HbStateMachine::stateChanged);
    m_log.mark();

    QCOMPARE(machine.switchTo(target), int(ProbeMachine::FIRST));
    QCOMPARE(machine.currentStateId(), int(ProbeMachine::FIRST));
    QCOMPARE(machine.previousStateId(), 3);
    QVERIFY(machine.calls.isEmpty());
    QCOMPARE(changed.size(), 0);
    QCOMPARE(messages(), QStringList{QStringLiteral("HbStateMachine::switchTo ()")});
}

void tst_HbStateMachine::transitionAddedLater()
{
    auto machine = runningMachine();
    QCOMPARE(machine->switchTo(ProbeMachine::THIRD), int(ProbeMachine::FIRST));
    machine->addTransition(ProbeMachine::FIRST, ProbeMachine::THIRD);
    machine->addTransition(ProbeMachine::FIRST, ProbeMachine::THIRD);
    QCOMPARE(machine->switchTo(ProbeMachine::THIRD), int(ProbeMachine::THIRD));
    QCOMPARE(machine->calls, (QStringList{QStringLiteral("leave 1"), QStringLiteral("enter 3"),
                                          QStringLiteral("changed 1>3")}));
}

void tst_HbStateMachine::switchBack()
{
    auto machine = runningMachine();
    machine->switchTo(ProbeMachine::SECOND);
    QCOMPARE(machine->switchBack(), int(ProbeMachine::FIRST));
    // The inner switch set it to SECOND; switchBack clears it afterwards.
    QCOMPARE(machine->previousStateId(), 0);
    machine->calls.clear();
    QCOMPARE(machine->switchBack(), int(ProbeMachine::FIRST));   // state 0 does not exist
    QVERIFY(machine->calls.isEmpty());
}

void tst_HbStateMachine::pulseOrder()
{
    auto machine = runningMachine();
    machine->setTimer(ProbeMachine::COUNTER, 0, 10, true);
    int ticksInPulse = -1;
    machine->addCondition([&] {
        machine->calls.append(QStringLiteral("condition %1").arg(machine->timerTicks(ProbeMachine::COUNTER)));
        return false;
    }, [] {});
    machine->addState(ProbeMachine::THIRD, {}, [&] { ticksInPulse = machine->timerTicks(ProbeMachine::COUNTER); }, {});
    connect(machine.get(), &HbStateMachine::updated, this, [&] { machine->calls.append(QStringLiteral("updated")); });
    test::PulseDriver driver(machine.get());

    QVERIFY(driver.pulse());
    QCOMPARE(machine->calls, (QStringList{QStringLiteral("condition 0"), QStringLiteral("pulse 1"),
                                          QStringLiteral("updated")}));
    // A pulse handler sees the timers with the current pulse counted.
    machine->addTransition(ProbeMachine::FIRST, ProbeMachine::THIRD);
    machine->switchTo(ProbeMachine::THIRD);
    driver.pulse();
    QCOMPARE(ticksInPulse, 2);
    QCOMPARE(driver.updatedCount(), 2);
}

void tst_HbStateMachine::conditionsSeeEarlierActions()
{
    auto machine = runningMachine();
    QStringList order;
    bool raised = false;
    machine->addCondition([&] { order.append(QStringLiteral("first?")); return !raised; },
                          [&] { order.append(QStringLiteral("first!")); raised = true; });
    machine->addCondition({}, [&] { order.append(QStringLiteral("skipped")); });
    machine->addCondition([&] { order.append(QStringLiteral("second?")); return raised; },
                          [&] { order.append(QStringLiteral("second!")); });
    machine->addCondition([] { return true; }, {});
    test::PulseDriver driver(machine.get());
    driver.pulse();
    QCOMPARE(order, (QStringList{QStringLiteral("first?"), QStringLiteral("first!"), QStringLiteral("second?"),
                                 QStringLiteral("second!")}));
}

void tst_HbStateMachine::timerExpiresOnExactPulse()
{
    const QDateTime start = m_clock->now();
    auto machine = runningMachine();
    // A new timer has timeout 0: it is expired from the start.
    QVERIFY(machine->isTimerExpired(ProbeMachine::COUNTER));
    machine->setTimer(ProbeMachine::COUNTER, 0, 5, true);
    test::PulseDriver driver(machine.get());
    QCOMPARE(driver.pulseUntil([&] { return machine->isTimerExpired(ProbeMachine::COUNTER); }, 100), 5);
    QCOMPARE(m_clock->now(), start.addSecs(5));
    QCOMPARE(machine->timerRemaining(ProbeMachine::COUNTER), 0);
    // Counting goes on past the timeout.
    driver.pulses(2);
    QCOMPARE(machine->timerTicks(ProbeMachine::COUNTER), 7);
    QCOMPARE(machine->timerRemaining(ProbeMachine::COUNTER), -2);
}

void tst_HbStateMachine::timerOperations()
{
    ProbeMachine machine;
    machine.initialize();
    machine.setTimer(ProbeMachine::SPARE, 4, 9, true);
    QCOMPARE(machine.timerTicks(ProbeMachine::SPARE), 4);
    QCOMPARE(machine.timerTimeout(ProbeMachine::SPARE), 9);
    QVERIFY(machine.isTimerEnabled(ProbeMachine::SPARE));
    machine.resetTimer(ProbeMachine::SPARE);
    QCOMPARE(machine.timerTicks(ProbeMachine::SPARE), 0);
    machine.setTimerTicks(ProbeMachine::SPARE, 3);
    machine.setTimerTimeout(ProbeMachine::SPARE, 2);
    machine.setTimerEnabled(ProbeMachine::SPARE, false);
    QVERIFY(machine.isTimerExpired(ProbeMachine::SPARE));
    QVERIFY(!machine.isTimerEnabled(ProbeMachine::SPARE));
    // Adding it again changes nothing.
    machine.addTimer(ProbeMachine::SPARE);
    QCOMPARE(machine.timerTicks(ProbeMachine::SPARE), 3);

    // An unknown id does nothing and reads as 0 or false.
    machine.setTimer(9, 1, 2, true);
    QCOMPARE(machine.timerTicks(9), 0);
    QCOMPARE(machine.timerTimeout(9), 0);
    QCOMPARE(machine.timerRemaining(9), 0);
    QVERIFY(!machine.isTimerEnabled(9));
    QVERIFY(!machine.isTimerExpired(9));
}

void tst_HbStateMachine::disabledTimerKeepsTicks()
{
    auto machine = runningMachine();
    machine->setTimer(ProbeMachine::COUNTER, 3, 5, false);
    test::PulseDriver driver(machine.get());
    driver.pulses(4);
    QCOMPARE(machine->timerTicks(ProbeMachine::COUNTER), 3);
    machine->setTimerEnabled(ProbeMachine::COUNTER, true);
    driver.pulse();
    QCOMPARE(machine->timerTicks(ProbeMachine::COUNTER), 4);
}

void tst_HbStateMachine::activityLastsOnePulse()
{
    auto machine = runningMachine();
    QList<bool> seen;
    machine->addState(ProbeMachine::FIRST, {}, [&] { seen.append(machine->hasActivity()); }, {});
    test::PulseDriver driver(machine.get());
    driver.pulse(true);
    driver.pulse();
    driver.activity(test::PulseDriver::mouseEvent(3, 4));
    driver.pulse();
    QCOMPARE(seen, (QList<bool>{true, false, true}));
    QVERIFY(!machine->hasActivity());

    // A pulse of a disabled machine still ends the period.
    machine->setEnabled(false);
    driver.activity();
    machine->onPulse();
    QVERIFY(!machine->hasActivity());
}

void tst_HbStateMachine::idleThreshold_data()
{
    QTest::addColumn<int>("threshold");
    QTest::addColumn<QList<int>>("trueOnCalls");   // 1-based, among the first 65 calls

    QTest::newRow("30") << 30 << QList<int>{30, 60};
    QTest::newRow("2") << 2 << QList<int>{2, 4, 6};
    QTest::newRow("1: every call") << 1 << QList<int>{1, 2, 3};
    QTest::newRow("0: every call") << 0 << QList<int>{1, 2, 3};
    QTest::newRow("negative: every call") << -3 << QList<int>{1, 2, 3};
}

void tst_HbStateMachine::idleThreshold()
{
    QFETCH(int, threshold);
    QFETCH(QList<int>, trueOnCalls);

    ProbeMachine machine;
    machine.setIdleThreshold(threshold);
    QList<int> reached;
    for (int call = 1; call <= 65 && reached.size() < trueOnCalls.size(); ++call) {
        if (machine.idleThresholdReached())
            reached.append(call);
    }
    QCOMPARE(reached, trueOnCalls);

    // Activity starts the count again.
    if (threshold > 1) {
        for (int i = 0; i < threshold - 1; ++i)
            QVERIFY(!machine.idleThresholdReached());
        machine.onActivity(test::PulseDriver::keyboardEvent());
        for (int i = 0; i < threshold - 1; ++i)
            QVERIFY(!machine.idleThresholdReached());
        QVERIFY(machine.idleThresholdReached());
    }
}

void tst_HbStateMachine::tickConversions_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("ticksBack");     // ticks converted back to seconds

    QTest::newRow("1000 ms") << 1000 << 15 << 15 << 15;
    QTest::newRow("40 ms") << 40 << 15 << 375 << 15;
    QTest::newRow("40 ms, 2 s") << 40 << 2 << 50 << 2;
    QTest::newRow("250 ms") << 250 << 3 << 12 << 3;
    // Slower than a pulse a second: scaled, never a division by zero.
    QTest::newRow("30000 ms") << 30000 << 90 << 3 << 90;
}

void tst_HbStateMachine::tickConversions()
{
    QFETCH(int, interval);
    QFETCH(int, seconds);
    QFETCH(int, ticks);
    QFETCH(int, ticksBack);

    auto machine = runningMachine();
    machine->setPulseInterval(interval);
    QCOMPARE(machine->secondsToTicks(seconds), ticks);
    QCOMPARE(machine->ticksToSeconds(ticks), ticksBack);
    machine->setTimer(ProbeMachine::COUNTER, ticks, 2 * ticks, true);
    QCOMPARE(machine->timerTicksSeconds(ProbeMachine::COUNTER), ticksBack);
    QCOMPARE(machine->timerRemainingSeconds(ProbeMachine::COUNTER), ticksBack);
}

void tst_HbStateMachine::pulseInterval()
{
    auto machine = runningMachine();
    test::PulseDriver driver(machine.get());
    m_clock->advance(600);
    QCOMPARE(driver.nextPulseIn(), 400);
    machine->setPulseInterval(1000);                 // same value: the timer runs on
    QCOMPARE(driver.nextPulseIn(), 400);
    machine->setPulseInterval(40);                   // new value: counts from now
    QCOMPARE(driver.nextPulseIn(), 40);
    QCOMPARE(driver.runSeconds(1), 25);

    // A disabled machine takes the interval and pulses at it once enabled.
    machine->setEnabled(false);
    machine->setPulseInterval(500);
    QCOMPARE(driver.nextPulseIn(), -1);
    machine->setEnabled(true);
    QCOMPARE(driver.nextPulseIn(), 400);   // on the shared phase: 1600 ms since it began
}

void tst_HbStateMachine::nonPositivePulseIntervalRefused_data()
{
    QTest::addColumn<int>("interval");
    QTest::newRow("0") << 0;
    QTest::newRow("negative") << -40;
}

void tst_HbStateMachine::nonPositivePulseIntervalRefused()
{
    QFETCH(int, interval);

    auto machine = runningMachine();
    machine->setPulseInterval(40);
    m_log.mark();
    machine->setPulseInterval(interval);
    QCOMPARE(machine->pulseInterval(), 40);
    QCOMPARE(messages(), QStringList{QStringLiteral("MICROPAUSE pulse interval %1 refused => kept 40").arg(interval)});
    test::PulseDriver driver(machine.get());
    QCOMPARE(driver.runSeconds(1), 25);
}

void tst_HbStateMachine::disabledMachineDoesNotPulse()
{
    ProbeMachine machine;
    machine.initialize();
    test::PulseDriver driver(&machine);
    QVERIFY(!driver.pulse());
    QCOMPARE(driver.runSeconds(10), 0);
    QCOMPARE(driver.updatedCount(), 0);

    machine.setEnabled(true);
    machine.switchTo(ProbeMachine::SECOND);
    m_log.mark();
    machine.setEnabled(false);
    QCOMPARE(messages(), QStringList{QStringLiteral("MICROPAUSE Status Change => Disabled.")});
    machine.setEnabled(false);   // no change, no line
    QCOMPARE(messages().size(), 1);
    QCOMPARE(driver.runSeconds(5), 0);
    QCOMPARE(machine.currentStateId(), int(ProbeMachine::SECOND));
    machine.setEnabled(true);
    QCOMPARE(driver.runSeconds(3), 3);
    QCOMPARE(machine.calls.count(QStringLiteral("pulse 2")), 3);
}

void tst_HbStateMachine::signalsThroughSlotTexts()
{
    auto machine = runningMachine();
    Receiver receiver;
    QVERIFY(HbStateMachine::connectSignal(machine.get(), &receiver, SLOT(onSignal(int))));
    QVERIFY(HbStateMachine::connectStateChanged(machine.get(), &receiver, SLOT(onStateChanged())));
    QVERIFY(HbStateMachine::connectUpdated(machine.get(), &receiver, SLOT(onUpdated())));
    machine->emitSignal(4);
    machine->switchTo(ProbeMachine::SECOND);
    test::PulseDriver(machine.get()).pulse();
    QCOMPARE(receiver.calls, (QStringList{QStringLiteral("signal 4"), QStringLiteral("stateChanged"),
                                          QStringLiteral("updated")}));
}

void tst_HbStateMachine::serializedKeys()
{
    auto machine = runningMachine();
    machine->switchTo(ProbeMachine::SECOND);
    machine->setPulseInterval(40);
    machine->setDay(QDate(2025, 5, 1));
    machine->setTimer(ProbeMachine::SPARE, 3, 8, true);
    machine->addSerializedProperties({QStringLiteral("NoSuchProperty")});

    const QJsonObject json = object(machine->serialize());
    QCOMPARE(json.keys(), (QStringList{QStringLiteral("CurrentStateId"), QStringLiteral("Day"),
                                       QStringLiteral("Enabled"), QStringLiteral("Flag"), QStringLiteral("Id"),
                                       QStringLiteral("NoSuchProperty"), QStringLiteral("PulseInterval"),
                                       QStringLiteral("Stamp"), QStringLiteral("Timers"),
                                       QStringLiteral("Timestamp")}));
    // With the UTC offset in force: a clock or zone change later is not taken for time away.
    const QString timestamp = json.value(QStringLiteral("Timestamp")).toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^2025-05-06T\\d\\d:30:12\\.000(Z|[+-]\\d\\d:\\d\\d)$")).match(timestamp).hasMatch(),
             qPrintable(timestamp));
    QCOMPARE(QDateTime::fromString(timestamp, Qt::ISODateWithMs), m_clock->now());
    QCOMPARE(json.value(QStringLiteral("Id")), QJsonValue(3));
    QCOMPARE(json.value(QStringLiteral("CurrentStateId")), QJsonValue(2));
    QCOMPARE(json.value(QStringLiteral("Enabled")), QJsonValue(true));
    QCOMPARE(json.value(QStringLiteral("PulseInterval")), QJsonValue(40));
    QCOMPARE(json.value(QStringLiteral("Flag")), QJsonValue(false));
    QCOMPARE(json.value(QStringLiteral("Day")), QJsonValue(QStringLiteral("2025-05-01")));
    QVERIFY(json.value(QStringLiteral("Stamp")).isNull());          // unset date-time
    QVERIFY(json.value(QStringLiteral("NoSuchProperty")).isNull());
    const QJsonArray timers = json.value(QStringLiteral("Timers")).toArray();
    QCOMPARE(timers.size(), 2);
    QCOMPARE(timers.at(0).toObject(), (QJsonObject{{QStringLiteral("Id"), 1}, {QStringLiteral("Enabled"), false},
                                                   {QStringLiteral("Ticks"), 0}, {QStringLiteral("Timeout"), 0}}));
    QCOMPARE(timers.at(1).toObject(), (QJsonObject{{QStringLiteral("Id"), 2}, {QStringLiteral("Enabled"), true},
                                                   {QStringLiteral("Ticks"), 3}, {QStringLiteral("Timeout"), 8}}));

    // A set date-time is stored as ISO text with milliseconds and its offset.
    const QDateTime stamp(QDate(2025, 5, 6), QTime(10, 0, 1, 250));
    machine->setStamp(stamp);
    const QString stored = object(machine->serialize()).value(QStringLiteral("Stamp")).toString();
    QCOMPARE(stored, stamp.toOffsetFromUtc(stamp.offsetFromUtc()).toString(Qt::ISODateWithMs));
    QVERIFY(stored.endsWith(QLatin1Char('Z')) || stored.at(stored.size() - 6) == QLatin1Char('+')
            || stored.at(stored.size() - 6) == QLatin1Char('-'));
}

void tst_HbStateMachine::roundTrip()
{
    auto saved = runningMachine();
    saved->switchTo(ProbeMachine::SECOND);
    saved->setPulseInterval(40);
    saved->setFlag(true);
    saved->setStamp(QDateTime(QDate(2025, 5, 6), QTime(8, 15, 0, 5)));
    saved->setDay(QDate(2025, 5, 2));
    saved->setTimer(ProbeMachine::COUNTER, 12, 30, true);
    saved->setTimer(ProbeMachine::SPARE, 4, 7, false);
    const QDateTime savedAt = m_clock->now();
    const QByteArray data = saved->serialize();

    m_clock->advance(5000);
    ProbeMachine restored;
    restored.initialize();
    QSignalSpy changed(&restored, &HbStateMachine::stateChanged);
    m_log.mark();
    restored.deserialize(data);

    QCOMPARE(restored.currentStateId(), int(ProbeMachine::SECOND));
    QCOMPARE(restored.previousStateId(), 0);                     // not saved
    QVERIFY(restored.isEnabled());
    QCOMPARE(restored.pulseInterval(), 1000);   // its own, not the stored one
    QVERIFY(restored.flag());
    QCOMPARE(restored.stamp(), saved->stamp());
    QCOMPARE(restored.day(), QDate(2025, 5, 2));
    QCOMPARE(restored.timerTicks(ProbeMachine::COUNTER), 12);
    QCOMPARE(restored.timerTimeout(ProbeMachine::COUNTER), 30);
    QVERIFY(restored.isTimerEnabled(ProbeMachine::COUNTER));
    QCOMPARE(restored.timerTicks(ProbeMachine::SPARE), 4);
    QCOMPARE(restored.timerTimeout(ProbeMachine::SPARE), 7);
    QVERIFY(!restored.isTimerEnabled(ProbeMachine::SPARE));
    // The state is set without any handler; only the restore hook ran.
    QCOMPARE(restored.calls, QStringList{QStringLiteral("restored")});
    QCOMPARE(changed.size(), 0);
    QCOMPARE(restored.savedAt, savedAt);
    QVERIFY(messages().contains(QStringLiteral("MICROPAUSE deserialized => 2025-05-06T09:30:12")));

    // It runs again at its own pulse, in the restored state.
    test::PulseDriver driver(&restored);
    QCOMPARE(driver.nextPulseIn(), 1000);
    driver.pulse();
    QCOMPARE(restored.calls.last(), QStringLiteral("pulse 2"));
    QCOMPARE(restored.timerTicks(ProbeMachine::COUNTER), 13);
}

void tst_HbStateMachine::missingValues()
{
    auto machine = runningMachine();
    machine->setFlag(true);
    machine->setDay(QDate(2025, 1, 1));
    machine->setStamp(m_clock->now());
    machine->setTimer(ProbeMachine::COUNTER, 5, 5, true);
    // Keys without a property, values of the wrong kind and timer elements without values.
    machine->deserialize(R"({"CurrentStateId": 1, "Enabled": true, "PulseInterval": 1000, "Stamp": "not a time",
                             "Day": 7, "NoSuchProperty": 3,
                             "Timers": [{"Id": 1}, {"Id": 99, "Ticks": 4}, "damaged"]})");
    QVERIFY(!machine->flag());                 // missing: the type's default
    QVERIFY(!machine->stamp().isValid());
    QVERIFY(!machine->day().isValid());
    QVERIFY(!machine->property("NoSuchProperty").isValid());
    QCOMPARE(machine->timerTicks(ProbeMachine::COUNTER), 0);
    QCOMPARE(machine->timerTimeout(ProbeMachine::COUNTER), 0);
    QVERIFY(!machine->isTimerEnabled(ProbeMachine::COUNTER));
    // Without "Timestamp" the save time is unknown.
    QVERIFY(!machine->savedAt.isValid());
    QCOMPARE(machine->calls.last(), QStringLiteral("restored"));
}

void tst_HbStateMachine::timersWithoutElementKeepValues()
{
    auto machine = runningMachine();
    machine->setTimer(ProbeMachine::SPARE, 6, 9, true);
    machine->deserialize(R"({"CurrentStateId": 1, "Enabled": true, "PulseInterval": 1000,
                             "Timers": [{"Id": 1, "Enabled": true, "Ticks": 2, "Timeout": 3}]})");
    QCOMPARE(machine->timerTicks(ProbeMachine::COUNTER), 2);
    QCOMPARE(machine->timerTicks(ProbeMachine::SPARE), 6);
    QCOMPARE(machine->timerTimeout(ProbeMachine::SPARE), 9);
    QVERIFY(machine->isTimerEnabled(ProbeMachine::SPARE));
}

void tst_HbStateMachine::damagedData_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("cause");

    // The cause is Qt's parser message, or ours when the text parses.
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("cut short") << QByteArray(R"({"CurrentStateId": 3, "Ena)") << QString();
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe", 3) << QString();
    QTest::newRow("array") << QByteArray("[1, 2]") << QStringLiteral("not an object");
}

void tst_HbStateMachine::damagedData()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, cause);

    auto machine = runningMachine();
    machine->switchTo(ProbeMachine::SECOND);
    machine->setPulseInterval(40);
    machine->setFlag(true);
    machine->setTimer(ProbeMachine::COUNTER, 3, 4, true);
    machine->calls.clear();
    m_log.mark();

    machine->deserialize(data);
    // Nothing applied: the machine runs on as it was.
    QCOMPARE(machine->currentStateId(), int(ProbeMachine::SECOND));
    QVERIFY(machine->isEnabled());
    QCOMPARE(machine->pulseInterval(), 40);
    QVERIFY(machine->flag());
    QCOMPARE(machine->timerTicks(ProbeMachine::COUNTER), 3);
    QVERIFY(machine->calls.isEmpty());
    const QStringList lines = messages();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first(), QStringLiteral("HbStateMachine::deserialize ()"));
    const QString warning = QStringLiteral("MICROPAUSE stored data is damaged => ignored (");
    if (cause.isEmpty())
        QVERIFY2(lines.last().startsWith(warning) && lines.last().size() > warning.size() + 1, qPrintable(lines.last()));
    else
        QCOMPARE(lines.last(), warning + cause + QLatin1Char(')'));
}

void tst_HbStateMachine::storedPulseInterval_data()
{
    QTest::addColumn<QByteArray>("pulseInterval");   // the stored member, or nothing
    QTest::addColumn<int>("expected");

    // The machine's own interval stays whatever was stored.
    QTest::newRow("missing") << QByteArray() << 40;
    QTest::newRow("zero") << QByteArray(R"(, "PulseInterval": 0)") << 40;
    QTest::newRow("negative") << QByteArray(R"(, "PulseInterval": -1000)") << 40;
    QTest::newRow("text") << QByteArray(R"(, "PulseInterval": "fast")") << 40;
    QTest::newRow("1 ms") << QByteArray(R"(, "PulseInterval": 1)") << 40;
    QTest::newRow("1000") << QByteArray(R"(, "PulseInterval": 1000)") << 40;
}

void tst_HbStateMachine::storedPulseInterval()
{
    QFETCH(QByteArray, pulseInterval);
    QFETCH(int, expected);

    auto machine = runningMachine();
    machine->setPulseInterval(40);
    machine->deserialize(R"({"CurrentStateId": 1, "Enabled": true)" + pulseInterval + "}");
    QCOMPARE(machine->pulseInterval(), expected);
    QCOMPARE(machine->secondsToTicks(1), 1000 / expected);
    test::PulseDriver driver(machine.get());
    QCOMPARE(driver.nextPulseIn(), expected);
}

void tst_HbStateMachine::restoredTimersClamped_data()
{
    QTest::addColumn<QByteArray>("ticks");
    QTest::addColumn<QByteArray>("timeout");
    QTest::addColumn<int>("expectedTicks");
    QTest::addColumn<int>("expectedTimeout");

    QTest::newRow("in range") << QByteArray("12") << QByteArray("30") << 12 << 30;
    QTest::newRow("int limits") << QByteArray("-2147483648") << QByteArray("2147483647") << 0 << (1 << 30);
    QTest::newRow("beyond int") << QByteArray("1e300") << QByteArray("-1e300") << (1 << 30) << 0;
    QTest::newRow("ticks at the top") << QByteArray("2147483647") << QByteArray("5") << (1 << 30) << 5;
}

void tst_HbStateMachine::restoredTimersClamped()
{
    QFETCH(QByteArray, ticks);
    QFETCH(QByteArray, timeout);
    QFETCH(int, expectedTicks);
    QFETCH(int, expectedTimeout);

    auto machine = runningMachine();
    machine->deserialize(R"({"CurrentStateId": 1, "Enabled": true, "Timers": [{"Id": 1, "Enabled": true, "Ticks": )"
                         + ticks + R"(, "Timeout": )" + timeout + "}]}");
    QCOMPARE(machine->timerTicks(ProbeMachine::COUNTER), expectedTicks);
    QCOMPARE(machine->timerTimeout(ProbeMachine::COUNTER), expectedTimeout);
    test::PulseDriver driver(machine.get());
    driver.pulses(3);
    QCOMPARE(machine->timerTicks(ProbeMachine::COUNTER), expectedTicks + 3);
    QCOMPARE(machine->timerRemaining(ProbeMachine::COUNTER), expectedTimeout - expectedTicks - 3);
}

void tst_HbStateMachine::timerArithmeticSaturates()
{
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    auto machine = runningMachine();
    test::PulseDriver driver(machine.get());
    machine->setTimer(ProbeMachine::COUNTER, most - 1, 0, true);
    driver.pulses(3);
    QCOMPARE(machine->timerTicks(ProbeMachine::COUNTER), most);
    QVERIFY(machine->isTimerExpired(ProbeMachine::COUNTER));
    QCOMPARE(machine->timerRemaining(ProbeMachine::COUNTER), -most);
    machine->setTimer(ProbeMachine::COUNTER, least, most, false);
    QCOMPARE(machine->timerRemaining(ProbeMachine::COUNTER), most);
    machine->setTimer(ProbeMachine::COUNTER, most, least, false);
    QCOMPARE(machine->timerRemaining(ProbeMachine::COUNTER), least);
}

void tst_HbStateMachine::oldTimestampReadsAsLocalTime()
{
    // Saves without an offset are local time; those with one name their moment exactly.
    auto machine = runningMachine();
    machine->deserialize(R"({"Timestamp": "2025-05-06T09:00:00.000", "CurrentStateId": 1, "Enabled": true})");
    QCOMPARE(machine->savedAt, QDateTime(QDate(2025, 5, 6), QTime(9, 0)));
    machine->deserialize(R"({"Timestamp": "2025-05-06T09:00:00.000+05:00", "CurrentStateId": 1, "Enabled": true,
                             "Stamp": "2025-05-06T10:00:00.000-02:00"})");
    QCOMPARE(machine->savedAt, QDateTime(QDate(2025, 5, 6), QTime(4, 0), Qt::UTC));
    QCOMPARE(machine->savedAt.timeSpec(), Qt::LocalTime);
    QCOMPARE(machine->stamp(), QDateTime(QDate(2025, 5, 6), QTime(12, 0), Qt::UTC));
    QCOMPARE(machine->stamp().timeSpec(), Qt::LocalTime);
}

void tst_HbStateMachine::unknownStoredStateRestarts()
{
    auto machine = runningMachine();
    machine->switchTo(ProbeMachine::SECOND);
    machine->calls.clear();
    QSignalSpy changed(machine.get(), &HbStateMachine::stateChanged);
    m_log.mark();

    machine->deserialize(R"({"Timestamp": "2025-05-06T09:00:00.000", "CurrentStateId": 42, "Enabled": true,
                             "PulseInterval": 1000})");
    QCOMPARE(machine->currentStateId(), int(ProbeMachine::FIRST));
    // State 42 has no leave handler; the first state is entered as after any switch.
    QCOMPARE(machine->calls, (QStringList{QStringLiteral("restart"), QStringLiteral("enter 1"),
                                          QStringLiteral("changed 42>1"), QStringLiteral("restored")}));
    QCOMPARE(changed.size(), 1);
    QVERIFY(messages().contains(QStringLiteral("MICROPAUSE restored state 42 is unknown => restart")));
    test::PulseDriver driver(machine.get());
    driver.pulse();
    QCOMPARE(machine->calls.last(), QStringLiteral("pulse 1"));
}

void tst_HbStateMachine::unknownStoredStateOfDisabledMachine()
{
    auto machine = runningMachine();
    machine->switchTo(ProbeMachine::SECOND);
    machine->calls.clear();
    machine->deserialize(R"({"CurrentStateId": 0, "Enabled": false, "PulseInterval": 1000})");
    // The switch is refused while disabled, so the machine is put back to its first state.
    QCOMPARE(machine->currentStateId(), int(ProbeMachine::FIRST));
    QCOMPARE(machine->calls, (QStringList{QStringLiteral("restart"), QStringLiteral("restored")}));
    machine->setEnabled(true);
    test::PulseDriver(machine.get()).pulse();
    QCOMPARE(machine->calls.last(), QStringLiteral("pulse 1"));
}

void tst_HbStateMachine::storedIdDoesNotChangeTheMachine()
{
    auto machine = runningMachine();
    machine->deserialize(R"({"Id": 6, "CurrentStateId": 1, "Enabled": true, "PulseInterval": 1000})");
    QCOMPARE(machine->id(), int(HbStateMachineType::MICROPAUSE));
    machine->deserialize(R"({"CurrentStateId": 1, "Enabled": true, "PulseInterval": 1000})");
    QCOMPARE(machine->id(), int(HbStateMachineType::MICROPAUSE));
}

void tst_HbStateMachine::restoreDisabled()
{
    auto machine = runningMachine();
    machine->setRestoreEnabled(false);
    machine->setTimer(ProbeMachine::COUNTER, 1, 2, true);
    const QByteArray other = R"({"CurrentStateId": 2, "Enabled": false, "PulseInterval": 40,
                                 "Timers": [{"Id": 1, "Enabled": false, "Ticks": 9, "Timeout": 9}]})";
    machine->deserialize(other);
    QCOMPARE(machine->currentStateId(), int(ProbeMachine::FIRST));
    QVERIFY(machine->isEnabled());
    QCOMPARE(machine->pulseInterval(), 1000);
    QCOMPARE(machine->timerTicks(ProbeMachine::COUNTER), 1);
    QVERIFY(machine->calls.isEmpty());   // not even the restore hook
}

namespace {
// Every pulse of the machines, as "name at msecs since start".
class PulseLog : public QObject
{
public:
    explicit PulseLog(qint64 start)
        : m_start(start)
    {
    }
    void watch(HbStateMachine *machine, const QString &name)
    {
        connect(machine, &HbStateMachine::updated, this, [this, name] {
            lines.append(QStringLiteral("%1 at %2").arg(name).arg(HbClock::currentMSecsSinceEpoch() - m_start));
        });
    }
    QStringList lines;

private:
    const qint64 m_start;
};
} // namespace

void tst_HbStateMachine::machinesEnabledApartPulseTogether()
{
    const qint64 start = m_clock->now().toMSecsSinceEpoch();
    PulseLog log(start);
    ProbeMachine first;
    ProbeMachine second(HbStateMachineType::RESTBREAK);
    ProbeMachine third(HbStateMachineType::DAILYLIMIT);
    for (ProbeMachine *machine : {&first, &second, &third})
        machine->initialize();
    log.watch(&first, QStringLiteral("first"));
    log.watch(&second, QStringLiteral("second"));
    log.watch(&third, QStringLiteral("third"));

    first.setEnabled(true);
    m_clock->advance(1300);
    second.setEnabled(true);
    QCOMPARE(second.nextPulseIn(), 700);
    m_clock->advance(1450);
    // Off and on again, or enabled later: on the same instants, in construction order.
    first.setEnabled(false);
    m_clock->advance(100);
    third.setEnabled(true);
    first.setEnabled(true);
    QCOMPARE(first.nextPulseIn(), 150);
    QCOMPARE(third.nextPulseIn(), 150);
    m_clock->advance(1150);
    QCOMPARE(log.lines, (QStringList{QStringLiteral("first at 1000"), QStringLiteral("first at 2000"),
                                     QStringLiteral("second at 2000"), QStringLiteral("first at 3000"),
                                     QStringLiteral("second at 3000"), QStringLiteral("third at 3000"),
                                     QStringLiteral("first at 4000"), QStringLiteral("second at 4000"),
                                     QStringLiteral("third at 4000")}));
}

void tst_HbStateMachine::pulseOrderWithinTheWakeUp()
{
    // Construction order, until registration puts a machine after the others.
    PulseLog log(m_clock->now().toMSecsSinceEpoch());
    ProbeMachine first;
    ProbeMachine second(HbStateMachineType::RESTBREAK);
    for (ProbeMachine *machine : {&first, &second}) {
        machine->initialize();
        log.watch(machine, machine == &first ? QStringLiteral("first") : QStringLiteral("second"));
    }
    second.setEnabled(true);
    first.setEnabled(true);
    m_clock->advance(1000);
    first.renewPulseOrder();
    m_clock->advance(1000);
    // A machine that leaves and joins again keeps its place.
    second.setPulseInterval(40);
    second.setPulseInterval(1000);
    m_clock->advance(1000);
    QCOMPARE(log.lines, (QStringList{QStringLiteral("first at 1000"), QStringLiteral("second at 1000"),
                                     QStringLiteral("second at 2000"), QStringLiteral("first at 2000"),
                                     QStringLiteral("second at 3000"), QStringLiteral("first at 3000")}));
}

void tst_HbStateMachine::backOnThePhaseAfterFastPulses_data()
{
    QTest::addColumn<bool>("alone");
    QTest::newRow("beside another machine") << false;
    QTest::newRow("alone on its interval") << true;
}

void tst_HbStateMachine::backOnThePhaseAfterFastPulses()
{
    // A warning pulses at 40 ms; back at 1000 ms, the machine pulses on the whole seconds
    // again, not a second after the warning ended.
    QFETCH(bool, alone);
    PulseLog log(m_clock->now().toMSecsSinceEpoch());
    ProbeMachine steady;
    ProbeMachine warned(HbStateMachineType::RESTBREAK);
    steady.initialize();
    warned.initialize();
    log.watch(&warned, QStringLiteral("warned"));
    steady.setEnabled(true);
    if (alone)
        steady.setEnabled(false);
    warned.setEnabled(true);
    m_clock->advance(1300);
    warned.setPulseInterval(40);
    QCOMPARE(warned.nextPulseIn(), 20);   // 40 ms steps from the same origin
    int fast = 0;
    connect(&warned, &HbStateMachine::updated, this, [&] {
        if (warned.pulseInterval() == 40 && ++fast == 10)
            warned.setPulseInterval(1000);   // from its own pulse, as a machine does
    });
    m_clock->advance(2000);
    QCOMPARE(fast, 10);
    QStringList expected{QStringLiteral("warned at 1000")};
    for (int at = 1320; at <= 1680; at += 40)
        expected.append(QStringLiteral("warned at %1").arg(at));
    expected << QStringLiteral("warned at 2000") << QStringLiteral("warned at 3000");
    QCOMPARE(log.lines, expected);
    if (!alone)
        QCOMPARE(warned.nextPulseIn(), steady.nextPulseIn());
}

void tst_HbStateMachine::realPulsesShareTheWakeUp()
{
    // On real timers: machines enabled apart pulse between the same two sleeps of the event loop.
    m_clock.reset();
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    QVERIFY(dispatcher);
    int sleeps = 0;
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [&sleeps] { ++sleeps; });
    ProbeMachine first;
    ProbeMachine second(HbStateMachineType::RESTBREAK);
    QList<int> firstAt;
    QList<int> secondAt;
    first.initialize();
    second.initialize();
    first.setPulseInterval(40);
    second.setPulseInterval(40);
    connect(&first, &HbStateMachine::updated, this, [&] { firstAt.append(sleeps); });
    connect(&second, &HbStateMachine::updated, this, [&] { secondAt.append(sleeps); });
    first.setEnabled(true);
    QTest::qWait(25);
    second.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(secondAt.size() >= 5, 5000);
    first.setEnabled(false);
    second.setEnabled(false);
    // Every pulse of the second came with one of the first, in the same wake-up.
    for (const int at : std::as_const(secondAt))
        QVERIFY2(firstAt.contains(at), qPrintable(QStringLiteral("%1 not in first's").arg(at)));
    m_clock = std::make_unique<test::ManualClock>();
}

void tst_HbStateMachine::appliedSettingsTravelWithTheTimers_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QList<int>>("restored");

    QTest::newRow("saved with the timers") << QByteArray(R"({"AppliedSettings": [3300, 300]})") << QList<int>{3300, 300};
    // Saved before the record existed: unknown, not the record of this run.
    QTest::newRow("absent") << QByteArray(R"({"CurrentStateId": 1})") << QList<int>{};
    QTest::newRow("not numbers") << QByteArray(R"({"AppliedSettings": ["3300", null]})") << QList<int>{};
    QTest::newRow("fractions") << QByteArray(R"({"AppliedSettings": [3300.5]})") << QList<int>{};
    QTest::newRow("beyond int") << QByteArray(R"({"AppliedSettings": [1e300]})") << QList<int>{};
    QTest::newRow("too many") << QByteArray(R"({"AppliedSettings": [1, 2, 3, 4, 5, 6, 7, 8, 9]})") << QList<int>{};
    QTest::newRow("not an array") << QByteArray(R"({"AppliedSettings": 3300})") << QList<int>{};
}

void tst_HbStateMachine::appliedSettingsTravelWithTheTimers()
{
    QFETCH(QByteArray, stored);
    QFETCH(QList<int>, restored);

    auto machine = runningMachine();
    HbAppliedSettings::set(machine.get(), {2400, 300});
    const QJsonObject saved = object(machine->serialize());
    QCOMPARE(saved.value(QStringLiteral("AppliedSettings")), QJsonValue(QJsonArray{2400, 300}));

    machine->deserialize(stored);
    QCOMPARE(HbAppliedSettings::of(machine.get()), restored);
    // An unknown record is left out, not saved as empty.
    QCOMPARE(object(machine->serialize()).contains(QStringLiteral("AppliedSettings")), !restored.isEmpty());
}

QM_TEST_GUILESS_MAIN(tst_HbStateMachine)
#include "tst_HbStateMachine.moc"
