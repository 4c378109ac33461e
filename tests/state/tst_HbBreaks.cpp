// SPDX-License-Identifier: MIT
#include "state/HbBreaks.h"

#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "HbState/HbStateMachineManager.h"
#include "HbState/HbStateMachineType.h"
#include "analysis/HbAnalysisEventFilter.h"
#include "analysis/HbAnalysisListener.h"
#include "common/ManualClock.h"
#include "common/PulseDriver.h"
#include "common/StoredMachines.h"
#include "common/TemporaryProfile.h"
#include "data/HbBreaksDailyUsageRecord.h"
#include "data/HbBreaksUseRecord.h"
#include "data/HbDataStore.h"
#include "data/HbSettingRecord.h"
#include "data/presets/HbPresets.h"
#include "recorder/HbRecorder.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineMicropause.h"
#include "state/MachineRestBreak.h"
#include "state/MachineWeeklyLimit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace state;

namespace {

// An analysis handler that only shows whether its category is switched on.
class CategoryProbe : public HbAnalysisHandler
{
public:
    explicit CategoryProbe(HbAnalysisCategory::Flag category)
        : HbAnalysisHandler(category, HbAnalysisEventFilter::NONE)
    {
    }
    void persist() override {}
};

HbDataStore_ *store() { return HbDataStore_::instance(); }

void setModules(int attributes)
{
    store()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, attributes);
}

// The built-in presets with one frequency preset changed.
void storePresets(int frequencyIndex, const QString &key, const QJsonValue &value)
{
    HbPresets presets;
    presets.fromJson({});
    QJsonObject root = QJsonDocument::fromJson(presets.toJson()).object();
    QJsonArray frequencies = root.value(QStringLiteral("FrequencyPresets")).toArray();
    QJsonObject frequency = frequencies.at(frequencyIndex).toObject();
    frequency.insert(key, value);
    frequencies.replace(frequencyIndex, frequency);
    root.insert(QStringLiteral("FrequencyPresets"), frequencies);
    store()->setCurrentState(HbCurrentState::BREAK_PRESETS, QJsonDocument(root).toJson());
}

// The stored rows of the settings 100 to 113, by id, as written in the file.
QMap<int, QVariant> appliedSettings()
{
    QMap<int, QVariant> values;
    const HbRecordList<HbSettingRecord> records =
        store()->selectRecords<HbSettingRecord>(QStringLiteral("Id BETWEEN 100 AND 113"));
    for (const QSharedPointer<HbSettingRecord> &record : std::as_const(*records))
        values.insert(record->id(), record->value());
    return values;
}

// Each timer's enabled flag, ticks and timeout, by id (a timer the machine lacks reads 0).
QMap<int, QList<int>> timers(const HbStateMachine *machine)
{
    QMap<int, QList<int>> values;
    for (const int id : {HbBreakTimer::ACTIVITY, HbBreakTimer::IDLE, HbBreakTimer::WARNING, HbBreakTimer::USAGE})
        values.insert(id, {machine->isTimerEnabled(id), machine->timerTicks(id), machine->timerTimeout(id)});
    return values;
}

QList<HbStateMachine *> breakMachines()
{
    return {MachineMicropause_::instance(), MachineRestBreak_::instance(), MachineDailyLimit_::instance(),
            MachineWeeklyLimit_::instance()};
}

} // namespace

// The engine is one set of singletons per process; each test puts the parts it reads
// into a known state first.
class tst_HbBreaks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wiresTheFourMachines();
    void appliesPresets_data();
    void appliesPresets();
    void shorterIntervalPromptsAtNextPulse();
    void presetSwitchingOffRestartsMachine();
    void moduleSwitchesAnalysis_data();
    void moduleSwitchesAnalysis();
    void moduleOffRestartsMachinesAndEmptiesBreakTables();
    void moduleOnResumesMachines();
    void unchangedSettingsKeepRestoredTimers_data();
    void unchangedSettingsKeepRestoredTimers();
    void changedSettingsPlanRestoredTimersAgain();
    void killAfterAChangeRestoresTheChange_data();
    void killAfterAChangeRestoresTheChange();

private:
    // Worked until the micropause prompts.
    void promptMicropause();

    std::unique_ptr<test::ManualClock> m_clock;
    QSharedPointer<CategoryProbe> m_breaksProbe;
    QSharedPointer<CategoryProbe> m_deviceProbe;
    std::unique_ptr<test::PulseDriver> m_micropause;
};

