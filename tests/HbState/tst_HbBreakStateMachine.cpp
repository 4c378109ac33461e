// SPDX-License-Identifier: MIT
#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakStateMachine.h"
#include "HbState/HbBreakTimer.h"
#include "HbState/HbStateMachineType.h"
#include "common/ManualClock.h"
#include "common/PulseDriver.h"
#include "common/TemporaryProfile.h"
#include "data/presets/HbBreakEnforcement.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A break machine without rules of its own: every break state reachable from every other,
// so the decisions can be tried in any state. Enter handlers note what they saw.
class BreakProbe : public HbBreakStateMachine
{
    Q_OBJECT
public:
    BreakProbe()
        : HbBreakStateMachine(HbStateMachineType::RESTBREAK, nullptr)
    {
    }

    void initialize() override
    {
        const QList<int> states{HbBreakState::START, HbBreakState::INTERVAL, HbBreakState::WARNING,
                                HbBreakState::TAKING, HbBreakState::INSISTING};
        for (const int state : states) {
            addState(state, [this, state] {
                entered.append(state);
                postponingOnEnter = isPostponing();
            }, {}, {});
            for (const int to : states)
                addTransition(state, to);
        }
        addTimer(HbBreakTimer::ACTIVITY);
        addTimer(HbBreakTimer::IDLE);
        setInterval(300);
        setDurationPostpone(60);
    }

    // Enabled, in state (through INTERVAL when needed).
    void runIn(int state)
    {
        setEnabled(true);
        switchTo(state);
        entered.clear();
    }

    using HbBreakStateMachine::handleAlertTimeout;
    using HbBreakStateMachine::resetCounters;
    using HbBreakStateMachine::updateActivityTimers;

    QList<int> entered;
    bool postponingOnEnter = false;
};

QList<int> ids(const QSignalSpy &spy)
{
    QList<int> result;
    for (const QList<QVariant> &arguments : spy)
        result.append(arguments.at(0).toInt());
    return result;
}

} // namespace

class tst_HbBreakStateMachine : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void defaultsAndSavedNames();
    void canTake_data();
    void canTake();
    void takeSetsManualTake();
    void canPostpone_data();
    void canPostpone();
    void postponeStartsPostponeInterval();
    void canIgnore_data();
    void canIgnore();
    void ignoreCounts_data();
    void ignoreCounts();
    void manualTakeLeftWithoutSignal();
    void mustInsist_data();
    void mustInsist();
    void alertTimeout_data();
    void alertTimeout();
    void disablingAlerts_data();
    void disablingAlerts();
    void restartClearsYielding();
    void resetCounters();
    void activityTimers();

private:
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<BreakProbe> m_machine;
};

void tst_HbBreakStateMachine::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_machine = std::make_unique<BreakProbe>();
    m_machine->initialize();
}

void tst_HbBreakStateMachine::cleanup()
{
    m_machine.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbBreakStateMachine::defaultsAndSavedNames()
{
    const BreakProbe machine;
    QCOMPARE(machine.warningTimeout(), 30);
    QCOMPARE(machine.enforcement(), int(HbBreakEnforcement::LOW));
    QVERIFY(machine.alertsEnabled());
    QCOMPARE(machine.numberOfAlerts(), 0);
    QVERIFY(!machine.isYielding());

    const QJsonObject saved = QJsonDocument::fromJson(m_machine->serialize()).object();
    for (const char *name : {"Overdue", "Postponing", "MustInsist", "AlertsCount", "IgnoresCount", "AlertsEnabled",
                             "ManualTake"})
        QVERIFY2(saved.contains(QLatin1String(name)), name);
    // Settings and Yielding come from elsewhere at every start.
    for (const char *name : {"Interval", "Duration", "Enforcement", "Yielding", "NumberOfAlerts"})
        QVERIFY2(!saved.contains(QLatin1String(name)), name);
}

void tst_HbBreakStateMachine::canTake_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("yielding");
    QTest::addColumn<bool>("expected");

    QTest::newRow("interval") << int(HbBreakState::INTERVAL) << false << true;
    QTest::newRow("interval, yielding") << int(HbBreakState::INTERVAL) << true << false;
    QTest::newRow("start") << int(HbBreakState::START) << false << false;
    QTest::newRow("warning") << int(HbBreakState::WARNING) << false << false;
    QTest::newRow("insisting") << int(HbBreakState::INSISTING) << false << false;
}

