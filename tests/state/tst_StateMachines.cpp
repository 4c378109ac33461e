// SPDX-License-Identifier: MIT
#include "state/StateMachines.h"

#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "HbState/HbStateMachineManager.h"
#include "HbState/HbStateMachineType.h"
#include "common/ManualClock.h"
#include "common/PulseDriver.h"
#include "common/StoredMachines.h"
#include "common/TemporaryProfile.h"
#include "analysis/HbAnalysisListener.h"
#include "data/HbBreaksUseRecord.h"
#include "data/HbDataStore.h"
#include "recorder/HbRecorder.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/SitStandMachine.h"
#include "state/HbBreaks.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineDoNotDisturb.h"
#include "state/MachineMicropause.h"
#include "state/MachineRestBreak.h"
#include "state/MachineSynchronizeStatus.h"
#include "state/MachineWeeklyLimit.h"
#include "state/StateMachineDoNotDisturbState.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace state;

namespace {

// Stands in for the GUI controller's two slots.
class Receiver : public QObject
{
    Q_OBJECT
public slots:
    void onSynchronizeStatusStateChanged() { ++synchronizeStatus; }
    void onDoNotDisturbStateChanged() { ++doNotDisturb; }

public:
    int synchronizeStatus = 0;
    int doNotDisturb = 0;
};

// Reads the entry that initTestCase() fills before the start and that StateMachines_::save()
// writes.
QByteArray storedMachines() { return HbDataStore_::instance()->currentState<QByteArray>(HbCurrentState::STATE_MACHINES_DATA); }

} // namespace

// The engine is one set of singletons per process: initTestCase starts it the way the
// client does, over a stored array written before, and the tests follow on from there.
class tst_StateMachines : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void restoredAtStart();
    void breakFinishedWhileAwayIsRecorded();
    void registersEveryMachine();
    void receiverFollowsTheirStates();
    void forwardsSignals_data();
    void forwardsSignals();
    void saveAndRestore();
    void yieldRules_data();
    void yieldRules();
    void yieldEndsWhenRestBreakTaken();
    void restBreakPromptEndsMicropausePrompt();

private:
    // Micropause and rest break enabled, restarted and in INTERVAL, neither yielding.
    void startBreaks();

    std::unique_ptr<test::ManualClock> m_clock;
    Receiver m_receiver;
    std::unique_ptr<QSignalSpy> m_breakEvents;    // of the recorder, cleared by init
    // A copy, because init() clears the spy before the first test gets to look at it.
    QList<QList<QVariant>> m_eventsAtStart;       // what the start recorded
    std::unique_ptr<test::PulseDriver> m_micropause;
    std::unique_ptr<test::PulseDriver> m_restBreak;
};

void tst_StateMachines::initTestCase()
{
    m_clock = std::make_unique<test::ManualClock>();

    // What a client that quit with a rest-break prompt on screen and a sit-stand position
    // left behind; the weekly limit did not exist yet.
    QJsonArray stored;
    {
        // Local machines, not the singletons: they only produce the JSON and are gone before the
        // engine starts.
        MachineRestBreak_ restBreak;
        restBreak.initialize();
        restBreak.setEnabled(true);
        restBreak.setCurrentStateId(HbBreakState::WARNING);
        stored.append(QJsonDocument::fromJson(restBreak.serialize()).object());
        SitStandMachine_ sitStand;
        // Never enabled, so the restored sit-stand machine has to come back with its position but
        // still disabled.
        sitStand.initialize();
        sitStand.setCurrentStateId(HbSitStandState::SITTING);
        stored.append(QJsonDocument::fromJson(sitStand.serialize()).object());
    }
    // Has to be in the store before StateMachines_::initialize(), which restores the machines from
    // it.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::STATE_MACHINES_DATA, QJsonDocument(stored).toJson());
    m_clock->advanceSeconds(3600);   // an hour away

    HbRecorder_::instance()->start();
    // The spy is connected before the machines start, as restoring them already records an event.
    // qOverload picks the variant of the signal that carries break events.
    m_breakEvents = std::make_unique<QSignalSpy>(
        HbRecorder_::instance(), qOverload<const HbRecorderEventBreakPtr &>(&HbRecorder_::eventBreak));
    // Called to have the singleton exist before the machines start; the result isn't needed.
    HbBreaks_::instance();
    // As the controller does: recorded events reach the analysis handlers.
    HbAnalysisListener_::instance()->listenTo(HbRecorder_::instance(), SIGNAL(event(HbRecorderEventPtr)));
    StateMachines_::instance()->initialize(&m_receiver);
    m_eventsAtStart = *m_breakEvents;
}

