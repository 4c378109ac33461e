// SPDX-License-Identifier: MIT
#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "HbState/HbLimitStateMachine.h"
#include "HbState/HbStateMachineType.h"
#include "common/ManualClock.h"
#include "common/PulseDriver.h"
#include "common/TemporaryProfile.h"
#include "data/presets/HbBreakEnforcement.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {

// A limit machine without rules of its own: every limit state reachable from every other,
// so the decisions can be tried in any state.
class LimitProbe : public HbLimitStateMachine
{
    Q_OBJECT
public:
    LimitProbe()
        : HbLimitStateMachine(HbStateMachineType::WEEKLYLIMIT, nullptr)
    {
    }

    void initialize() override
    {
        const QList<int> states{HbBreakState::START, HbBreakState::INTERVAL, HbBreakState::PREWARNING,
                                HbBreakState::WARNING, HbBreakState::INSISTING};
        for (const int state : states) {
            addState(state, {}, {}, {});
            for (const int to : states)
                addTransition(state, to);
        }
        addTimer(HbBreakTimer::ACTIVITY);
        addTimer(HbBreakTimer::USAGE);
    }

    void runIn(int state)
    {
        setEnabled(true);
        switchTo(state);
    }

    using HbLimitStateMachine::needsReset;
    using HbLimitStateMachine::resetCounters;
    using HbLimitStateMachine::setPeriodLength;
    using HbLimitStateMachine::updateUsageTimers;
};

} // namespace

class tst_HbLimitStateMachine : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void defaultsAndSavedNames();
    void savedRoundTrip();
    void neverTaken();
    void canPostpone_data();
    void canPostpone();
    void postponeCountsAsIgnored();
    void applyEnforcement_data();
    void applyEnforcement();
    void mustInsist_data();
    void mustInsist();
    void needsReset_data();
    void needsReset();
    void usageTimers();
    void resetCountersAndRestart();

private:
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<LimitProbe> m_machine;
};

void tst_HbLimitStateMachine::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_machine = std::make_unique<LimitProbe>();
    m_machine->initialize();
}

void tst_HbLimitStateMachine::cleanup()
{
    m_machine.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbLimitStateMachine::defaultsAndSavedNames()
{
    QCOMPARE(m_machine->warningTimeout(), 30);
    QCOMPARE(m_machine->enforcement(), int(HbBreakEnforcement::LOW));
    QVERIFY(m_machine->alertsEnabled());
    QVERIFY(!m_machine->resetDate().isValid());
    QVERIFY(!m_machine->isLastWarning());

    m_machine->setResetDate(QDate(2025, 5, 13));
    const QJsonObject saved = QJsonDocument::fromJson(m_machine->serialize()).object();
    for (const char *name : {"Overdue", "AlertsCount", "IgnoresCount", "AlertsEnabled", "ResetDate"})
        QVERIFY2(saved.contains(QLatin1String(name)), name);
    QCOMPARE(saved.value(QStringLiteral("ResetDate")).toString(), QStringLiteral("2025-05-13"));
    // Names without a property are kept in the document, always empty.
    QVERIFY(saved.value(QStringLiteral("PreAlertsCount")).isNull());
    QVERIFY(saved.value(QStringLiteral("NumberOfPreAlerts")).isNull());
    for (const char *name : {"Interval", "Duration", "Enforcement", "NumberOfAlerts", "LastWarning"})
        QVERIFY2(!saved.contains(QLatin1String(name)), name);
}

void tst_HbLimitStateMachine::savedRoundTrip()
{
    m_machine->runIn(HbBreakState::INTERVAL);
    m_machine->setOverdue(true);
    m_machine->setAlertsCount(2);
    m_machine->setIgnoresCount(1);
    m_machine->setAlertsEnabled(false);
    m_machine->setResetDate(QDate(2025, 5, 12));
    m_machine->setTimer(HbBreakTimer::USAGE, 700, 10800, true);
    const QByteArray saved = m_machine->serialize();

    LimitProbe restored;
    restored.initialize();
    restored.deserialize(saved);
    QCOMPARE(restored.currentStateId(), int(HbBreakState::INTERVAL));
    QVERIFY(restored.isOverdue());
    QCOMPARE(restored.alertsCount(), 2);
    QCOMPARE(restored.ignoresCount(), 1);
    QVERIFY(!restored.alertsEnabled());
    QCOMPARE(restored.resetDate(), QDate(2025, 5, 12));
    QCOMPARE(restored.timerTicks(HbBreakTimer::USAGE), 700);
    QCOMPARE(restored.timerTimeout(HbBreakTimer::USAGE), 10800);
}

void tst_HbLimitStateMachine::neverTaken()
{
    for (const int state : {HbBreakState::INTERVAL, HbBreakState::WARNING, HbBreakState::INSISTING}) {
        m_machine->runIn(state);
        QVERIFY(!m_machine->canTake());
        m_machine->take();
        QCOMPARE(m_machine->currentStateId(), state);
    }
}

void tst_HbLimitStateMachine::canPostpone_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("lastWarning");
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<bool>("expected");

    QTest::newRow("insisting, HIGH") << int(HbBreakState::INSISTING) << true << int(HbBreakEnforcement::HIGH) << true;
    QTest::newRow("warning") << int(HbBreakState::WARNING) << false << int(HbBreakEnforcement::HIGH) << true;
    QTest::newRow("last warning, QUIET") << int(HbBreakState::WARNING) << true << int(HbBreakEnforcement::QUIET)
                                         << true;
    QTest::newRow("last warning, LOW") << int(HbBreakState::WARNING) << true << int(HbBreakEnforcement::LOW) << true;
    QTest::newRow("last warning, MEDIUM_LOW") << int(HbBreakState::WARNING) << true
                                              << int(HbBreakEnforcement::MEDIUM_LOW) << false;
    QTest::newRow("last warning, HIGH") << int(HbBreakState::WARNING) << true << int(HbBreakEnforcement::HIGH)
                                        << false;
    QTest::newRow("prewarning") << int(HbBreakState::PREWARNING) << false << int(HbBreakEnforcement::LOW) << false;
    QTest::newRow("interval") << int(HbBreakState::INTERVAL) << false << int(HbBreakEnforcement::LOW) << false;
    QTest::newRow("start") << int(HbBreakState::START) << false << int(HbBreakEnforcement::LOW) << false;
}