void tst_HbBreakStateMachine::canTake()
{
    QFETCH(int, state);
    QFETCH(bool, yielding);
    QFETCH(bool, expected);

    m_machine->runIn(state);
    m_machine->setYielding(yielding);
    QCOMPARE(m_machine->canTake(), expected);
    m_machine->take();
    QCOMPARE(m_machine->currentStateId(), expected ? int(HbBreakState::WARNING) : state);
    QCOMPARE(m_machine->isManualTake(), expected);
}

void tst_HbBreakStateMachine::takeSetsManualTake()
{
    m_machine->runIn(HbBreakState::INTERVAL);
    QSignalSpy signalSpy(m_machine.get(), &HbStateMachine::signal);
    m_machine->take();
    QCOMPARE(m_machine->entered, QList<int>{HbBreakState::WARNING});
    QVERIFY(m_machine->isManualTake());
    QVERIFY(signalSpy.isEmpty());
    // A manual take is never postponed.
    m_machine->setNumberOfAlerts(3);
    QVERIFY(!m_machine->canPostpone());
}

void tst_HbBreakStateMachine::canPostpone_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("alertsCount");
    QTest::addColumn<int>("numberOfAlerts");
    QTest::addColumn<bool>("expected");

    QTest::newRow("warning, one of two") << int(HbBreakState::WARNING) << 1 << 2 << true;
    QTest::newRow("taking") << int(HbBreakState::TAKING) << 0 << 2 << true;
    QTest::newRow("insisting") << int(HbBreakState::INSISTING) << 1 << 2 << true;
    QTest::newRow("warning, alerts used up") << int(HbBreakState::WARNING) << 2 << 2 << false;
    QTest::newRow("no alerts allowed") << int(HbBreakState::WARNING) << 0 << 0 << false;
    QTest::newRow("interval") << int(HbBreakState::INTERVAL) << 0 << 2 << false;
    QTest::newRow("start") << int(HbBreakState::START) << 0 << 2 << false;
}

void tst_HbBreakStateMachine::canPostpone()
{
    QFETCH(int, state);
    QFETCH(int, alertsCount);
    QFETCH(int, numberOfAlerts);
    QFETCH(bool, expected);

    m_machine->runIn(state);
    m_machine->setAlertsCount(alertsCount);
    m_machine->setNumberOfAlerts(numberOfAlerts);
    QSignalSpy signalSpy(m_machine.get(), &HbStateMachine::signal);
    QCOMPARE(m_machine->canPostpone(), expected);
    m_machine->postpone();
    QCOMPARE(m_machine->currentStateId(), expected ? int(HbBreakState::INTERVAL) : state);
    QCOMPARE(ids(signalSpy), expected ? QList<int>{HbBreakSignal::POSTPONED} : QList<int>{});
}

void tst_HbBreakStateMachine::postponeStartsPostponeInterval()
{
    m_machine->runIn(HbBreakState::WARNING);
    m_machine->setNumberOfAlerts(2);
    m_machine->setTimer(HbBreakTimer::ACTIVITY, 40, 375, true);
    m_machine->postpone();
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 0);
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::ACTIVITY), 60);
    QVERIFY(!m_machine->isTimerEnabled(HbBreakTimer::ACTIVITY));
    // Set after the switch: the INTERVAL enter handler still saw it clear.
    QVERIFY(!m_machine->postponingOnEnter);
    QVERIFY(m_machine->isPostponing());
}

