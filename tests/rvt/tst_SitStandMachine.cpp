// SPDX-License-Identifier: MIT
#include "rvt/state/SitStandMachine.h"

#include "HbState/HbStateMachineType.h"
#include "core/HbLogger.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/PulseDriver.h"
#include "common/TemporaryProfile.h"
#include "rvt/state/HbSitStandCustomSignal.h"
#include "rvt/state/HbSitStandDeskPosition.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/HbSitStandTimer.h"
#include "rvt/state/HbSitStandTimerMode.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using state::SitStandMachine_;
using S = HbSitStandState;
using T = HbSitStandTimer;
using P = HbSitStandDeskPosition;

// One pulse is one second. Pulses are counted from the one that leaves START.
class tst_SitStandMachine : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each data row as well as each plain test, so every
    // row works on a newly built machine and no count or state carries over from the row before.
    void init();
    void cleanup();

    // Qt Test runs the slots in this order and takes the rows for a test from the slot of the same
    // name ending in _data. A new test with rows needs both declared here, as moc finds them by
    // name.
    void defaults();
    void canTake_data();
    void canTake();
    void transitions_data();
    void transitions();
    void wrongPassesToPosition_data();
    void wrongPassesToPosition();
    void elapsedWarning_data();
    void elapsedWarning();
    void zeroDurationPromptsAtOnce_data();
    void zeroDurationPromptsAtOnce();
    void usageCountsOnlyWhileUsed();
    void usageNaturalBreak_data();
    void usageNaturalBreak();
    void usageShortPauseKeepsWhatItLasted();
    void warningWithdrawn_data();
    void warningWithdrawn();
    void warningWithoutPositionWithdrawsOncePerSpell();
    void postpone_data();
    void postpone();
    void canPostponeLimit();
    void ignore_data();
    void ignore();
    void answersRefusedWhileDisabled();
    void alertsOff_data();
    void alertsOff();
    void alertsOffTwiceDoesNothing();
    void deskPosition_data();
    void deskPosition();
    void heldStartTakesNoPosition();
    void startPositionRule_data();
    void startPositionRule();
    void restore_data();
    void restore();
    void restoreBadData_data();
    void restoreBadData();
    void logLines();

private:
    // Enabled with alerts on, the given settings, then the pulse that leaves START.
    void start(int position, int mode = HbSitStandTimerMode::ELAPSED, int sitting = 3600, int standing = 1800);
    // Returned as int because QCOMPARE wants the same type on both sides; the expected enumerators
    // are cast with int() for the same reason.
    int state() const { return m_machine->currentStateId(); }

    // The declaration order matters: members are destroyed in reverse, so the driver goes before
    // the machine it points to, and the clock goes last, as in cleanup().
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<SitStandMachine_> m_machine;
    std::unique_ptr<test::PulseDriver> m_driver;
};

// Leaves the machine initialized but disabled, in START and with no driver. Tests that need a
// running machine call start(); those that force a state or need START itself go on from here.
void tst_SitStandMachine::init()
{
    // The clock is there before the machine is built, so the machine has manual time from its
    // first moment.
    m_clock = std::make_unique<test::ManualClock>();
    m_machine = std::make_unique<SitStandMachine_>();
    m_machine->initialize();
}

void tst_SitStandMachine::cleanup()
{
    // The driver holds a plain pointer to the machine, so it has to go first. The clock outlives
    // the machine for the same reason that it was made before it.
    m_driver.reset();
    m_machine.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// Brings the machine to the state that belongs to the given position: SITTING, STANDING, or WRONG
// when the position is not known. The pulse given here only enters that state and is not counted,
// so a test with a duration of 60 sees the warning on the 60th pulse it sends itself.
void tst_SitStandMachine::start(int position, int mode, int sitting, int standing)
{
    // All settings are in place before the pulse, since leaving START is when the position picks
    // the state and the timers get their time-outs.
    m_machine->setSittingDuration(sitting);
    m_machine->setStandingDuration(standing);
    m_machine->setTimerMode(mode);
    m_machine->setDeskPosition(position);
    m_machine->setAlertsEnabled(true);
    m_machine->setEnabled(true);
    // Made last, so the driver records nothing of the set-up; what it has seen begins with the
    // change out of START.
    m_driver = std::make_unique<test::PulseDriver>(m_machine.get());
    m_driver->pulse();
}

void tst_SitStandMachine::defaults()
{
    // These are the values before any setting is applied. Other tests lean on them: the idle
    // threshold of 30 in the usage tests, the single postpone in canPostponeLimit(), and alerts
    // being off in restore().
    QCOMPARE(m_machine->id(), int(HbStateMachineType::SITSTAND));
    QCOMPARE(state(), int(S::START));
    QVERIFY(!m_machine->isEnabled());
    QCOMPARE(m_machine->pulseInterval(), 1000);
    QCOMPARE(m_machine->idleThreshold(), 30);
    QCOMPARE(m_machine->sittingDuration(), 30);
    QCOMPARE(m_machine->standingDuration(), 30);
    QCOMPARE(m_machine->postponeDuration(), 5);
    QCOMPARE(m_machine->maximumPostpones(), 1);
    QCOMPARE(m_machine->deskPosition(), int(P::WRONG));
    QCOMPARE(m_machine->timerMode(), int(HbSitStandTimerMode::ELAPSED));
    QVERIFY(!m_machine->alertsEnabled());

    // Every timer is saved, in id order, after the five properties.
    const QJsonObject saved = QJsonDocument::fromJson(m_machine->serialize()).object();
    for (const char *name : {"Overdue", "MustInsist", "AlertsCount", "IgnoresCount", "AlertsEnabled"})
        QVERIFY2(saved.contains(QLatin1String(name)), name);
    // The ids are compared as an ordered list, so a missing timer, an extra one or a changed order
    // in the saved data fails here.
    QList<int> timers;
    for (const QJsonValue &timer : saved.value(QStringLiteral("Timers")).toArray())
        timers.append(timer.toObject().value(QStringLiteral("Id")).toInt());
    QCOMPARE(timers, (QList<int>{1, 2, 3, 4, 5, 6, 7, 20, 21, 30, 31}));
}

// Builds two rows for each state, enabled and disabled. Taking is allowed from the five listed
// states and only while enabled, so every disabled row expects a refusal.
void tst_SitStandMachine::canTake_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("result");

    const QMetaEnum states = QMetaEnum::fromType<HbSitStandState::Flag>();
    const QList<int> takeable{S::SITTING, S::STANDING, S::WRONG, S::WARNING, S::WRONG_STANDBY};
    for (int state = S::START; state <= S::DESK_CONFIGURATION; ++state) {
        // MAIN lies within the range of values but cannot be switched to, as the last row of
        // transitions_data() shows, so it gets no row.
        if (state == S::MAIN)
            continue;
        QTest::addRow("%s", states.valueToKey(state)) << state << true << takeable.contains(state);
        QTest::addRow("%s, disabled", states.valueToKey(state)) << state << false << false;
    }
}