void tst_HbLimitStateMachine::canPostpone()
{
    QFETCH(int, state);
    QFETCH(bool, lastWarning);
    QFETCH(int, enforcement);
    QFETCH(bool, expected);

    m_machine->runIn(state);
    m_machine->setLastWarning(lastWarning);
    m_machine->setEnforcement(enforcement);
    const test::PulseDriver driver(m_machine.get());
    QCOMPARE(m_machine->canPostpone(), expected);
    m_machine->postpone();
    QCOMPARE(m_machine->currentStateId(), expected ? int(HbBreakState::INTERVAL) : state);
    QCOMPARE(driver.signalIds(), expected ? QList<int>{HbBreakSignal::IGNORED} : QList<int>{});
    QCOMPARE(m_machine->ignoresCount(), expected ? 1 : 0);
}

void tst_HbLimitStateMachine::postponeCountsAsIgnored()
{
    m_machine->runIn(HbBreakState::INSISTING);
    const test::PulseDriver driver(m_machine.get());
    m_machine->postpone();
    m_machine->switchTo(HbBreakState::WARNING);
    m_machine->postpone();
    QCOMPARE(driver.signalIds(), (QList<int>{HbBreakSignal::IGNORED, HbBreakSignal::IGNORED}));
    QCOMPARE(m_machine->ignoresCount(), 2);
    QCOMPARE(m_machine->alertsCount(), 0);
}

void tst_HbLimitStateMachine::applyEnforcement_data()
{
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<int>("numberOfAlerts");
    QTest::addColumn<int>("numberOfIgnores");

    // The machine had 3 ignores before.
    QTest::newRow("QUIET") << int(HbBreakEnforcement::QUIET) << 0 << 0;
    QTest::newRow("LOW") << int(HbBreakEnforcement::LOW) << 3 << 3;
    QTest::newRow("MEDIUM_LOW") << int(HbBreakEnforcement::MEDIUM_LOW) << 10 << 10;
    QTest::newRow("MEDIUM keeps ignores") << int(HbBreakEnforcement::MEDIUM) << 10 << 3;
    QTest::newRow("MEDIUM_HIGH keeps ignores") << int(HbBreakEnforcement::MEDIUM_HIGH) << 10 << 3;
    QTest::newRow("HIGH keeps ignores") << int(HbBreakEnforcement::HIGH) << 10 << 3;
}

void tst_HbLimitStateMachine::applyEnforcement()
{
    QFETCH(int, enforcement);
    QFETCH(int, numberOfAlerts);
    QFETCH(int, numberOfIgnores);

    m_machine->setNumberOfAlerts(1);
    m_machine->setNumberOfIgnores(3);
    m_machine->setEnforcement(enforcement);
    m_machine->applyEnforcement();
    QCOMPARE(m_machine->numberOfAlerts(), numberOfAlerts);
    QCOMPARE(m_machine->numberOfIgnores(), numberOfIgnores);
}

