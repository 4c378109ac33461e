// SPDX-License-Identifier: MIT
#include "HbState/HbStateMachineManager.h"
#include "HbState/HbStateMachineType.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/ProbeMachine.h"
#include "common/PulseDriver.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

using test::ProbeMachine;

// Runs the machine manager through registering machines, writing them out as a JSON array and
// applying such an array back to them. The manager is reached through instance() and shared by the
// tests, while each test builds its own probe machines as locals, so every test starts by
// registering and relies on destroyed machines dropping out of the manager. A fresh manual clock
// and a new log mark are set before each test. Results are checked on three sides: the ids in the
// JSON, the state and recorded calls of the probes, and the lines the manager logged since the
// last mark.
class tst_HbStateMachineManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void registerInitializes();
    void ascendingIds();
    void registerReplaces();
    void goneMachineIsLeftOut();
    void roundTripThroughCurrentState();
    void unknownIdSkipped();
    void damagedDocument_data();
    void damagedDocument();
    void machineThatIgnoresStoredData();

private:
    static HbStateMachineManager_ *manager() { return HbStateMachineManager_::instance(); }
    static QList<int> ids(const QByteArray &json);
    // Filtered to the manager's own log category, so lines from other categories don't upset the
    // exact comparisons.
    QStringList messages() const { return m_log.newMessages(QStringLiteral("state.MachineManager")); }

    std::unique_ptr<test::ManualClock> m_clock;
    test::LogReader m_log;
};

// Keeps the order of the array, which the callers compare as well. An element that is no object or
// has no numeric "Id" shows up as -1 instead of vanishing, and text that doesn't parse as an array
// gives an empty list.
QList<int> tst_HbStateMachineManager::ids(const QByteArray &json)
{
    QList<int> result;
    const QJsonArray array = QJsonDocument::fromJson(json).array();
    for (const QJsonValue &element : array)
        result.append(element.toObject().value(QStringLiteral("Id")).toInt(-1));
    return result;
}