void tst_SitStandMachine::canTake()
{
    QFETCH(int, state);
    QFETCH(bool, enabled);
    QFETCH(bool, result);

    // The state is set directly, past the transition rules: switchTo() would refuse some of these
    // from START, WARNING for one.
    m_machine->setCurrentStateId(state);
    m_machine->setEnabled(enabled);
    QCOMPARE(m_machine->canTake(), result);
    // Called in the refused rows too, because take() has to check canTake() by itself and leave
    // the state as it was.
    m_machine->take();
    QCOMPARE(m_machine->currentStateId(), result ? int(S::TAKING) : state);
}

// The rows cover the edges of the rules: WARNING is refused from START, TAKING and WRONG but open
// from the error and configuration states; REMOTE_DESKTOP goes to START or DESK_CONFIGURATION but
// not straight to SITTING; ERROR_STANDBY is entered from ERROR and not from SITTING; and a switch
// to the current state, to NONE or to MAIN is no change.
void tst_SitStandMachine::transitions_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("START to WARNING") << int(S::START) << int(S::WARNING) << false;
    QTest::newRow("TAKING to WARNING") << int(S::TAKING) << int(S::WARNING) << false;
    QTest::newRow("WRONG to WARNING") << int(S::WRONG) << int(S::WARNING) << false;
    QTest::newRow("ERROR to WARNING") << int(S::ERROR) << int(S::WARNING) << true;
    QTest::newRow("ERROR_STANDBY to WARNING") << int(S::ERROR_STANDBY) << int(S::WARNING) << true;
    QTest::newRow("DESK_CONFIGURATION to WARNING") << int(S::DESK_CONFIGURATION) << int(S::WARNING) << true;
    QTest::newRow("REMOTE_DESKTOP to SITTING") << int(S::REMOTE_DESKTOP) << int(S::SITTING) << false;
    QTest::newRow("REMOTE_DESKTOP to START") << int(S::REMOTE_DESKTOP) << int(S::START) << true;
    QTest::newRow("REMOTE_DESKTOP to DESK_CONFIGURATION")
        << int(S::REMOTE_DESKTOP) << int(S::DESK_CONFIGURATION) << true;
    QTest::newRow("SITTING to ERROR_STANDBY") << int(S::SITTING) << int(S::ERROR_STANDBY) << false;
    QTest::newRow("ERROR to ERROR_STANDBY") << int(S::ERROR) << int(S::ERROR_STANDBY) << true;
    QTest::newRow("START to WRONG_STANDBY") << int(S::START) << int(S::WRONG_STANDBY) << false;
    QTest::newRow("SITTING to SITTING") << int(S::SITTING) << int(S::SITTING) << false;
    QTest::newRow("SITTING to NONE") << int(S::SITTING) << int(S::NONE) << false;
    QTest::newRow("SITTING to MAIN") << int(S::SITTING) << int(S::MAIN) << false;
}

void tst_SitStandMachine::transitions()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, allowed);

    m_machine->setCurrentStateId(from);
    m_machine->setEnabled(true);
    // Attached after the starting state is set, so anything in states() comes from the switchTo()
    // below. An empty list then means that the switch was refused.
    test::PulseDriver driver(m_machine.get());
    m_machine->switchTo(to);
    QCOMPARE(driver.states().isEmpty(), !allowed);
    if (!allowed)
        QCOMPARE(state(), from);
}

void tst_SitStandMachine::wrongPassesToPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("target");

    // With the position still unknown when the wait is over, the machine assumes sitting; a
    // position that arrived during the wait decides otherwise.
    QTest::newRow("sitting") << int(P::WRONG) << int(S::SITTING);
    QTest::newRow("standing") << int(P::STANDING) << int(S::STANDING);
}

void tst_SitStandMachine::wrongPassesToPosition()
{
    QFETCH(int, position);
    QFETCH(int, target);

    start(P::WRONG);
    QCOMPARE(state(), int(S::WRONG));
    // WRONG is a wait of 60 pulses. start() entered it, the 59 pulses below leave it one short,
    // and the single pulse after the new position completes it.
    QCOMPARE(m_machine->timerTimeout(T::WRONG), 60);

    QList<int> previous;
    // The previous state is read inside the slot because it is only right at the moment of the
    // signal; a QSignalSpy looked at afterwards would see just the last one.
    connect(m_machine.get(), &HbStateMachine::stateChanged, this,
            [&] { previous.append(m_machine->previousStateId()); });
    QCOMPARE(m_driver->pulses(59), 59);
    QCOMPARE(state(), int(S::WRONG));
    // A new position does not end the wait by itself; the state changes with the pulse that
    // follows.
    m_machine->setDeskPosition(position);
    m_driver->pulse();
    QCOMPARE(state(), target);
    // Into WRONG_STANDBY and straight out of it, both seen.
    QCOMPARE(previous.size(), 2);
    // WRONG_STANDBY is already the previous state when the first signal is heard, so the machine
    // has made its second change by then. A listener that reads the state on each signal does not
    // find the machine resting in WRONG_STANDBY.
    QCOMPARE(previous.first(), int(S::WRONG_STANDBY));
    QVERIFY(!m_machine->isTimerEnabled(T::WRONG));
}