void tst_HbBreakStateMachine::canIgnore_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<int>("numberOfIgnores");
    QTest::addColumn<int>("ignoresCount");
    QTest::addColumn<bool>("alertsEnabled");
    QTest::addColumn<bool>("manualTake");
    QTest::addColumn<bool>("expected");

    // Below MEDIUM ignoring is unlimited.
    for (const int state : {HbBreakState::INTERVAL, HbBreakState::WARNING, HbBreakState::TAKING,
                            HbBreakState::INSISTING}) {
        QTest::addRow("LOW, none allowed, state %d", state)
            << state << int(HbBreakEnforcement::LOW) << 0 << 5 << true << false << true;
    }
    QTest::newRow("MEDIUM_LOW, none allowed") << int(HbBreakState::WARNING) << int(HbBreakEnforcement::MEDIUM_LOW)
                                              << 0 << 5 << true << false << true;
    QTest::newRow("MEDIUM, none allowed") << int(HbBreakState::WARNING) << int(HbBreakEnforcement::MEDIUM) << 0 << 0
                                          << true << false << false;
    QTest::newRow("MEDIUM, one left") << int(HbBreakState::WARNING) << int(HbBreakEnforcement::MEDIUM) << 2 << 1
                                      << true << false << true;
    QTest::newRow("HIGH, used up") << int(HbBreakState::INSISTING) << int(HbBreakEnforcement::HIGH) << 1 << 1 << true
                                   << false << false;
    QTest::newRow("MEDIUM, none allowed, alerts off") << int(HbBreakState::WARNING)
                                                      << int(HbBreakEnforcement::MEDIUM) << 0 << 0 << false << false
                                                      << true;
    QTest::newRow("MEDIUM, none allowed, manual take") << int(HbBreakState::WARNING)
                                                       << int(HbBreakEnforcement::MEDIUM) << 0 << 0 << true << true
                                                       << true;
    QTest::newRow("start") << int(HbBreakState::START) << int(HbBreakEnforcement::LOW) << 3 << 0 << true << false
                           << false;
}

void tst_HbBreakStateMachine::canIgnore()
{
    QFETCH(int, state);
    QFETCH(int, enforcement);
    QFETCH(int, numberOfIgnores);
    QFETCH(int, ignoresCount);
    QFETCH(bool, alertsEnabled);
    QFETCH(bool, manualTake);
    QFETCH(bool, expected);

    m_machine->setAlertsEnabled(alertsEnabled);   // before any prompt: only the flag
    m_machine->runIn(state);
    m_machine->setEnforcement(enforcement);
    m_machine->setNumberOfIgnores(numberOfIgnores);
    m_machine->setIgnoresCount(ignoresCount);
    m_machine->setManualTake(manualTake);
    QCOMPARE(m_machine->canIgnore(), expected);
}

void tst_HbBreakStateMachine::ignoreCounts_data()
{
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<int>("ignoresAfter");

    QTest::newRow("LOW") << int(HbBreakEnforcement::LOW) << 0;
    QTest::newRow("MEDIUM_LOW") << int(HbBreakEnforcement::MEDIUM_LOW) << 0;
    QTest::newRow("MEDIUM") << int(HbBreakEnforcement::MEDIUM) << 1;
    QTest::newRow("HIGH") << int(HbBreakEnforcement::HIGH) << 1;
}

void tst_HbBreakStateMachine::ignoreCounts()
{
    QFETCH(int, enforcement);
    QFETCH(int, ignoresAfter);

    m_machine->runIn(HbBreakState::WARNING);
    m_machine->setEnforcement(enforcement);
    m_machine->setNumberOfIgnores(1);
    m_machine->setAlertsCount(2);
    m_machine->setTimer(HbBreakTimer::ACTIVITY, 99, 375, true);
    QSignalSpy signalSpy(m_machine.get(), &HbStateMachine::signal);
    m_machine->ignore();
    QCOMPARE(ids(signalSpy), QList<int>{HbBreakSignal::IGNORED});
    QCOMPARE(m_machine->currentStateId(), int(HbBreakState::INTERVAL));
    QCOMPARE(m_machine->alertsCount(), 0);
    QCOMPARE(m_machine->ignoresCount(), ignoresAfter);
    // A full interval again.
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 0);
    QCOMPARE(m_machine->timerTimeout(HbBreakTimer::ACTIVITY), 300);
    QVERIFY(!m_machine->isTimerEnabled(HbBreakTimer::ACTIVITY));
}

void tst_HbBreakStateMachine::manualTakeLeftWithoutSignal()
{
    m_machine->runIn(HbBreakState::INTERVAL);
    m_machine->setEnforcement(HbBreakEnforcement::MEDIUM);
    m_machine->setTimer(HbBreakTimer::ACTIVITY, 120, 300, true);
    QSignalSpy signalSpy(m_machine.get(), &HbStateMachine::signal);
    m_machine->take();
    m_machine->ignore();
    QCOMPARE(m_machine->currentStateId(), int(HbBreakState::INTERVAL));
    QVERIFY(signalSpy.isEmpty());
    QCOMPARE(m_machine->ignoresCount(), 0);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 0);   // the interval starts again
}