void tst_HbStateMachineManager::initTestCase()
{
    // Several tests compare the complete list of logged lines, so the level has to be the same for
    // the whole run.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

void tst_HbStateMachineManager::init()
{
    // Rebuilt for each test, so time advanced in one test doesn't carry over into the next.
    m_clock = std::make_unique<test::ManualClock>();
    m_log.mark();
}

void tst_HbStateMachineManager::cleanup()
{
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbStateMachineManager::registerInitializes()
{
    ProbeMachine machine;
    QCOMPARE(machine.currentStateId(), 0);
    manager()->registerMachine(&machine);
    QCOMPARE(machine.currentStateId(), int(ProbeMachine::FIRST));
    manager()->registerMachine(nullptr);   // ignored
    // A single id also shows that the null pointer added no element and that no machine of an
    // earlier test is still listed.
    QCOMPARE(ids(manager()->serialize()), QList<int>{HbStateMachineType::MICROPAUSE});
}

void tst_HbStateMachineManager::ascendingIds()
{
    ProbeMachine weekly(HbStateMachineType::WEEKLYLIMIT);
    ProbeMachine micropause(HbStateMachineType::MICROPAUSE);
    ProbeMachine sync(HbStateMachineType::SYNCHRONIZE_STATUS);
    // Registered in the order 6, 3, 1, so the 1, 3, 6 expected below can't come from the order of
    // registration.
    for (ProbeMachine *machine : {&weekly, &micropause, &sync})
        manager()->registerMachine(machine);
    // Marked after registering, so that only what serialize() logs is compared.
    m_log.mark();
    const QByteArray json = manager()->serialize();
    QCOMPARE(ids(json), (QList<int>{1, 3, 6}));
    QCOMPARE(messages(), QStringList{QStringLiteral("HbStateMachineManager_::serialize ()")});
    // Each element is the machine's own object.
    const QJsonObject first = QJsonDocument::fromJson(json).array().first().toObject();
    QVERIFY(first.contains(QStringLiteral("Timestamp")));
    QCOMPARE(first.value(QStringLiteral("Timers")).toArray().size(), 2);
}

void tst_HbStateMachineManager::registerReplaces()
{
    ProbeMachine first(HbStateMachineType::RESTBREAK);
    ProbeMachine second(HbStateMachineType::RESTBREAK);
    manager()->registerMachine(&first);
    manager()->registerMachine(&second);
    // Only the second machine leaves FIRST, so the state id in the one remaining element tells
    // which of the two was written.
    second.setEnabled(true);
    second.switchTo(ProbeMachine::SECOND);
    const QJsonArray array = QJsonDocument::fromJson(manager()->serialize()).array();
    QCOMPARE(array.size(), 1);
    QCOMPARE(array.first().toObject().value(QStringLiteral("CurrentStateId")).toInt(), int(ProbeMachine::SECOND));
}

void tst_HbStateMachineManager::goneMachineIsLeftOut()
{
    // Held by pointer so that it can be destroyed in mid-test while the manager and the other
    // machine live on.
    auto gone = std::make_unique<ProbeMachine>(HbStateMachineType::DAILYLIMIT);
    ProbeMachine kept(HbStateMachineType::RESTBREAK);
    manager()->registerMachine(gone.get());
    manager()->registerMachine(&kept);
    // Taken while both machines exist, so it still holds an element for the one destroyed next.
    const QByteArray before = manager()->serialize();
    gone.reset();
    QCOMPARE(ids(manager()->serialize()), QList<int>{HbStateMachineType::RESTBREAK});
    manager()->deserialize(before);   // its element finds no machine
    QCOMPARE(kept.calls, QStringList{QStringLiteral("restored")});
}

void tst_HbStateMachineManager::roundTripThroughCurrentState()
{
    QByteArray stored;
    {
        // The inner scope ends these machines before others with the same ids are registered, so
        // nothing can pass between them except through the stored value.
        ProbeMachine micropause(HbStateMachineType::MICROPAUSE);
        ProbeMachine restBreak(HbStateMachineType::RESTBREAK);
        manager()->registerMachine(&micropause);
        manager()->registerMachine(&restBreak);
        micropause.setEnabled(true);
        restBreak.setEnabled(true);
        micropause.switchTo(ProbeMachine::SECOND);
        micropause.setPulseInterval(40);
        micropause.setTimer(ProbeMachine::COUNTER, 250, 375, true);
        restBreak.switchTo(ProbeMachine::SECOND);
        restBreak.switchTo(ProbeMachine::THIRD);
        restBreak.setTimer(ProbeMachine::SPARE, 1800, 3000, true);
        // Must happen inside the scope: once the machines are destroyed, serialize() leaves them
        // out.
        HbDataStore_::instance()->setCurrentState(HbCurrentState::STATE_MACHINES_DATA, manager()->serialize());
    }
    // A later run: the machines are built and registered afresh, then the stored value applied.
    HbDataStore_::instance()->close();
    // 60000 ms pass between saving and restoring, which is why savedAt is expected 60 seconds
    // before the current time.
    m_clock->advance(60000);
    ProbeMachine micropause(HbStateMachineType::MICROPAUSE);
    ProbeMachine restBreak(HbStateMachineType::RESTBREAK);
    manager()->registerMachine(&micropause);
    manager()->registerMachine(&restBreak);
    stored = HbDataStore_::instance()->currentState<QByteArray>(HbCurrentState::STATE_MACHINES_DATA);
    QVERIFY(!stored.isEmpty());
    m_log.mark();
    manager()->deserialize(stored);

    QCOMPARE(messages(), QStringList{QStringLiteral("HbStateMachineManager_::deserialize ()")});
    QCOMPARE(micropause.currentStateId(), int(ProbeMachine::SECOND));
    QCOMPARE(micropause.pulseInterval(), 1000);   // its own: a stored interval is not taken
    // Still 250 of 375 although a minute has passed: restoring takes the saved count and doesn't
    // add the time in between.
    QCOMPARE(micropause.timerTicks(ProbeMachine::COUNTER), 250);
    QCOMPARE(micropause.timerTimeout(ProbeMachine::COUNTER), 375);
    QCOMPARE(restBreak.currentStateId(), int(ProbeMachine::THIRD));
    QCOMPARE(restBreak.timerTicks(ProbeMachine::SPARE), 1800);
    QVERIFY(restBreak.isTimerEnabled(ProbeMachine::SPARE));
    QCOMPARE(micropause.savedAt, m_clock->now().addSecs(-60));
    QCOMPARE(restBreak.calls, QStringList{QStringLiteral("restored")});

    // Both run on from where they were.
    test::PulseDriver driver(&micropause);
    driver.pulse();
    // One pulse adds one tick to the restored count, 250 to 251, so the timer was restored running
    // and not just with its numbers.
    QCOMPARE(micropause.timerTicks(ProbeMachine::COUNTER), 251);
    QCOMPARE(micropause.calls.last(), QStringLiteral("pulse 2"));
}

void tst_HbStateMachineManager::unknownIdSkipped()
{
    ProbeMachine daily(HbStateMachineType::DAILYLIMIT);
    manager()->registerMachine(&daily);
    // Id 99 belongs to no registered machine and the second element has no id. The usable element
    // for id 5 comes last, so it is reached only if the skipped ones don't end the loop.
    manager()->deserialize(R"([{"Id": 99, "CurrentStateId": 3, "Enabled": true, "PulseInterval": 1000},
                               {"CurrentStateId": 3, "Enabled": true, "PulseInterval": 1000},
                               {"Id": 5, "CurrentStateId": 3, "Enabled": true, "PulseInterval": 1000}])");
    QCOMPARE(daily.currentStateId(), int(ProbeMachine::THIRD));
    QCOMPARE(daily.calls, QStringList{QStringLiteral("restored")});
}

void tst_HbStateMachineManager::damagedDocument_data()
{
    QTest::addColumn<QByteArray>("data");
    // Tells whether the manager is expected to report the data as damaged. Empty or blank data
    // counts as nothing stored and is not reported.
    QTest::addColumn<bool>("logged");

    QTest::newRow("nothing stored yet") << QByteArray() << false;
    QTest::newRow("blank") << QByteArray(" \n") << false;
    QTest::newRow("garbage") << QByteArray("\x01garbage") << true;
    QTest::newRow("cut short") << QByteArray(R"([{"Id": 3, "CurrentStateId")") << true;
    // Valid JSON with the id of the registered machine, but rejected because the outermost value
    // is not an array.
    QTest::newRow("object") << QByteArray(R"({"Id": 3, "CurrentStateId": 2})") << true;
    // The array itself is well formed, so nothing is reported. The object with id 3 sits one level
    // too deep and must not be applied.
    QTest::newRow("elements not objects") << QByteArray(R"([3, "Id", null, [{"Id": 3}]])") << false;
}

void tst_HbStateMachineManager::damagedDocument()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, logged);

    ProbeMachine micropause(HbStateMachineType::MICROPAUSE);
    manager()->registerMachine(&micropause);
    micropause.setEnabled(true);
    // Gives the machine values that differ from a fresh one, so a reset would be noticed as well
    // as a wrong restore.
    micropause.setTimer(ProbeMachine::COUNTER, 2, 3, true);
    // Drops what the setup recorded, so any entry found later comes from deserialize().
    micropause.calls.clear();
    m_log.mark();

    manager()->deserialize(data);
    QCOMPARE(micropause.currentStateId(), int(ProbeMachine::FIRST));
    QVERIFY(micropause.isEnabled());
    QCOMPARE(micropause.timerTicks(ProbeMachine::COUNTER), 2);
    QVERIFY(micropause.calls.isEmpty());
    const QStringList lines = messages();
    // One line is logged on entering deserialize(); damaged data adds a second, which is therefore
    // the last.
    QCOMPARE(lines.size(), logged ? 2 : 1);
    if (logged)
        QVERIFY2(lines.last().startsWith(QStringLiteral("Stored state machines are damaged => ignored (")),
                 qPrintable(lines.last()));
}