void tst_SitStandMachine::elapsedWarning_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("alerts");
    QTest::addColumn<int>("position");

    QTest::newRow("sitting, active") << true << true << int(P::SITTING);
    QTest::newRow("sitting, idle") << false << true << int(P::SITTING);
    QTest::newRow("standing, idle") << false << true << int(P::STANDING);
    QTest::newRow("alerts off") << true << false << int(P::SITTING);
}

// In elapsed mode each pulse counts, whether the user is active or not, so the idle rows warn on
// the same pulse as the active one.
void tst_SitStandMachine::elapsedWarning()
{
    QFETCH(bool, active);
    QFETCH(bool, alerts);
    QFETCH(int, position);

    start(position, HbSitStandTimerMode::ELAPSED, 60, 60);
    const int positionState = position == P::SITTING ? S::SITTING : S::STANDING;
    const int timer = position == P::SITTING ? T::SITTING_ACTIVITY : T::STANDING_ACTIVITY;
    QCOMPARE(state(), positionState);
    // start() has switched the alerts on; switching them off while in SITTING leaves the state
    // alone, so the count goes on from where it was.
    m_machine->setAlertsEnabled(alerts);

    m_driver->pulses(59, active);
    QCOMPARE(state(), positionState);
    m_driver->pulse(active);
    // 59 pulses and this one make 60. The tick that reaches the time-out is counted before the
    // warning, and it is counted with alerts off as well.
    QCOMPARE(m_machine->timerTicks(timer), 60);
    if (!alerts) {
        // Ten more periods go by: without alerts a timer that has run out does not move the
        // machine.
        m_driver->pulses(600, active);
        QCOMPARE(state(), positionState);
        return;
    }
    QCOMPARE(state(), int(S::WARNING));
    // Entering WARNING is what raises the count, and canPostpone() later holds that count against
    // the maximum. The activity timer stops there, so time spent in the warning is not added to
    // the period.
    QCOMPARE(m_machine->alertsCount(), 1);
    QVERIFY(!m_machine->isTimerEnabled(timer));
}

void tst_SitStandMachine::zeroDurationPromptsAtOnce_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("elapsed") << int(HbSitStandTimerMode::ELAPSED);
    QTest::newRow("usage") << int(HbSitStandTimerMode::USAGE);
}

// A duration of 0 is a period that is already over, not one without limit. The warning comes on
// the first pulse after start(), even in usage mode with an idle pulse, where no activity has
// started the count yet.
void tst_SitStandMachine::zeroDurationPromptsAtOnce()
{
    QFETCH(int, mode);
    start(P::SITTING, mode, 0, 0);
    QCOMPARE(state(), int(S::SITTING));
    m_driver->pulse();
    QCOMPARE(state(), int(S::WARNING));
}

// In usage mode the activity timer waits for the first active pulse, runs on through short idle
// spells and stops when the idle threshold of 30 pulses is reached.
void tst_SitStandMachine::usageCountsOnlyWhileUsed()
{
    start(P::SITTING, HbSitStandTimerMode::USAGE);
    QVERIFY(!m_machine->isTimerEnabled(T::SITTING_ACTIVITY));
    QVERIFY(!m_machine->isTimerEnabled(T::SITTING_IDLE));
    // The idle timer of one position is given the duration of the other: being away for as long as
    // a standing period, 1800 here, counts as a break from sitting.
    QCOMPARE(m_machine->timerTimeout(T::SITTING_IDLE), 1800);

    m_driver->pulses(5);
    QCOMPARE(m_machine->timerTicks(T::SITTING_ACTIVITY), 0);
    m_driver->pulse(true);   // the first active pulse starts the count, without counting
    QCOMPARE(m_machine->timerTicks(T::SITTING_ACTIVITY), 0);
    QVERIFY(m_machine->isTimerEnabled(T::SITTING_ACTIVITY));

    // Idle pulses below the threshold still count as use, so a moment of reading does not stop the
    // period: after 29 of them the activity stands at 29.
    m_driver->pulses(29);
    QCOMPARE(m_machine->timerTicks(T::SITTING_ACTIVITY), 29);
    QVERIFY(m_machine->isTimerEnabled(T::SITTING_ACTIVITY));
    m_driver->pulse();       // the 30th idle pulse stops it
    QCOMPARE(m_machine->timerTicks(T::SITTING_ACTIVITY), 30);
    QVERIFY(!m_machine->isTimerEnabled(T::SITTING_ACTIVITY));
    // The idle count is one behind the idle pulses: 30 pulses give 29 ticks, and the ten that
    // follow give 39. The tests of breaks and pauses rest on this difference of one.
    QCOMPARE(m_machine->timerTicks(T::SITTING_IDLE), 29);

    m_driver->pulses(10);
    QCOMPARE(m_machine->timerTicks(T::SITTING_ACTIVITY), 30);
    QCOMPARE(m_machine->timerTicks(T::SITTING_IDLE), 39);
    QCOMPARE(state(), int(S::SITTING));
}

// A break is reported only if the activity before it came to at least 600 ticks and to at least
// half the sitting duration. 571 pulses give 570 + 30 = 600, which meets both limits for 1200. 540
// give 569, above half of 1000 but below 600; 700 give 729, above 600 but below half of 2000.
void tst_SitStandMachine::usageNaturalBreak_data()
{
    QTest::addColumn<int>("sitting");
    QTest::addColumn<int>("activePulses");
    QTest::addColumn<int>("breaks");

    // Activity reaches activePulses - 1 + 30 ticks (the idle pulses up to the threshold).
    QTest::newRow("long enough") << 1200 << 600 << 1;
    QTest::newRow("exactly 600 ticks and half") << 1200 << 571 << 1;
    QTest::newRow("under 600 ticks") << 1000 << 540 << 0;
    QTest::newRow("under half the time-out") << 2000 << 700 << 0;
}