void tst_HbBreakStateMachine::mustInsist_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<bool>("manualTake");
    QTest::addColumn<bool>("expected");

    QTest::newRow("warning, LOW") << int(HbBreakState::WARNING) << int(HbBreakEnforcement::LOW) << false << false;
    QTest::newRow("warning, MEDIUM_LOW") << int(HbBreakState::WARNING) << int(HbBreakEnforcement::MEDIUM_LOW) << false
                                         << true;
    QTest::newRow("taking, HIGH") << int(HbBreakState::TAKING) << int(HbBreakEnforcement::HIGH) << false << true;
    QTest::newRow("taking, HIGH, manual") << int(HbBreakState::TAKING) << int(HbBreakEnforcement::HIGH) << true
                                          << false;
    QTest::newRow("insisting, HIGH") << int(HbBreakState::INSISTING) << int(HbBreakEnforcement::HIGH) << false
                                     << false;
    QTest::newRow("interval, HIGH") << int(HbBreakState::INTERVAL) << int(HbBreakEnforcement::HIGH) << false << false;
}

void tst_HbBreakStateMachine::mustInsist()
{
    QFETCH(int, state);
    QFETCH(int, enforcement);
    QFETCH(bool, manualTake);
    QFETCH(bool, expected);

    m_machine->runIn(state);
    m_machine->setEnforcement(enforcement);
    m_machine->setManualTake(manualTake);
    QCOMPARE(m_machine->mustInsist(), expected);
}

void tst_HbBreakStateMachine::alertTimeout_data()
{
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<int>("numberOfAlerts");
    QTest::addColumn<int>("numberOfIgnores");
    QTest::addColumn<bool>("manualTake");
    QTest::addColumn<int>("stateAfter");
    QTest::addColumn<QList<int>>("signalsSent");

    QTest::newRow("manual take: ignored quietly")
        << int(HbBreakEnforcement::HIGH) << 2 << 0 << true << int(HbBreakState::INTERVAL) << QList<int>{};
    QTest::newRow("MEDIUM_LOW: insists") << int(HbBreakEnforcement::MEDIUM_LOW) << 2 << 0 << false
                                         << int(HbBreakState::INSISTING) << QList<int>{};
    QTest::newRow("LOW: postponed while allowed") << int(HbBreakEnforcement::LOW) << 2 << 0 << false
                                                  << int(HbBreakState::INTERVAL)
                                                  << QList<int>{HbBreakSignal::POSTPONED};
    QTest::newRow("LOW: else ignored") << int(HbBreakEnforcement::LOW) << 0 << 0 << false
                                       << int(HbBreakState::INTERVAL) << QList<int>{HbBreakSignal::IGNORED};
}

void tst_HbBreakStateMachine::alertTimeout()
{
    QFETCH(int, enforcement);
    QFETCH(int, numberOfAlerts);
    QFETCH(int, numberOfIgnores);
    QFETCH(bool, manualTake);
    QFETCH(int, stateAfter);
    QFETCH(QList<int>, signalsSent);

    m_machine->runIn(HbBreakState::WARNING);
    m_machine->setEnforcement(enforcement);
    m_machine->setNumberOfAlerts(numberOfAlerts);
    m_machine->setNumberOfIgnores(numberOfIgnores);
    m_machine->setManualTake(manualTake);
    QSignalSpy signalSpy(m_machine.get(), &HbStateMachine::signal);
    m_machine->handleAlertTimeout();
    QCOMPARE(m_machine->currentStateId(), stateAfter);
    QCOMPARE(ids(signalSpy), signalsSent);
}

void tst_HbBreakStateMachine::disablingAlerts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("numberOfAlerts");
    QTest::addColumn<int>("stateAfter");
    QTest::addColumn<QList<int>>("signalsSent");

    QTest::newRow("interval: only the flag") << int(HbBreakState::INTERVAL) << 2 << int(HbBreakState::INTERVAL)
                                             << QList<int>{};
    QTest::newRow("warning, postpone allowed") << int(HbBreakState::WARNING) << 2 << int(HbBreakState::INTERVAL)
                                               << QList<int>{HbBreakSignal::POSTPONED};
    QTest::newRow("taking, no postpone") << int(HbBreakState::TAKING) << 0 << int(HbBreakState::INTERVAL)
                                         << QList<int>{HbBreakSignal::IGNORED};
}