void tst_StateMachines::init()
{
    m_breakEvents->clear();
}

void tst_StateMachines::cleanup()
{
    // Only the drivers go; the machines are singletons and keep their state for the next test.
    // startBreaks() builds new drivers.
    m_micropause.reset();
    m_restBreak.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_StateMachines::restoredAtStart()
{
    QCOMPARE(SitStandMachine_::instance()->currentStateId(), int(HbSitStandState::SITTING));
    QVERIFY(!SitStandMachine_::instance()->isEnabled());
    // Not in the array: as initialised.
    QCOMPARE(MachineWeeklyLimit_::instance()->currentStateId(), int(HbBreakState::START));
    // The prompt was answered by the hour away.
    QCOMPARE(MachineRestBreak_::instance()->currentStateId(), int(HbBreakState::START));
}

void tst_StateMachines::breakFinishedWhileAwayIsRecorded()
{
    QCOMPARE(m_eventsAtStart.count(), 1);
    // Each spy entry is one emission's argument list, so this takes the first argument of the one
    // event.
    const auto event = m_eventsAtStart.first().first().value<HbRecorderEventBreakPtr>();
    // The other half of the restored START state: the break made while the client was closed is
    // recorded as TAKEN.
    QCOMPARE(event->breakType(), int(HbStateMachineType::RESTBREAK));
    QCOMPARE(event->eventType(), int(HbBreakSignal::TAKEN));
}

void tst_StateMachines::registersEveryMachine()
{
    // Seven machines with the ids 1 to 7. A machine added to the engine has to be added here and
    // in saveAndRestore().
    QCOMPARE(test::storedMachineIds(HbStateMachineManager_::instance()->serialize()), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QVERIFY(MachineSynchronizeStatus_::instance()->isEnabled());
    QVERIFY(MachineDoNotDisturb_::instance()->isEnabled());
    QVERIFY(!SitStandMachine_::instance()->isEnabled());
    // Initialised while enabled: the machines' own pulse intervals are in force.
    QCOMPARE(MachineDoNotDisturb_::instance()->pulseInterval(), 30000);
}

void tst_StateMachines::receiverFollowsTheirStates()
{
    // Counted from here, since the start may already have called the slot.
    const int synchronizeStatus = m_receiver.synchronizeStatus;
    // Relies on the machine still being in START, so tests placed before this one must not move
    // the clock on.
    m_clock->advanceSeconds(5);   // the sync-status machine's first pulse leaves START
    QCOMPARE(m_receiver.synchronizeStatus, synchronizeStatus + 1);

    MachineDoNotDisturb_ *doNotDisturb = MachineDoNotDisturb_::instance();
    doNotDisturb->start(30);
    // An absolute count: do-not-disturb must not have changed state before this test.
    QCOMPARE(m_receiver.doNotDisturb, 1);
    doNotDisturb->stop();
    QCOMPARE(m_receiver.doNotDisturb, 2);
    QCOMPARE(doNotDisturb->currentStateId(), int(StateMachineDoNotDisturbState::USAGE));
}

void tst_StateMachines::forwardsSignals_data()
{
    QTest::addColumn<int>("machine");
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("recorded");

    QTest::newRow("micropause taken") << int(HbStateMachineType::MICROPAUSE) << int(HbBreakSignal::TAKEN) << true;
    QTest::newRow("rest break postponed") << int(HbStateMachineType::RESTBREAK) << int(HbBreakSignal::POSTPONED)
                                          << true;
    QTest::newRow("daily limit prompted") << int(HbStateMachineType::DAILYLIMIT) << int(HbBreakSignal::PROMPTED)
                                          << true;
    QTest::newRow("weekly limit ignored") << int(HbStateMachineType::WEEKLYLIMIT) << int(HbBreakSignal::IGNORED)
                                          << true;
    QTest::newRow("do not disturb") << int(HbStateMachineType::DO_NO_DISTURB) << int(HbBreakSignal::DND_START)
                                    << true;
    // The last two rows are machines whose signals aren't break events; the recorder must stay
    // silent for them.
    QTest::newRow("sync status") << int(HbStateMachineType::SYNCHRONIZE_STATUS) << 1 << false;
    QTest::newRow("sit-stand") << int(HbStateMachineType::SITSTAND) << 158 << false;
}

void tst_StateMachines::forwardsSignals()
{
    QFETCH(int, machine);
    QFETCH(int, signal);
    QFETCH(bool, recorded);

    const QMap<int, HbStateMachine *> machines{
        {HbStateMachineType::SYNCHRONIZE_STATUS, MachineSynchronizeStatus_::instance()},
        {HbStateMachineType::SITSTAND, SitStandMachine_::instance()},
        {HbStateMachineType::MICROPAUSE, MachineMicropause_::instance()},
        {HbStateMachineType::RESTBREAK, MachineRestBreak_::instance()},
        {HbStateMachineType::DAILYLIMIT, MachineDailyLimit_::instance()},
        {HbStateMachineType::WEEKLYLIMIT, MachineWeeklyLimit_::instance()},
        {HbStateMachineType::DO_NO_DISTURB, MachineDoNotDisturb_::instance()}};
    // Sends the signal directly without a state change, so just the path from machine to recorder
    // is tested.
    machines.value(machine)->emitSignal(signal);

    QCOMPARE(m_breakEvents->count(), recorded ? 1 : 0);
    if (recorded) {
        const auto event = m_breakEvents->first().first().value<HbRecorderEventBreakPtr>();
        QCOMPARE(event->breakType(), machine);
        QCOMPARE(event->eventType(), signal);

        // The engine's breaks handler turns it into a BreaksUse row at the next persist pass.
        m_clock->advance(1);   // one row per time stamp: each case its own
        // The category is switched on before persist() so that the breaks handler takes part in
        // the pass.
        HbAnalysisListener_::instance()->setCategoryEnabled(HbAnalysisCategory::BREAKS, true);
        HbAnalysisListener_::instance()->persist();
        // Sorted by time stamp, which makes the last row the one from this case; earlier rows in
        // the table don't disturb the checks.
        const auto rows = HbDataStore_::instance()->selectRecords<HbBreaksUseRecord>(QString(), {},
                                                                                     QStringLiteral("Timestamp"));
        // Has to come before last(), which must not be called on an empty list.
        QVERIFY(!rows->isEmpty());
        QCOMPARE(rows->last()->timestamp(), event->timestamp());
        QCOMPARE(rows->last()->breakType(), machine);
        QCOMPARE(rows->last()->eventType(), signal);
    }
}

void tst_StateMachines::saveAndRestore()
{
    startBreaks();
    m_restBreak->pulses(120, true);
    const int worked = MachineRestBreak_::instance()->timerTicks(HbBreakTimer::ACTIVITY);
    // Enough counted use that a timer starting again from zero can't be mistaken for a restored
    // one.
    QVERIFY(worked > 100);
    const QByteArray before = HbStateMachineManager_::instance()->serialize();

    StateMachines_::instance()->save();
    QCOMPARE(test::storedMachineIds(storedMachines()), (QList<int>{1, 2, 3, 4, 5, 6, 7}));

    // As after a restart: the machines start over, then take up what was stored.
    MachineRestBreak_::instance()->restart();
    QCOMPARE(MachineRestBreak_::instance()->currentStateId(), int(HbBreakState::START));
    // Moved off SITTING on purpose. Otherwise the check below would pass even if restoring did
    // nothing.
    SitStandMachine_::instance()->setCurrentStateId(HbSitStandState::START);
    HbStateMachineManager_::instance()->deserialize(storedMachines());

    QCOMPARE(MachineRestBreak_::instance()->currentStateId(), int(HbBreakState::INTERVAL));
    QCOMPARE(MachineRestBreak_::instance()->timerTicks(HbBreakTimer::ACTIVITY), worked);
    QCOMPARE(SitStandMachine_::instance()->currentStateId(), int(HbSitStandState::SITTING));
    // No pulse and no clock step lies between the two snapshots, so the whole output can be
    // compared byte for byte, covering the machines not checked one by one.
    QCOMPARE(HbStateMachineManager_::instance()->serialize(), before);
}

void tst_StateMachines::yieldRules_data()
{
    QTest::addColumn<bool>("restBreakEnabled");
    QTest::addColumn<int>("restBreakState");
    QTest::addColumn<int>("restBreakRemaining");
    QTest::addColumn<bool>("yieldingBefore");
    QTest::addColumn<bool>("yieldingAfter");

    const int interval = HbBreakState::INTERVAL;
    // The micropause interval is 300 s.
    QTest::newRow("rest break due first") << true << interval << 250 << false << true;
    QTest::newRow("rest break due with it") << true << interval << 300 << false << true;
    QTest::newRow("rest break further") << true << interval << 301 << false << false;
    // While the rest break prompts or is being taken the state alone decides, and the remaining
    // time of 0 adds nothing.
    QTest::newRow("rest break prompting") << true << int(HbBreakState::WARNING) << 0 << false << true;
    QTest::newRow("rest break taken") << true << int(HbBreakState::TAKING) << 0 << false << true;
    QTest::newRow("rest break insisting") << true << int(HbBreakState::INSISTING) << 0 << false << true;
    // The flag works both ways: it is cleared at 301 and kept at 300, with the same limit as for
    // setting it.
    QTest::newRow("rest break far again") << true << interval << 301 << true << false;
    QTest::newRow("rest break still near") << true << interval << 300 << true << true;
    // A disabled rest break changes nothing: the flag stays off in the first two rows and on in
    // the last, even with 1000 s left.
    QTest::newRow("rest break disabled, near") << false << interval << 250 << false << false;
    QTest::newRow("rest break disabled, prompting") << false << int(HbBreakState::WARNING) << 0 << false << false;
    QTest::newRow("rest break disabled, far") << false << interval << 1000 << true << true;
}

void tst_StateMachines::yieldRules()
{
    QFETCH(bool, restBreakEnabled);
    QFETCH(int, restBreakState);
    QFETCH(int, restBreakRemaining);
    QFETCH(bool, yieldingBefore);
    QFETCH(bool, yieldingAfter);

    startBreaks();
    MachineMicropause_ *micropause = MachineMicropause_::instance();
    MachineRestBreak_ *restBreak = MachineRestBreak_::instance();
    // Set before the spy exists, so that only a change made by the pulse is counted.
    micropause->setYielding(yieldingBefore);
    restBreak->setEnabled(restBreakEnabled);
    restBreak->setCurrentStateId(restBreakState);
    // Turns the wanted remaining time into ticks: 250 left of 3000 means 2750 already counted.
    restBreak->setTimer(HbBreakTimer::ACTIVITY, restBreak->interval() - restBreakRemaining, restBreak->interval(),
                        false);
    QSignalSpy yieldChanged(micropause, &HbBreakStateMachine::yieldChanged);

    // The rule is evaluated in the micropause's own pulse; changing the rest break alone doesn't
    // move the flag.
    QVERIFY(m_micropause->pulse());
    QCOMPARE(micropause->isYielding(), yieldingAfter);
    // yieldChanged reports changes only, so a pulse that confirms the flag must not emit it.
    QCOMPARE(yieldChanged.count(), yieldingBefore == yieldingAfter ? 0 : 1);
}

void tst_StateMachines::yieldEndsWhenRestBreakTaken()
{
    startBreaks();
    MachineMicropause_ *micropause = MachineMicropause_::instance();
    MachineRestBreak_ *restBreak = MachineRestBreak_::instance();
    // 250 s left is within the micropause's 300, so the next micropause pulse starts the yielding.
    restBreak->setTimerTicks(HbBreakTimer::ACTIVITY, restBreak->interval() - 250);
    m_micropause->pulse(true);
    QVERIFY(micropause->isYielding());

    // Due while yielding: the micropause waits in INTERVAL.
    micropause->setTimerTicks(HbBreakTimer::ACTIVITY, micropause->interval());
    m_micropause->pulses(3, true);
    QCOMPARE(micropause->currentStateId(), int(HbBreakState::INTERVAL));
    QVERIFY(!micropause->canTake());

    // The user takes the rest break early and stays away for it.
    restBreak->take();
    QCOMPARE(restBreak->currentStateId(), int(HbBreakState::TAKING));
    // These pulses carry no input, so the user counts as away until the break is complete and the
    // rest break is back in INTERVAL.
    QVERIFY(m_restBreak->pulseUntilState(HbBreakState::INTERVAL, 10000) > 0);
    // A full 3000 s lies ahead again, far more than 300, which is why the next micropause pulse
    // ends the yielding.
    QCOMPARE(restBreak->timerRemainingSeconds(HbBreakTimer::ACTIVITY), restBreak->interval());
    m_micropause->pulse();
    QVERIFY(!micropause->isYielding());
}

void tst_StateMachines::restBreakPromptEndsMicropausePrompt()
{
    startBreaks();
    MachineMicropause_ *micropause = MachineMicropause_::instance();
    MachineRestBreak_ *restBreak = MachineRestBreak_::instance();
    micropause->setTimerTicks(HbBreakTimer::ACTIVITY, micropause->interval());
    // The rest break still has its full interval left here, so the micropause isn't yielding and
    // can prompt.
    QVERIFY(m_micropause->pulseUntilState(HbBreakState::WARNING, 3, true) > 0);
    // Clears the record of the prompt coming up, so what follows shows only how it went away.
    m_micropause->clear();

    restBreak->setTimerTicks(HbBreakTimer::ACTIVITY, restBreak->interval());
    QVERIFY(m_restBreak->pulseUntilState(HbBreakState::WARNING, 3, true) > 0);
    m_micropause->pulse(true);

    // The micropause's prompt went away at its first pulse after the rest break's came,
    // neither taken nor ignored.
    QVERIFY(micropause->isYielding());
    // Looks for START anywhere in the record, because the micropause may move on from it.
    QVERIFY(m_micropause->states().contains(HbBreakState::START));
    QCOMPARE(m_micropause->signalIds(), QList<int>{});
}

void tst_StateMachines::startBreaks()
{
    for (HbBreakStateMachine *machine :
         {static_cast<HbBreakStateMachine *>(MachineMicropause_::instance()),
          static_cast<HbBreakStateMachine *>(MachineRestBreak_::instance())}) {
        machine->setEnabled(true);
        // The singletons arrive in whatever state the previous test left them; restarting brings
        // them back to START.
        machine->restart();
    }
    // yieldRules_data() counts on the 300, and the larger 3000 keeps the micropause from yielding
    // at the start.
    MachineMicropause_::instance()->setInterval(300);
    MachineRestBreak_::instance()->setInterval(3000);
    m_micropause = std::make_unique<test::PulseDriver>(MachineMicropause_::instance());
    m_restBreak = std::make_unique<test::PulseDriver>(MachineRestBreak_::instance());
    // At least 0 is asked for here, not more than 0 as in the tests: what matters is being in
    // INTERVAL, not how many pulses it took.
    QVERIFY(m_micropause->pulseUntilState(HbBreakState::INTERVAL, 3) >= 0);
    QVERIFY(m_restBreak->pulseUntilState(HbBreakState::INTERVAL, 3) >= 0);
    QVERIFY(!MachineMicropause_::instance()->isYielding());
    m_micropause->clear();
    m_restBreak->clear();
}

QM_TEST_GUILESS_MAIN(tst_StateMachines)
#include "tst_StateMachines.moc"