// Being idle for the whole standing duration ends the sitting period. The counts are cleared in
// every row; what the earlier activity decides is whether BREAK is sent as well.
void tst_SitStandMachine::usageNaturalBreak()
{
    QFETCH(int, sitting);
    QFETCH(int, activePulses);
    QFETCH(int, breaks);

    start(P::SITTING, HbSitStandTimerMode::USAGE, sitting, 300);
    // Set to values other than the defaults so that the checks below can see the break clear them.
    m_machine->setOverdue(true);
    m_machine->setAlertsCount(1);
    m_driver->pulses(activePulses, true);
    m_driver->pulses(300);
    // 300 idle pulses make 299 ticks, one short of the standing duration, so nothing has been
    // sent. The next pulse brings the 300th tick.
    QCOMPARE(m_machine->timerTicks(T::SITTING_IDLE), 299);
    QVERIFY(m_driver->signalIds().isEmpty());

    m_driver->pulse();   // idle for the standing duration
    QCOMPARE(m_driver->signalCount(HbSitStandCustomSignal::BREAK), breaks);
    for (const int timer : {T::SITTING_ACTIVITY, T::SITTING_IDLE, T::STANDING_ACTIVITY, T::STANDING_IDLE})
        QCOMPARE(m_machine->timerTicks(timer), 0);
    QVERIFY(!m_machine->isTimerEnabled(T::SITTING_IDLE));
    QCOMPARE(m_machine->alertsCount(), 0);
    QVERIFY(!m_machine->isOverdue());
    QCOMPARE(state(), int(S::SITTING));

    // The idle timer was stopped and stays off until there is activity again, so a long absence
    // gives one break and not one for each 300 pulses.
    m_driver->pulses(1000);
    QCOMPARE(m_driver->signalCount(HbSitStandCustomSignal::BREAK), breaks);
}

// A pause too short for a break still earns rest: when the user returns, at least as much of the
// period is left as the pause lasted.
void tst_SitStandMachine::usageShortPauseKeepsWhatItLasted()
{
    start(P::SITTING, HbSitStandTimerMode::USAGE, 1200, 300);
    m_driver->pulses(1000, true);
    m_driver->pulses(250);
    // 1000 active pulses give 999 ticks and the first 30 idle ones bring 1029. The 250 idle pulses
    // stay under the standing duration of 300, so no break comes.
    QCOMPARE(m_machine->timerTicks(T::SITTING_ACTIVITY), 1029);
    QCOMPARE(m_machine->timerTicks(T::SITTING_IDLE), 249);

    // The returning pulse completes the pause, 249 + 1 = 250 ticks, then stops and clears the idle
    // timer. The activity is set back to 1200 - 250 = 950 and its timer runs again.
    m_driver->pulse(true);
    // 171 left, under the 250-tick pause: the pause's length is left instead.
    QCOMPARE(m_machine->timerTicks(T::SITTING_ACTIVITY), 950);
    QVERIFY(m_machine->isTimerEnabled(T::SITTING_ACTIVITY));
    QCOMPARE(m_machine->timerTicks(T::SITTING_IDLE), 0);
    QVERIFY(!m_machine->isTimerEnabled(T::SITTING_IDLE));
    QVERIFY(m_driver->signalIds().isEmpty());

    // A pause longer than the whole period never leaves negative ticks.
    m_machine->setStandingDuration(1800);
    // With the old duration of 300 the long pause below would become a break, which clears the
    // count anyway and would hide the case. With 1800 it stays a pause of 1500 ticks, and 1200 -
    // 1500 = -300 is held at 0.
    m_machine->applyTimerDurations();
    m_driver->pulses(1500);
    m_driver->pulse(true);
    QCOMPARE(m_machine->timerTicks(T::SITTING_ACTIVITY), 0);
}

void tst_SitStandMachine::warningWithdrawn_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("activeAt");   // idle pulse replaced by an active one; 0 for none

    QTest::newRow("sitting") << int(P::SITTING) << 0;
    QTest::newRow("sitting, activity restarts the count") << int(P::SITTING) << 50;
    QTest::newRow("standing") << int(P::STANDING) << 0;
}

// A warning that nobody answers is taken back once the user has been idle long enough to have had
// the break. The machine returns to the state of the desk's position with all four period counts
// at 0 and the overdue mark gone.
void tst_SitStandMachine::warningWithdrawn()
{
    QFETCH(int, position);
    QFETCH(int, activeAt);

    // The warning waits for the duration of the other position.
    const int sitting = 60;
    const int standing = 100;
    start(position, HbSitStandTimerMode::ELAPSED, sitting, standing);
    const int positionState = position == P::SITTING ? S::SITTING : S::STANDING;
    m_driver->pulses(position == P::SITTING ? sitting : standing, true);
    QCOMPARE(state(), int(S::WARNING));
    const int wait = position == P::SITTING ? standing : sitting;
    QCOMPARE(m_machine->timerTimeout(T::WARNING_IDLE), wait);
    m_machine->setOverdue(true);

    if (activeAt > 0) {
        m_driver->pulses(activeAt);
        // One active pulse puts the idle count back to 0. In the row with 50, the 50 idle pulses
        // before it are lost and the full 100 are needed again.
        m_driver->pulse(true);
    }
    m_driver->pulses(wait - 1);
    QCOMPARE(state(), int(S::WARNING));
    QVERIFY(m_driver->signalIds().isEmpty());
    m_driver->pulse();
    QCOMPARE(m_driver->signalIds(), QList<int>{HbSitStandCustomSignal::PROMPTEDRESET});
    QCOMPARE(state(), positionState);
    QVERIFY(!m_machine->isOverdue());
    for (const int timer : {T::SITTING_ACTIVITY, T::SITTING_IDLE, T::STANDING_ACTIVITY, T::STANDING_IDLE})
        QCOMPARE(m_machine->timerTicks(timer), 0);
    QVERIFY(!m_machine->isTimerEnabled(T::WARNING_IDLE));
}