void tst_HbBreaks::initTestCase()
{
    m_clock = std::make_unique<test::ManualClock>();
    setModules(HbModuleAttribute::SHOW_BREAKSANDEXERCISEREMINDERS);
    HbBreaks_::instance();
    m_breaksProbe = QSharedPointer<CategoryProbe>::create(HbAnalysisCategory::BREAKS);
    m_deviceProbe = QSharedPointer<CategoryProbe>::create(HbAnalysisCategory::DEVICE);
    HbAnalysisListener_::instance()->registerHandler(m_breaksProbe);
    HbAnalysisListener_::instance()->registerHandler(m_deviceProbe);
}

void tst_HbBreaks::init()
{
    store()->setCurrentState(HbCurrentState::BREAK_PRESETS, QByteArray());
    store()->setSetting(HbSetting::BREAKS_FREQUENCY, 1);
    store()->setSetting(HbSetting::BREAKS_ENFORCEMENT, 1);
    setModules(HbModuleAttribute::SHOW_BREAKSANDEXERCISEREMINDERS);
    HbBreaks_::instance()->applyEnabledState();
    HbBreaks_::instance()->applySettings();
    for (HbStateMachine *machine : breakMachines())
        machine->restart();
    m_micropause = std::make_unique<test::PulseDriver>(MachineMicropause_::instance());
    QVERIFY(m_micropause->pulseUntilState(HbBreakState::INTERVAL, 3) >= 0);
    m_micropause->clear();
}