void tst_HbLimitStateMachine::mustInsist_data()
{
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<bool>("expected");

    QTest::newRow("QUIET") << int(HbBreakEnforcement::QUIET) << false;
    QTest::newRow("LOW") << int(HbBreakEnforcement::LOW) << false;
    QTest::newRow("MEDIUM_LOW") << int(HbBreakEnforcement::MEDIUM_LOW) << true;
    QTest::newRow("HIGH") << int(HbBreakEnforcement::HIGH) << true;
}

void tst_HbLimitStateMachine::mustInsist()
{
    QFETCH(int, enforcement);
    QFETCH(bool, expected);

    m_machine->setEnforcement(enforcement);
    QCOMPARE(m_machine->mustInsist(), expected);
}

void tst_HbLimitStateMachine::needsReset_data()
{
    QTest::addColumn<int>("maximumDays");          // hours: 24 a day
    QTest::addColumn<int>("resetInDays");          // from today; -99: unset
    QTest::addColumn<int>("activitySeconds");
    QTest::addColumn<int>("usageSeconds");
    QTest::addColumn<bool>("expected");

    const int hours168 = 168 * 3600;
    QTest::newRow("never set") << 7 << -99 << 0 << 0 << true;
    QTest::newRow("due today") << 7 << 0 << 0 << 0 << true;
    QTest::newRow("passed") << 7 << -1 << 0 << 0 << true;
    QTest::newRow("tomorrow") << 7 << 1 << 0 << 0 << false;
    QTest::newRow("a week ahead") << 7 << 7 << 0 << 0 << false;
    QTest::newRow("eight days ahead: clock moved back") << 7 << 8 << 0 << 0 << true;
    QTest::newRow("daily, two days ahead") << 1 << 2 << 0 << 0 << true;
    QTest::newRow("168 h of activity") << 7 << 3 << hours168 + 3599 << 0 << false;
    QTest::newRow("169 h of activity") << 7 << 3 << hours168 + 3600 << 0 << true;
    QTest::newRow("169 h of use") << 7 << 3 << 0 << hours168 + 3600 << true;
    QTest::newRow("daily, 25 h of use") << 1 << 1 << 0 << 25 * 3600 << true;
}

void tst_HbLimitStateMachine::needsReset()
{
    QFETCH(int, maximumDays);
    QFETCH(int, resetInDays);
    QFETCH(int, activitySeconds);
    QFETCH(int, usageSeconds);
    QFETCH(bool, expected);

    m_machine->setPeriodLength(24 * maximumDays, maximumDays);
    if (resetInDays != -99)
        m_machine->setResetDate(m_clock->now().date().addDays(resetInDays));
    m_machine->setTimerTicks(HbBreakTimer::ACTIVITY, activitySeconds);
    m_machine->setTimerTicks(HbBreakTimer::USAGE, usageSeconds);
    QCOMPARE(m_machine->needsReset(), expected);
}

void tst_HbLimitStateMachine::usageTimers()
{
    m_machine->setIdleThreshold(2);
    m_machine->onActivity(test::PulseDriver::keyboardEvent());
    m_machine->updateUsageTimers();
    QVERIFY(m_machine->isTimerEnabled(HbBreakTimer::ACTIVITY));
    QVERIFY(m_machine->isTimerEnabled(HbBreakTimer::USAGE));

    // A pause shorter than the idle threshold still counts as use.
    m_machine->onPulse();   // clears the activity flag; a disabled machine runs no handler
    m_machine->updateUsageTimers();
    QVERIFY(m_machine->isTimerEnabled(HbBreakTimer::ACTIVITY));
    QVERIFY(m_machine->isTimerEnabled(HbBreakTimer::USAGE));
    m_machine->updateUsageTimers();
    QVERIFY(!m_machine->isTimerEnabled(HbBreakTimer::ACTIVITY));
    QVERIFY(!m_machine->isTimerEnabled(HbBreakTimer::USAGE));
}

void tst_HbLimitStateMachine::resetCountersAndRestart()
{
    m_machine->runIn(HbBreakState::WARNING);
    m_machine->setOverdue(true);
    m_machine->setAlertsCount(4);
    m_machine->setIgnoresCount(2);
    m_machine->resetCounters();
    QVERIFY(!m_machine->isOverdue());
    QCOMPARE(m_machine->alertsCount(), 0);
    QCOMPARE(m_machine->ignoresCount(), 0);

    m_machine->restart();
    QCOMPARE(m_machine->currentStateId(), int(HbBreakState::START));
}

QM_TEST_GUILESS_MAIN(tst_HbLimitStateMachine)
#include "tst_HbLimitStateMachine.moc"