void tst_HbStateMachineManager::machineThatIgnoresStoredData()
{
    ProbeMachine dnd(HbStateMachineType::DO_NO_DISTURB);
    ProbeMachine sync(HbStateMachineType::SYNCHRONIZE_STATUS);
    // With restoring switched off, the element for id 7 must change neither the state nor the
    // enabled flag, while the element for id 1 in the same document is applied to the other
    // machine.
    dnd.setRestoreEnabled(false);
    manager()->registerMachine(&dnd);
    manager()->registerMachine(&sync);
    manager()->deserialize(R"([{"Id": 1, "CurrentStateId": 2, "Enabled": true, "PulseInterval": 5000},
                               {"Id": 7, "CurrentStateId": 2, "Enabled": true, "PulseInterval": 30000}])");
    QCOMPARE(sync.currentStateId(), int(ProbeMachine::SECOND));
    QCOMPARE(sync.pulseInterval(), 1000);   // its own: a stored interval is not taken
    QCOMPARE(dnd.currentStateId(), int(ProbeMachine::FIRST));
    QVERIFY(!dnd.isEnabled());
    QVERIFY(dnd.calls.isEmpty());
    // Its object is still written with the others.
    QCOMPARE(ids(manager()->serialize()), (QList<int>{1, 7}));
}

QM_TEST_GUILESS_MAIN(tst_HbStateMachineManager)
#include "tst_HbStateMachineManager.moc"