void tst_HbBreakStateMachine::disablingAlerts()
{
    QFETCH(int, state);
    QFETCH(int, numberOfAlerts);
    QFETCH(int, stateAfter);
    QFETCH(QList<int>, signalsSent);

    m_machine->runIn(state);
    m_machine->setNumberOfAlerts(numberOfAlerts);
    // Ignores used up at HIGH: disabled alerts still allow the ignore.
    m_machine->setEnforcement(HbBreakEnforcement::HIGH);
    QSignalSpy signalSpy(m_machine.get(), &HbStateMachine::signal);
    m_machine->setAlertsEnabled(false);
    QVERIFY(!m_machine->alertsEnabled());
    QCOMPARE(m_machine->currentStateId(), stateAfter);
    QCOMPARE(ids(signalSpy), signalsSent);

    // Enabling them again does nothing else; nor does disabling them twice.
    m_machine->switchTo(state);
    m_machine->setAlertsEnabled(false);
    m_machine->setAlertsEnabled(true);
    QCOMPARE(m_machine->currentStateId(), state);
    QCOMPARE(ids(signalSpy), signalsSent);
}

void tst_HbBreakStateMachine::restartClearsYielding()
{
    m_machine->runIn(HbBreakState::START);
    m_machine->setYielding(true);
    QSignalSpy yieldSpy(m_machine.get(), &HbBreakStateMachine::yieldChanged);
    QSignalSpy changedSpy(m_machine.get(), &HbStateMachine::stateChanged);
    m_machine->setYielding(true);   // the same value: no signal
    QCOMPARE(yieldSpy.size(), 0);
    m_machine->restart();
    QCOMPARE(changedSpy.size(), 0);   // already in START
    QVERIFY(!m_machine->isYielding());
    QCOMPARE(yieldSpy.size(), 1);

    m_machine->switchTo(HbBreakState::WARNING);
    m_machine->restart();
    QCOMPARE(m_machine->currentStateId(), int(HbBreakState::START));
    QCOMPARE(changedSpy.size(), 2);
    QCOMPARE(yieldSpy.size(), 1);
}

void tst_HbBreakStateMachine::resetCounters()
{
    m_machine->setAlertsCount(2);
    m_machine->setIgnoresCount(3);
    m_machine->setOverdue(true);
    m_machine->setManualTake(true);
    m_machine->setPostponing(true);
    m_machine->resetCounters();
    QCOMPARE(m_machine->alertsCount(), 0);
    QCOMPARE(m_machine->ignoresCount(), 0);
    QVERIFY(!m_machine->isOverdue());
    QVERIFY(!m_machine->isManualTake());
    QVERIFY(!m_machine->isPostponing());
}

void tst_HbBreakStateMachine::activityTimers()
{
    m_machine->runIn(HbBreakState::INTERVAL);
    m_machine->setIdleThreshold(3);
    m_machine->setTimer(HbBreakTimer::ACTIVITY, 0, 300, false);
    m_machine->setTimer(HbBreakTimer::IDLE, 0, 8, false);
    // Each step runs as a pulse handler would: after the timers counted.
    m_machine->addState(HbBreakState::INTERVAL, {}, [this] { m_machine->updateActivityTimers(); }, {});
    test::PulseDriver driver(m_machine.get());

    // Without any work the pause is not counted.
    driver.pulses(4);
    QVERIFY(!m_machine->isTimerEnabled(HbBreakTimer::IDLE));

    driver.pulse(true);
    QVERIFY(m_machine->isTimerEnabled(HbBreakTimer::ACTIVITY));
    driver.pulses(2, true);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 2);

    // A pause: IDLE starts with the first pulse without input; ACTIVITY counts on through
    // the threshold's pulses and stops at the third.
    driver.pulse();
    QVERIFY(m_machine->isTimerEnabled(HbBreakTimer::IDLE));
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::IDLE), 0);
    driver.pulses(2);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 5);
    QVERIFY(!m_machine->isTimerEnabled(HbBreakTimer::ACTIVITY));
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::IDLE), 2);
    driver.pulses(3);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::ACTIVITY), 5);
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::IDLE), 5);

    // Input ends the pause.
    driver.pulse(true);
    QVERIFY(m_machine->isTimerEnabled(HbBreakTimer::ACTIVITY));
    QVERIFY(!m_machine->isTimerEnabled(HbBreakTimer::IDLE));
    QCOMPARE(m_machine->timerTicks(HbBreakTimer::IDLE), 0);
}

QM_TEST_GUILESS_MAIN(tst_HbBreakStateMachine)
#include "tst_HbBreakStateMachine.moc"