// When the desk's position is unknown there is no state to go back to, so the machine stays in
// WARNING and only sends the signal.
void tst_SitStandMachine::warningWithoutPositionWithdrawsOncePerSpell()
{
    start(P::SITTING, HbSitStandTimerMode::ELAPSED, 60, 100);
    m_driver->pulses(60);
    QCOMPARE(state(), int(S::WARNING));
    m_machine->setDeskPosition(P::WRONG);
    // The wait set on entering the warning, 100 for standing, still holds after the position has
    // become WRONG.
    m_driver->pulses(100);
    QCOMPARE(m_driver->signalCount(HbSitStandCustomSignal::PROMPTEDRESET), 1);
    QCOMPARE(state(), int(S::WARNING));
    // The idle count starts over after each signal, so the second one takes another full 100
    // pulses: 99 bring nothing, the next one brings it.
    m_driver->pulses(99);
    QCOMPARE(m_driver->signalCount(HbSitStandCustomSignal::PROMPTEDRESET), 1);
    m_driver->pulse();
    QCOMPARE(m_driver->signalCount(HbSitStandCustomSignal::PROMPTEDRESET), 2);
}

void tst_SitStandMachine::postpone_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("position");

    QTest::newRow("elapsed, sitting") << int(HbSitStandTimerMode::ELAPSED) << int(P::SITTING);
    QTest::newRow("usage, sitting") << int(HbSitStandTimerMode::USAGE) << int(P::SITTING);
    QTest::newRow("elapsed, standing") << int(HbSitStandTimerMode::ELAPSED) << int(P::STANDING);
}

// Postponing returns to the position's state and moves the end of the period instead of restarting
// it, so the ticks counted so far stay.
void tst_SitStandMachine::postpone()
{
    QFETCH(int, mode);
    QFETCH(int, position);

    start(position, mode, 2400, 2400);
    const int positionState = position == P::SITTING ? S::SITTING : S::STANDING;
    const int timer = position == P::SITTING ? T::SITTING_ACTIVITY : T::STANDING_ACTIVITY;
    m_machine->setPostponeDuration(300);
    // The warning below counts as the first of two, which leaves one postpone open; with the
    // default maximum of 1 the canPostpone() check would fail.
    m_machine->setMaximumPostpones(2);
    // Starts the timer one tick short of its time-out, which saves sending 2399 pulses. It is set
    // as running, so in usage mode too the next active pulse is counted.
    m_machine->setTimer(timer, 2399, 2400, true);
    m_driver->pulse(true);
    QCOMPARE(state(), int(S::WARNING));
    QCOMPARE(m_machine->timerTicks(timer), 2400);
    QVERIFY(m_machine->canPostpone());

    QSignalSpy postponed(m_machine.get(), &SitStandMachine_::postponed);
    m_machine->postpone();
    QCOMPARE(postponed.size(), 1);
    QCOMPARE(state(), positionState);
    QCOMPARE(m_machine->timerTicks(timer), 2400);
    // 2400 + 300 = 2700 while the ticks stay at 2400, so the next warning is 300 ticks away.
    QCOMPARE(m_machine->timerTimeout(timer), 2700);
}

void tst_SitStandMachine::canPostponeLimit()
{
    start(P::SITTING, HbSitStandTimerMode::ELAPSED, 10, 100);
    m_driver->pulses(10);
    QCOMPARE(state(), int(S::WARNING));
    QCOMPARE(m_machine->alertsCount(), 1);
    QVERIFY(!m_machine->canPostpone());   // at most one postpone, one warning counted

    // The comparison is strict: one warning counted against a maximum of 1 leaves nothing, against
    // 2 it leaves one. The new maximum takes effect at once, in the middle of a warning.
    m_machine->setMaximumPostpones(2);
    QVERIFY(m_machine->canPostpone());
    m_machine->take();
    QCOMPARE(state(), int(S::TAKING));
    // TAKING takes the same answers as WARNING, so someone who has begun to change position can
    // still postpone or ignore.
    QVERIFY(m_machine->canPostpone());
    QVERIFY(m_machine->canIgnore());

    // Nothing to postpone from: no timer changes, yet the answer is reported.
    m_machine->setDeskPosition(P::WRONG);
    QSignalSpy postponed(m_machine.get(), &SitStandMachine_::postponed);
    m_machine->postpone();
    QCOMPARE(postponed.size(), 1);
    QCOMPARE(state(), int(S::TAKING));
}

void tst_SitStandMachine::ignore_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("taking");

    QTest::newRow("warning, wrong") << int(P::WRONG) << int(S::WRONG) << false;
    QTest::newRow("warning, sitting") << int(P::SITTING) << int(S::SITTING) << false;
    QTest::newRow("taking, standing") << int(P::STANDING) << int(S::STANDING) << true;
}

// Ignoring ends the warning in the state that fits the desk's position at that moment, not the one
// the warning came from, and starts that position's period from 0.
void tst_SitStandMachine::ignore()
{
    QFETCH(int, position);
    QFETCH(int, target);
    QFETCH(bool, taking);

    start(P::SITTING, HbSitStandTimerMode::ELAPSED, 10, 100);
    // Gives the standing timer something to lose; without it the check for 0 in the standing row
    // would hold even if ignore() cleared nothing.
    m_machine->setTimerTicks(T::STANDING_ACTIVITY, 5);
    m_driver->pulses(10);
    QCOMPARE(state(), int(S::WARNING));
    if (taking)
        m_machine->take();
    // Set after the warning, and after take() where that is used, since the position at the time
    // of the answer is what counts.
    m_machine->setDeskPosition(position);

    QSignalSpy ignored(m_machine.get(), &SitStandMachine_::ignored);
    m_machine->ignore();
    QCOMPARE(ignored.size(), 1);
    QCOMPARE(state(), target);
    QCOMPARE(m_machine->alertsCount(), 0);
    if (target == S::SITTING)
        QCOMPARE(m_machine->timerTicks(T::SITTING_ACTIVITY), 0);
    if (target == S::STANDING)
        QCOMPARE(m_machine->timerTicks(T::STANDING_ACTIVITY), 0);

    // Outside WARNING and TAKING nothing answers.
    m_machine->ignore();
    QCOMPARE(ignored.size(), 1);
}