void tst_HbBreaks::cleanup()
{
    m_micropause.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbBreaks::promptMicropause()
{
    MachineMicropause_ *micropause = MachineMicropause_::instance();
    micropause->setTimerTicks(HbBreakTimer::ACTIVITY, micropause->interval() - 1);
    QVERIFY(m_micropause->pulseUntilState(HbBreakState::WARNING, 3, true) > 0);
    m_micropause->clear();
}

void tst_HbBreaks::wiresTheFourMachines()
{
    const QList<int> ids = test::storedMachineIds(HbStateMachineManager_::instance()->serialize());
    for (const int id : {3, 4, 5, 6})
        QVERIFY2(ids.contains(id), qPrintable(QString::number(id)));

    // Device activity reaches each of them.
    const HbRecorderEventDevicePtr key = test::PulseDriver::keyboardEvent();
    emit HbRecorder_::instance()->eventDevice(key);
    for (HbStateMachine *machine : breakMachines())
        QVERIFY2(machine->hasActivity(), qPrintable(machine->objectName() + QString::number(machine->id())));
}

void tst_HbBreaks::appliesPresets_data()
{
    QTest::addColumn<int>("frequencyIndex");
    QTest::addColumn<int>("enforcementIndex");
    // micropause interval and duration, rest-break interval and duration, daily and weekly allowance
    QTest::addColumn<QList<int>>("frequency");
    // micropause level, rest-break alerts and level, daily level, weekly level
    QTest::addColumn<QList<int>>("enforcement");

    const QList<int> defaultFrequency{360, 6, 3300, 300, 21600, 144000};
    const QList<int> defaultEnforcement{1, 2, 1, 1, 1};
    QTest::newRow("defaults") << 1 << 1 << defaultFrequency << defaultEnforcement;
    QTest::newRow("chosen") << 5 << 4 << QList<int>{180, 30, 1500, 900, 10800, 54000} << QList<int>{5, 3, 4, 2, 2};
    QTest::newRow("out of range") << 6 << -1 << defaultFrequency << defaultEnforcement;
}

void tst_HbBreaks::appliesPresets()
{
    QFETCH(int, frequencyIndex);
    QFETCH(int, enforcementIndex);
    QFETCH(QList<int>, frequency);
    QFETCH(QList<int>, enforcement);

    store()->setSetting(HbSetting::BREAKS_FREQUENCY, frequencyIndex);
    store()->setSetting(HbSetting::BREAKS_ENFORCEMENT, enforcementIndex);
    MachineRestBreak_::instance()->setDurationPostpone(5);
    HbBreaks_::instance()->applySettings();

    const QMap<int, QVariant> expected{
        {HbSetting::MICROPAUSE_ENABLED, true},          {HbSetting::MICROPAUSE_INTERVAL, frequency[0]},
        {HbSetting::MICROPAUSE_DURATION, frequency[1]}, {HbSetting::MICROPAUSE_WARNING_LEVEL, enforcement[0]},
        {HbSetting::RESTBREAK_ENABLED, true},           {HbSetting::RESTBREAK_INTERVAL, frequency[2]},
        {HbSetting::RESTBREAK_DURATION, frequency[3]},  {HbSetting::RESTBREAK_WARNING_LEVEL, enforcement[2]},
        {HbSetting::DAILYLIMIT_ENABLED, true},          {HbSetting::DAILYLIMIT_INTERVAL, frequency[4]},
        {HbSetting::DAILYLIMIT_WARNING_LEVEL, enforcement[3]}, {HbSetting::WEEKLYLIMIT_ENABLED, false},
        {HbSetting::WEEKLYLIMIT_INTERVAL, frequency[5]}, {HbSetting::WEEKLYLIMIT_WARNING_LEVEL, enforcement[4]}};
    const QMap<int, QVariant> stored = appliedSettings();
    QCOMPARE(stored.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (it.value().typeId() == QMetaType::Bool)
            QVERIFY2(stored.value(it.key()).toBool() == it.value().toBool(), qPrintable(QString::number(it.key())));
        else
            QVERIFY2(stored.value(it.key()).toInt() == it.value().toInt(), qPrintable(QString::number(it.key())));
    }

    MachineMicropause_ *micropause = MachineMicropause_::instance();
    QCOMPARE(micropause->interval(), frequency[0]);
    QCOMPARE(micropause->duration(), frequency[1]);
    QCOMPARE(micropause->durationNatural(), frequency[1]);
    QCOMPARE(micropause->enforcement(), enforcement[0]);
    QVERIFY(micropause->isEnabled());

    MachineRestBreak_ *restBreak = MachineRestBreak_::instance();
    QCOMPARE(restBreak->interval(), frequency[2]);
    QCOMPARE(restBreak->duration(), frequency[3]);
    QCOMPARE(restBreak->durationNatural(), frequency[3]);
    QCOMPARE(restBreak->durationPostpone(), 300);
    QCOMPARE(restBreak->numberOfAlerts(), enforcement[1]);
    QCOMPARE(restBreak->enforcement(), enforcement[2]);
    QVERIFY(restBreak->isEnabled());

    MachineDailyLimit_ *dailyLimit = MachineDailyLimit_::instance();
    QCOMPARE(dailyLimit->interval(), frequency[4]);
    QCOMPARE(dailyLimit->duration(), 30);
    QCOMPARE(dailyLimit->enforcement(), enforcement[3]);
    QVERIFY(dailyLimit->isEnabled());

    MachineWeeklyLimit_ *weeklyLimit = MachineWeeklyLimit_::instance();
    QCOMPARE(weeklyLimit->interval(), frequency[5]);
    QCOMPARE(weeklyLimit->duration(), 30);
    QCOMPARE(weeklyLimit->enforcement(), enforcement[4]);
    QVERIFY(!weeklyLimit->isEnabled());
}

void tst_HbBreaks::shorterIntervalPromptsAtNextPulse()
{
    MachineMicropause_ *micropause = MachineMicropause_::instance();
    QCOMPARE(micropause->interval(), 360);
    QCOMPARE(m_micropause->pulses(200, true), 200);
    QCOMPARE(micropause->currentStateId(), int(HbBreakState::INTERVAL));

    store()->setSetting(HbSetting::BREAKS_FREQUENCY, 5);   // every 180 s
    HbBreaks_::instance()->applySettings();
    m_micropause->pulse(true);
    QCOMPARE(micropause->currentStateId(), int(HbBreakState::WARNING));
}

void tst_HbBreaks::presetSwitchingOffRestartsMachine()
{
    promptMicropause();
    MachineMicropause_ *micropause = MachineMicropause_::instance();
    storePresets(1, QStringLiteral("MicropauseEnabled"), false);
    HbBreaks_::instance()->applySettings();

    QCOMPARE(m_micropause->states(), QList<int>{HbBreakState::START});
    QVERIFY(!micropause->isEnabled());
    QCOMPARE(appliedSettings().value(HbSetting::MICROPAUSE_ENABLED).toBool(), false);
}

void tst_HbBreaks::moduleSwitchesAnalysis_data()
{
    QTest::addColumn<int>("attributes");
    QTest::addColumn<bool>("breaks");
    QTest::addColumn<bool>("device");

    QTest::newRow("none") << int(HbModuleAttribute::NONE) << false << false;
    QTest::newRow("breaks") << int(HbModuleAttribute::SHOW_BREAKSANDEXERCISEREMINDERS) << true << true;
    QTest::newRow("sit-stand") << int(HbModuleAttribute::SHOW_SITSTANDREMINDERS) << false << true;
    QTest::newRow("both") << int(HbModuleAttribute::ALL_SHOW) << true << true;
    QTest::newRow("sending only") << int(HbModuleAttribute::ALL_SEND) << false << false;
}

void tst_HbBreaks::moduleSwitchesAnalysis()
{
    QFETCH(int, attributes);
    QFETCH(bool, breaks);
    QFETCH(bool, device);

    setModules(attributes);
    HbBreaks_::instance()->applyEnabledState();
    QCOMPARE(m_breaksProbe->isEnabled(), breaks);
    QCOMPARE(m_deviceProbe->isEnabled(), device);
    QCOMPARE(MachineMicropause_::instance()->isEnabled(), breaks);
    QCOMPARE(MachineRestBreak_::instance()->isEnabled(), breaks);
    QCOMPARE(MachineDailyLimit_::instance()->isEnabled(), breaks);
}

void tst_HbBreaks::moduleOffRestartsMachinesAndEmptiesBreakTables()
{
    // Presets never switch it on; a restored machine may be on.
    MachineWeeklyLimit_::instance()->setEnabled(true);
    promptMicropause();
    const auto use = HbDataStore_::createRecord<HbBreaksUseRecord>();
    use->setTimestamp(m_clock->now());
    use->setDeviceId(store()->deviceId());
    use->setBreakType(HbStateMachineType::MICROPAUSE);
    use->setEventType(HbBreakSignal::PROMPTED);
    store()->insertRecord(use);
    const auto daily = HbDataStore_::createRecord<HbBreaksDailyUsageRecord>();
    daily->setDate(m_clock->now().date());
    daily->setDeviceId(store()->deviceId());
    store()->insertRecord(daily);
    QCOMPARE(store()->countRecords<HbBreaksUseRecord>(QString()), 1);
    QCOMPARE(store()->countRecords<HbBreaksDailyUsageRecord>(QString()), 1);

    setModules(HbModuleAttribute::SHOW_SITSTANDREMINDERS);
    HbBreaks_::instance()->applyEnabledState();

    QCOMPARE(m_micropause->states(), QList<int>{HbBreakState::START});
    for (HbStateMachine *machine : breakMachines().mid(0, 3))
        QVERIFY(!machine->isEnabled());
    QVERIFY(MachineWeeklyLimit_::instance()->isEnabled());   // not the module's to switch
    QCOMPARE(store()->countRecords<HbBreaksUseRecord>(QString()), 0);
    QCOMPARE(store()->countRecords<HbBreaksDailyUsageRecord>(QString()), 0);
}

void tst_HbBreaks::moduleOnResumesMachines()
{
    MachineRestBreak_ *restBreak = MachineRestBreak_::instance();
    test::PulseDriver restBreakDriver(restBreak);
    QVERIFY(restBreakDriver.pulseUntilState(HbBreakState::INTERVAL, 3) >= 0);
    restBreakDriver.pulses(100, true);
    const int worked = restBreak->timerTicks(HbBreakTimer::ACTIVITY);
    QVERIFY(worked > 90);

    setModules(HbModuleAttribute::NONE);
    HbBreaks_::instance()->applyEnabledState();
    QCOMPARE(restBreak->currentStateId(), int(HbBreakState::START));
    // Put back where it was while off: switching on must not start it over.
    restBreak->setCurrentStateId(HbBreakState::INTERVAL);
    restBreak->setTimerTicks(HbBreakTimer::ACTIVITY, worked);
    restBreakDriver.clear();

    setModules(HbModuleAttribute::SHOW_BREAKSANDEXERCISEREMINDERS);
    HbBreaks_::instance()->applyEnabledState();
    QVERIFY(restBreak->isEnabled());
    QCOMPARE(restBreak->currentStateId(), int(HbBreakState::INTERVAL));
    QCOMPARE(restBreak->timerTicks(HbBreakTimer::ACTIVITY), worked);
    QCOMPARE(restBreakDriver.states(), QList<int>{});
}

void tst_HbBreaks::unchangedSettingsKeepRestoredTimers_data()
{
    QTest::addColumn<int>("machineIndex");
    QTest::addColumn<int>("savedIn");

    QTest::newRow("micropause prompting") << 0 << int(HbBreakState::WARNING);
    QTest::newRow("rest break in its interval") << 1 << int(HbBreakState::INTERVAL);
    QTest::newRow("daily limit warning") << 2 << int(HbBreakState::WARNING);
}

// Start-up restores the machines, then applies the break settings: settings equal to
// those in force leave what the restore planned (a prompt due again after a few seconds).
void tst_HbBreaks::unchangedSettingsKeepRestoredTimers()
{
    QFETCH(int, machineIndex);
    QFETCH(int, savedIn);

    HbStateMachine *machine = breakMachines().at(machineIndex);
    QVERIFY(machine->isEnabled());
    test::PulseDriver driver(machine);
    QVERIFY(driver.pulseUntilState(HbBreakState::INTERVAL, 3) >= 0);
    machine->setTimerTicks(HbBreakTimer::ACTIVITY, 100);
    machine->setTimerTicks(HbBreakTimer::USAGE, 100);
    machine->setCurrentStateId(savedIn);
    const QByteArray saved = HbStateMachineManager_::instance()->serialize();

    HbStateMachineManager_::instance()->deserialize(saved);
    const int restoredState = machine->currentStateId();
    const QMap<int, QList<int>> restored = timers(machine);
    HbBreaks_::instance()->applySettings();
    QCOMPARE(machine->currentStateId(), restoredState);
    QCOMPARE(timers(machine), restored);
}

void tst_HbBreaks::changedSettingsPlanRestoredTimersAgain()
{
    MachineMicropause_ *micropause = MachineMicropause_::instance();
    micropause->setCurrentStateId(HbBreakState::WARNING);
    HbStateMachineManager_::instance()->deserialize(HbStateMachineManager_::instance()->serialize());
    QCOMPARE(micropause->currentStateId(), int(HbBreakState::INTERVAL));
    QCOMPARE(micropause->timerTimeout(HbBreakTimer::ACTIVITY), 5);

    store()->setSetting(HbSetting::BREAKS_FREQUENCY, 5);   // every 180 s
    HbBreaks_::instance()->applySettings();
    QCOMPARE(micropause->timerTimeout(HbBreakTimer::ACTIVITY), 180);
}

void tst_HbBreaks::killAfterAChangeRestoresTheChange_data()
{
    QTest::addColumn<int>("machineIndex");
    QTest::addColumn<int>("savedFrequency");
    QTest::addColumn<int>("changedFrequency");

    // Frequency 1: rest break every 3300 s, micropause every 360 s, 21600 s a day; 5: 1500, 180, 10800.
    QTest::newRow("rest break, longer") << 1 << 5 << 1;
    QTest::newRow("rest break, shorter") << 1 << 1 << 5;
    QTest::newRow("micropause") << 0 << 1 << 5;
    QTest::newRow("daily limit") << 2 << 5 << 1;
}

// The settings rows are written at once, the machines only at the next save. A kill in
// between, then a start-up: the machine counts what the settings say, as it would have
// had the save come first.
void tst_HbBreaks::killAfterAChangeRestoresTheChange()
{
    QFETCH(int, machineIndex);
    QFETCH(int, savedFrequency);
    QFETCH(int, changedFrequency);

    HbStateMachine *machine = breakMachines().at(machineIndex);
    HbStateMachineManager_ *manager = HbStateMachineManager_::instance();
    store()->setSetting(HbSetting::BREAKS_FREQUENCY, savedFrequency);
    HbBreaks_::instance()->applySettings();
    test::PulseDriver driver(machine);
    QVERIFY(driver.pulseUntilState(HbBreakState::INTERVAL, 3) >= 0);
    machine->setTimerTicks(HbBreakTimer::ACTIVITY, 100);
    machine->setTimerTicks(HbBreakTimer::USAGE, 100);
    const QByteArray saved = manager->serialize();

    // The breaks page's change: its row, then the machines follow.
    store()->setSetting(HbSetting::BREAKS_FREQUENCY, changedFrequency);
    HbBreaks_::instance()->applySettings();
    const QByteArray savedAfterChange = manager->serialize();
    manager->deserialize(savedAfterChange);
    HbBreaks_::instance()->applySettings();
    const QMap<int, QList<int>> expected = timers(machine);

    // Killed before the save: the next start restores what was saved before the change.
    manager->deserialize(saved);
    HbBreaks_::instance()->applySettings();
    QCOMPARE(timers(machine), expected);
    // A clean quit now saves what the settings say.
    manager->deserialize(manager->serialize());
    HbBreaks_::instance()->applySettings();
    QCOMPARE(timers(machine), expected);
}

QM_TEST_GUILESS_MAIN(tst_HbBreaks)
#include "tst_HbBreaks.moc"