// Disabling keeps the state but closes every way out by an answer: take(), ignore() and restart()
// leave the machine in WARNING, and ignore() does not send its signal either.
void tst_SitStandMachine::answersRefusedWhileDisabled()
{
    start(P::SITTING, HbSitStandTimerMode::ELAPSED, 10, 100);
    m_driver->pulses(10);
    QCOMPARE(state(), int(S::WARNING));
    m_machine->setEnabled(false);
    QVERIFY(!m_machine->canTake());
    QVERIFY(!m_machine->canIgnore());
    QVERIFY(!m_machine->canPostpone());
    QSignalSpy ignored(m_machine.get(), &SitStandMachine_::ignored);
    m_machine->take();
    m_machine->ignore();
    m_machine->restart();
    QCOMPARE(state(), int(S::WARNING));
    QVERIFY(ignored.isEmpty());
}

// Switching the alerts off ends the states that only make sense with alerts. WARNING falls back to
// the state it came from, SITTING or STANDING; TAKING, WRONG and the error states go to START,
// where the next pulse places the machine again. SITTING, REMOTE_DESKTOP and DESK_CONFIGURATION
// stay.
void tst_SitStandMachine::alertsOff_data()
{
    QTest::addColumn<QList<int>>("path");   // states switched to from SITTING
    QTest::addColumn<int>("result");

    QTest::newRow("WARNING") << QList<int>{S::WARNING} << int(S::SITTING);
    QTest::newRow("WARNING from STANDING") << QList<int>{S::STANDING, S::WARNING} << int(S::STANDING);
    QTest::newRow("TAKING") << QList<int>{S::TAKING} << int(S::START);
    QTest::newRow("WRONG") << QList<int>{S::WRONG} << int(S::START);
    QTest::newRow("ERROR") << QList<int>{S::ERROR} << int(S::START);
    // The path goes through ERROR because ERROR_STANDBY is refused straight from SITTING.
    QTest::newRow("ERROR_STANDBY") << QList<int>{S::ERROR, S::ERROR_STANDBY} << int(S::START);
    QTest::newRow("SITTING") << QList<int>{} << int(S::SITTING);
    QTest::newRow("REMOTE_DESKTOP") << QList<int>{S::REMOTE_DESKTOP} << int(S::REMOTE_DESKTOP);
    QTest::newRow("DESK_CONFIGURATION") << QList<int>{S::DESK_CONFIGURATION} << int(S::DESK_CONFIGURATION);
}

void tst_SitStandMachine::alertsOff()
{
    QFETCH(QList<int>, path);
    QFETCH(int, result);

    start(P::SITTING);
    // switchTo() returns the state it arrived in, so a refused step in a path fails here and not
    // later as a wrong result.
    for (const int target : path)
        QCOMPARE(m_machine->switchTo(target), target);
    m_machine->setAlertsEnabled(false);
    QCOMPARE(state(), result);
    QVERIFY(!m_machine->alertsEnabled());
}

// Only the change from on to off moves the machine. A second call with alerts already off leaves
// TAKING alone, and switching them on again does not move it either.
void tst_SitStandMachine::alertsOffTwiceDoesNothing()
{
    start(P::SITTING);
    m_machine->switchTo(S::TAKING);
    m_machine->setAlertsEnabled(false);
    QCOMPARE(state(), int(S::START));
    m_machine->switchTo(S::TAKING);
    m_machine->setAlertsEnabled(false);
    QCOMPARE(state(), int(S::TAKING));
    m_machine->setAlertsEnabled(true);
    QCOMPARE(state(), int(S::TAKING));
    QVERIFY(m_machine->alertsEnabled());
}

// While the controllers are still finding the desk's position, START waits; the hold ends
// when released, or with the stay in START it was made for.
void tst_SitStandMachine::heldStartTakesNoPosition()
{
    // Written out instead of calling start(), whose pulse would take the machine out of START
    // before it could be held.
    m_machine->setAlertsEnabled(true);
    m_machine->setEnabled(true);
    m_driver = std::make_unique<test::PulseDriver>(m_machine.get());
    m_machine->holdStart();
    QCOMPARE(m_driver->pulses(3), 3);
    QCOMPARE(state(), int(S::START));
    QVERIFY(m_driver->states().isEmpty());
    m_machine->releaseStart();
    m_driver->pulse();
    // No position was given, so the first pulse after the release places the machine by the
    // default, WRONG.
    QCOMPARE(state(), int(S::WRONG));

    // Held, then placed by the controllers: a later START is not held.
    m_machine->switchTo(S::START);
    m_machine->holdStart();
    m_machine->setDeskPosition(P::SITTING);
    // Leaving START by any way ends the hold, without releaseStart(). If the hold stayed, the next
    // visit to START would wait for a release that nobody sends.
    m_machine->switchTo(S::SITTING);
    QVERIFY(!m_machine->isStartHeld());
    m_machine->switchTo(S::START);
    m_driver->pulse();
    QCOMPARE(state(), int(S::SITTING));
}

// Only WRONG, SITTING and STANDING are kept as they are. A desk between the two heights or in
// error counts as sitting, and a value below the enumeration as WRONG.
void tst_SitStandMachine::deskPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("stored");

    QTest::newRow("WRONG") << int(P::WRONG) << int(P::WRONG);
    QTest::newRow("SITTING") << int(P::SITTING) << int(P::SITTING);
    QTest::newRow("STANDING") << int(P::STANDING) << int(P::STANDING);
    QTest::newRow("INBETWEEN") << int(P::INBETWEEN) << int(P::SITTING);
    QTest::newRow("ERROR") << int(P::ERROR) << int(P::SITTING);
    QTest::newRow("below the enumeration") << -7 << int(P::WRONG);
}

void tst_SitStandMachine::deskPosition()
{
    QFETCH(int, position);
    QFETCH(int, stored);

    // Moves the position off its default first. As that default is WRONG, the rows that expect
    // WRONG would otherwise pass even if the call did nothing.
    m_machine->setDeskPosition(P::STANDING);
    m_machine->setDeskPosition(position);
    QCOMPARE(m_machine->deskPosition(), stored);
}

// By the row names a start position of 0 is the last one, 1 is sitting and 2 is standing. The rule
// prompts only when the desk is not where the user wants to start.
void tst_SitStandMachine::startPositionRule_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("startPosition");
    QTest::addColumn<int>("mainTicks");
    QTest::addColumn<QList<bool>>("pulses");   // active or not
    QTest::addColumn<int>("state");

    // The time before counts as a break, which prompts for the start position: sitting at
    // once, standing one tick short, so with the first tick of use.
    QTest::newRow("sitting, start standing") << int(P::SITTING) << 2 << 0 << QList<bool>{false} << int(S::WARNING);
    QTest::newRow("standing, start sitting, first pulse")
        << int(P::STANDING) << 1 << 0 << QList<bool>{false} << int(S::STANDING);
    // Three pulses are needed because of the way usage mode counts: the idle one changes nothing,
    // the active one starts the timer without counting, and the third adds the tick that was
    // missing.
    QTest::newRow("standing, start sitting, first use")
        << int(P::STANDING) << 1 << 0 << QList<bool>{false, true, false} << int(S::WARNING);
    QTest::newRow("sitting, start last") << int(P::SITTING) << 0 << 0 << QList<bool>{false, true, false}
                                         << int(S::SITTING);
    // One tick on MAIN is the mark that a restore leaves when it ends in WRONG, as restore()
    // checks. With it set, the time before is not taken as a break and no prompt comes.
    QTest::newRow("sitting, start standing, after a stale restore")
        << int(P::SITTING) << 2 << 1 << QList<bool>{false, true, false} << int(S::SITTING);
}

void tst_SitStandMachine::startPositionRule()
{
    QFETCH(int, position);
    QFETCH(int, startPosition);
    QFETCH(int, mainTicks);
    QFETCH(QList<bool>, pulses);
    QFETCH(int, state);

    // Both have to be set before start(), because its pulse takes the machine out of START.
    m_machine->setStartPosition(startPosition);
    m_machine->setTimerTicks(T::MAIN, mainTicks);
    start(position, HbSitStandTimerMode::USAGE);
    for (const bool active : pulses)
        m_driver->pulse(active);
    // The fetched state hides the method of the same name, hence this->.
    QCOMPARE(this->state(), state);
    // The break that the rule assumes is not reported as one: no BREAK is sent for time before the
    // start.
    QVERIFY(m_driver->signalIds().isEmpty());
}

// Up to 1800 s away a saved SITTING or STANDING is resumed; one second more and the machine starts
// over in WRONG. WARNING and DESK_CONFIGURATION are not resumed even after 5 s.
void tst_SitStandMachine::restore_data()
{
    QTest::addColumn<int>("savedState");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("away");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("restoredTicks");

    QTest::newRow("sitting, 1800 s") << int(S::SITTING) << 100 << 1800 << int(S::SITTING) << 100;
    QTest::newRow("sitting, 1801 s") << int(S::SITTING) << 100 << 1801 << int(S::WRONG) << 100;
    // 3000 of 3600 ticks leave 600. After 700 s away the period would have run out, so it starts
    // again from 0; after exactly 600 s it is kept at 3000. The time away is not added to the
    // ticks.
    QTest::newRow("standing, period ran out") << int(S::STANDING) << 3000 << 700 << int(S::STANDING) << 0;
    QTest::newRow("standing, period left") << int(S::STANDING) << 3000 << 600 << int(S::STANDING) << 3000;
    QTest::newRow("warning") << int(S::WARNING) << 3600 << 5 << int(S::WRONG) << 3600;
    QTest::newRow("desk configuration, as at quit") << int(S::DESK_CONFIGURATION) << 100 << 5 << int(S::WRONG) << 100;
}

void tst_SitStandMachine::restore()
{
    QFETCH(int, savedState);
    QFETCH(int, ticks);
    QFETCH(int, away);
    QFETCH(int, state);
    QFETCH(int, restoredTicks);

    const int timer = savedState == S::STANDING ? T::STANDING_ACTIVITY : T::SITTING_ACTIVITY;
    start(P::SITTING);
    // Done before the switch, because switching the alerts off during WARNING would drop the
    // machine back to SITTING and the wrong state would be saved.
    m_machine->setAlertsEnabled(false);
    m_machine->switchTo(savedState);
    m_machine->setTimer(timer, ticks, 3600, true);
    const QByteArray saved = m_machine->serialize();
    m_machine->setEnabled(false);
    // The saved data carries its own time stamp, so moving the clock between saving and loading is
    // all it takes to be away.
    m_clock->advanceSeconds(away);

    SitStandMachine_ restored;
    restored.initialize();
    restored.setEnabled(true);
    restored.deserialize(saved);
    QCOMPARE(restored.currentStateId(), state);
    // The mark of a restore that was not resumed; startPositionRule() shows what it does.
    QCOMPARE(restored.timerTicks(T::MAIN), state == S::WRONG ? 1 : 0);
    QCOMPARE(restored.timerTicks(timer), restoredTicks);
    // The alerts were saved as off and are off in a new machine, so it is the restore that
    // switches them on.
    QVERIFY(restored.alertsEnabled());
}

// Each row damages the saved object in one way. Without a usable time stamp or state the machine
// falls back to WRONG; bad numbers or types elsewhere do not cost the state, so SITTING is
// resumed. The lambdas are wrapped in std::function because the type of a value must match its
// column exactly.
void tst_SitStandMachine::restoreBadData_data()
{
    QTest::addColumn<std::function<void(QJsonObject &)>>("damage");
    QTest::addColumn<int>("state");

    QTest::newRow("no time stamp") << std::function<void(QJsonObject &)>([](QJsonObject &o) {
        o.remove(QStringLiteral("Timestamp"));
    }) << int(S::WRONG);
    QTest::newRow("time stamp not a time") << std::function<void(QJsonObject &)>([](QJsonObject &o) {
        o.insert(QStringLiteral("Timestamp"), QStringLiteral("yesterday"));
    }) << int(S::WRONG);
    QTest::newRow("negative counts and ticks") << std::function<void(QJsonObject &)>([](QJsonObject &o) {
        o.insert(QStringLiteral("AlertsCount"), -5);
        o.insert(QStringLiteral("IgnoresCount"), -2);
        QJsonArray timers = o.value(QStringLiteral("Timers")).toArray();
        for (int i = 0; i < timers.size(); ++i) {
            QJsonObject timer = timers.at(i).toObject();
            timer.insert(QStringLiteral("Ticks"), -1000000);
            timer.insert(QStringLiteral("Timeout"), -3);
            // QJsonArray and QJsonObject hand out copies, so the changed timer goes back into the
            // array and the array back into the object; leaving out either step would leave the
            // data undamaged.
            timers[i] = timer;
        }
        o.insert(QStringLiteral("Timers"), timers);
    }) << int(S::SITTING);
    QTest::newRow("huge ticks") << std::function<void(QJsonObject &)>([](QJsonObject &o) {
        QJsonArray timers = o.value(QStringLiteral("Timers")).toArray();
        for (int i = 0; i < timers.size(); ++i) {
            QJsonObject timer = timers.at(i).toObject();
            // Only 647 below the largest 32-bit int, 2147483647, so sums with such a count soon
            // pass the range of an int.
            timer.insert(QStringLiteral("Ticks"), 2147483000.0);
            timers[i] = timer;
        }
        o.insert(QStringLiteral("Timers"), timers);
    }) << int(S::SITTING);
    QTest::newRow("unknown state") << std::function<void(QJsonObject &)>([](QJsonObject &o) {
        o.insert(QStringLiteral("CurrentStateId"), 99);
    }) << int(S::WRONG);
    QTest::newRow("state MAIN") << std::function<void(QJsonObject &)>([](QJsonObject &o) {
        // A value that the enumeration knows but that is no state to be in, so a check of the
        // range alone would not catch it.
        o.insert(QStringLiteral("CurrentStateId"), int(S::MAIN));
    }) << int(S::WRONG);
    QTest::newRow("wrong types") << std::function<void(QJsonObject &)>([](QJsonObject &o) {
        o.insert(QStringLiteral("AlertsCount"), QStringLiteral("many"));
        o.insert(QStringLiteral("Timers"), QStringLiteral("none"));
    }) << int(S::SITTING);
}

void tst_SitStandMachine::restoreBadData()
{
    QFETCH(std::function<void(QJsonObject &)>, damage);
    QFETCH(int, state);

    start(P::SITTING, HbSitStandTimerMode::USAGE);
    // Gives the saved data a running activity timer at 99 ticks. The clock is not moved, so
    // undamaged data would be resumed as SITTING.
    m_driver->pulses(100, true);
    QJsonObject saved = QJsonDocument::fromJson(m_machine->serialize()).object();
    m_machine->setEnabled(false);
    damage(saved);

    SitStandMachine_ restored;
    restored.initialize();
    restored.setEnabled(true);
    restored.deserialize(QJsonDocument(saved).toJson());
    QCOMPARE(restored.currentStateId(), state);
    QVERIFY(restored.alertsEnabled());
    QVERIFY(restored.alertsCount() >= 0);
    QVERIFY(restored.ignoresCount() >= 0);
    // Whatever was read, no count or time-out may end up negative.
    for (const int timer : {T::MAIN, T::SITTING_ACTIVITY, T::SITTING_IDLE, T::STANDING_ACTIVITY, T::STANDING_IDLE,
                            T::WARNING_IDLE, T::WRONG}) {
        QVERIFY(restored.timerTicks(timer) >= 0);
        QVERIFY(restored.timerTimeout(timer) >= 0);
    }

    // It runs on from there.
    restored.setDeskPosition(P::SITTING);
    test::PulseDriver driver(&restored);
    // A restore that only looks right could still fail on the next ticks, so the machine has to
    // take two more minutes of use.
    QCOMPARE(driver.pulses(120, true), 120);
}

void tst_SitStandMachine::logLines()
{
    // The level is set and the reader made before a machine of its own is built: the one from
    // init() has already logged its initialization by now.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    test::LogReader log;
    SitStandMachine_ machine;
    machine.initialize();
    machine.setEnabled(true);
    machine.setAlertsEnabled(true);
    test::PulseDriver driver(&machine);
    driver.pulse();
    // Logged as SITTING, since the message gives the position as it is stored. The state stays
    // WRONG, so the last line expected reads WRONG to TAKING.
    machine.setDeskPosition(P::INBETWEEN);
    machine.take();

    const QStringList messages = log.newMessages(QStringLiteral("rvt.state.SitStandMachine"));
    for (const QString &expected :
         {QStringLiteral("SitStandMachine_::initialize ()"), QStringLiteral("Initializing sit stand state machine ()"),
          QStringLiteral("SitStandMachine_::onStartPulse ()"), QStringLiteral("State change => START to WRONG"),
          QStringLiteral("Desk position change => SITTING."), QStringLiteral("Manual take request."),
          QStringLiteral("State change => WRONG to TAKING")})
        QVERIFY2(messages.contains(expected), qPrintable(expected));
}

QM_TEST_GUILESS_MAIN(tst_SitStandMachine)
#include "tst_SitStandMachine.moc"
