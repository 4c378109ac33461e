// SPDX-License-Identifier: MIT
#include "HbState/HbStateMachineManager.h"
#include "analysis/HbAnalysisEventFilter.h"
#include "analysis/HbAnalysisListener.h"
#include "analysis/HbAnalysisCategory.h"
#include "analysis/HbDiagnostics.h"
#include "app/HbSystemTrayIcon.h"
#include "common/SitStandActivation.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/MessageBoxes.h"
#include "common/PulseDriver.h"
#include "common/RecordedLinks.h"
#include "common/RegisteredActions.h"
#include "common/StoredMachines.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "core/HbClock.h"
#include "core/HbGuiApplicationMessage.h"
#include "core/HbSystemSignals.h"
#include "data/HbBreaksUseRecord.h"
#include "data/HbDataStore.h"
#include "data/HbDownloadRecord.h"
#include "data/ScratchDatabase.h"
#include "gui/Controller.h"
#include "gui/dialog/Main.h"
#include "gui/dialog/MainScreen.h"
#include "network/HbDownloadManager.h"
#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "HbState/HbStateMachineType.h"
#include "platform/HbRegistry.h"
#include "rvt/SitStandController.h"
#include "state/MachineDoNotDisturb.h"
#include "state/StateMachineDoNotDisturbState.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "recorder/HbRecorder.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/SitStandMachine.h"
#include "state/MachineMicropause.h"
#include "state/MachineWeeklyLimit.h"
#include "state/MachineDailyLimit.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMetaEnum>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

// Tests the application's main controller as one long session. Qt Test runs the slots in the order
// they are declared, and they share one Controller_, one store and one clock: the first tests see
// it constructed, later ones started, the last ones quitting. Moving a test can therefore change
// what it finds.
class tst_Controller : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void constructionRecordsCurrentState();
    void actionTable_data();
    void actionTable();
    void everyActionRegisteredAndNamed();
    void trayMenu();

    void loadStylesheetReloadsTheme();
    void recorderEventsReachAnalysis();
    void analysisPersistsBeforeSleepAndQuit();
    void startCreatesTheSoundManager();
    void doNotDisturbChangeHandledOnceAfterStart();
    void engineStartsWithController();
    void machinesSavedBeforeSleepAndQuit();
    void machinesRestoredOnResume();
    void messagesWaitForStartupCompletion();
    void testMicropausePromptsSoon();
    void testDndRunsOneMinute();
    void showOnboardingRaisesTheOpenTour();
    void sitStandUpdate_data();
    void sitStandUpdate();
    void configurationHash_data();
    void configurationHash();
    void failedRestartKeepsRunning();
    void systemThemeIgnoredUnlessFollowed();
    void pendingInstallerDropped();
    void conflictingInstallation_data();
    void conflictingInstallation();
    void archiveDatastore();
    void showFeatureUpdatesOnDemand();
    void sendSupportEmailAsksForADescription();
    void wellbeingReportSaysWhyNothingOpened_data();
    void wellbeingReportSaysWhyNothingOpened();
    void companionProcessError_data();
    void companionProcessError();
    void comparisonErrorOncePerDay();
    void synchronizedSettingsApplied();
    void limitTestCommands_data();
    void limitTestCommands();
    void quitNowSwitchesRemindersOn();
    void quitUserQuits();

private:
    // Calls start() on the controller once in the run, however many tests ask for it.
    void ensureStarted();

    // One clock for the whole run. Timers that a test leaves pending fire when a later test
    // advances it.
    std::unique_ptr<test::ManualClock> m_clock;
    // True once ensureStarted() has called start(); cleanup() does not reset it, because the
    // controller stays started.
    bool m_started = false;

    // An override style sheet beside the executable, where the client reads them.
    static QString overrideFile() { return HbEnvironment_::instance()->binaryLocation() + QStringLiteral("theme.qss"); }
};

void tst_Controller::initTestCase()
{
    // Installed before the controller is first created, so its timers and timestamps go by the
    // test clock.
    m_clock = std::make_unique<test::ManualClock>();
    // Set before the first Controller_::instance(), which records the version in the store;
    // constructionRecordsCurrentState() expects this value there.
    QCoreApplication::setApplicationVersion(QStringLiteral("2.11.0.10717"));
    HbDataStore_ *store = HbDataStore_::instance();
    // The alerts and version entries are given values that construction must replace: alerts off
    // becomes on, and the older version becomes the one set above.
    store->setCurrentState(HbCurrentState::BREAK_ALERTS_ENABLED, false);
    store->setCurrentState(HbCurrentState::VERSION, QStringLiteral("2.10.0.1"));
    // Makes the exit entry disabled, as a row of actionTable() expects.
    store->setSetting(HbSetting::ALLOW_EXIT, false);
    // The probes and the stored break rows further down belong to this category, so it has to be
    // on.
    HbAnalysisListener_::instance()->setCategoryEnabled(HbAnalysisCategory::BREAKS, true);
}

void tst_Controller::cleanup()
{
    // An override left here would be read by the next test that loads a style sheet.
    QFile::remove(overrideFile());
    test::TemporaryProfile::current()->noteTestResult();
}

// The LOAD_STYLESHEET action must read the override again without a change of theme: the new rule
// appears, the theme stays DARK, and themeChanged is not emitted.
void tst_Controller::loadStylesheetReloadsTheme()
{
    // Removed before the theme is set, so the style sheet starts without the override rule.
    QFile::remove(overrideFile());
    HbThemeManager_ *themes = HbThemeManager_::instance();
    QVERIFY(themes->setTheme(HbTheme::DARK));
    gui::Controller_::instance();
    QVERIFY(actionById(HbAction::LOAD_STYLESHEET));

    QFile file(overrideFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("QLabel#Reloaded { color: #123456; }\n");
    // Closed before the trigger, so that the buffered text is on disk when the theme manager reads
    // it.
    file.close();
    // Writing the file has no effect by itself; the rule found later must come from the action.
    QVERIFY(!qApp->styleSheet().contains(QLatin1String("#123456")));

    // Created after setTheme() above, so that change is not counted.
    QSignalSpy changed(themes, &HbThemeManager_::themeChanged);
    triggerAction(HbAction::LOAD_STYLESHEET);
    QVERIFY(qApp->styleSheet().contains(QLatin1String("#123456")));
    QCOMPARE(themes->currentTheme(), int(HbTheme::DARK));
    QCOMPARE(changed.count(), 0);
}

namespace {
// Counts what the analysis listener hands it.
class Probe : public HbAnalysisHandler
{
public:
    // Registers for the BREAKS category with the BREAK event filter and switches itself on, so a
    // new probe receives events as soon as the listener knows it.
    Probe()
        : HbAnalysisHandler(HbAnalysisCategory::BREAKS, HbAnalysisEventFilter::BREAK)
    {
        setEnabled(true);
    }
    // Keeps the events themselves, so a test can check which ones came and not just how many.
    void takeEvent(const HbRecorderEventPtr &event) override { events.append(event); }
    void persist() override { ++passes; }

    // Events in the order they arrived.
    QList<HbRecorderEventPtr> events;
    // Number of persist() calls so far.
    int passes = 0;
};
} // namespace

// Puts a break event in where the recorder receives its own, and expects it at a handler of the
// analysis listener, which shows that the controller has joined the two.
void tst_Controller::recorderEventsReachAnalysis()
{
    gui::Controller_::instance();
    const auto probe = QSharedPointer<Probe>::create();
    HbAnalysisListener_::instance()->registerHandler(probe);
    const HbRecorderEventPtr taken(new HbRecorderEventBreak(1, 3, 2));
    HbRecorder_::instance()->onListenerEvent(taken);
    // The whole list is compared, so an event delivered twice would fail as well.
    QCOMPARE(probe->events, QList<HbRecorderEventPtr>{taken});
    // The listener was given a shared pointer and the probe is not taken out again; switching it
    // off keeps it out of the tests that follow.
    probe->setEnabled(false);
}

// Sleep, system shutdown and the application's own quit must each make the analysis store its data
// exactly once, so the count goes 1, 2, 3.
void tst_Controller::analysisPersistsBeforeSleepAndQuit()
{
    gui::Controller_ *controller = gui::Controller_::instance();
    const auto probe = QSharedPointer<Probe>::create();
    HbAnalysisListener_::instance()->registerHandler(probe);
    emit HbEnvironment_::instance()->suspend();
    QCOMPARE(probe->passes, 1);
    emit HbEnvironment_::instance()->shutdown();
    QCOMPARE(probe->passes, 2);
    // Called directly, so the quit handling runs while the process goes on with the remaining
    // tests.
    controller->onAboutToQuit();
    QCOMPARE(probe->passes, 3);
    probe->setEnabled(false);
}

void tst_Controller::ensureStarted()
{
    if (m_started)
        return;
    // From here on further calls return at once, so the controller is not started a second time.
    m_started = true;
    gui::Controller_::instance()->start();
}

void tst_Controller::startCreatesTheSoundManager()
{
    // The constructor's message is looked for at TRACE level, so the level is set before anything
    // is started.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    // Created before ensureStarted(), so it covers the messages written during the start.
    const test::LogReader log;
    ensureStarted();
    const QStringList messages = log.newMessages(QStringLiteral("gui.SoundManager"));
    // A singleton is constructed once, so this message appears here only as long as no earlier
    // test has asked for the sound manager.
    QVERIFY(messages.contains(QStringLiteral("HbSoundManager_::HbSoundManager_ ()")));
}

// The machine wiring connects do-not-disturb's state changes; start adds no second path.
void tst_Controller::doNotDisturbChangeHandledOnceAfterStart()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    ensureStarted();
    state::MachineDoNotDisturb_ *machine = state::MachineDoNotDisturb_::instance();
    // Counts the handler's own trace line. If the state change were connected twice, one change
    // would write it twice.
    const auto handled = [](const test::LogReader &log) {
        return log.newMessages(QStringLiteral("gui.Controller")).count(QStringLiteral("Controller_::onDoNotDisturbStateChanged ()"));
    };
    // A separate reader for each change: the count after stop() must not include the one from
    // start().
    const test::LogReader started;
    machine->start(30);
    QCOMPARE(machine->currentStateId(), int(StateMachineDoNotDisturbState::DO_NOT_DISTURB));
    QCOMPARE(handled(started), 1);
    const test::LogReader stopped;
    // Back to normal use, which testDndRunsOneMinute() needs as its starting state.
    machine->stop();
    QCOMPARE(handled(stopped), 1);
}

namespace {
// Replaces registered actions with counting ones for one test and puts the originals back.
class StandInActions
{
public:
    explicit StandInActions(const QList<int> &ids)
    {
        for (const int id : ids) {
            m_originals.insert(id, actionById(id));
            m_actions.add(id);
        }
    }
    ~StandInActions()
    {
        for (auto it = m_originals.cbegin(); it != m_originals.cend(); ++it)
            HbActionManager::instance()->insert(it.key(), it.value());
    }
    int triggered(int id) const { return m_actions.triggered(id); }

private:
    // Original actions by id, borrowed from the action manager and not deleted here.
    QMap<int, QAction *> m_originals;
    test::RegisteredActions m_actions;
};

// The machines' saved state as it is in the store now; test::storedMachineIds() lists the machines
// it contains.
QByteArray storedMachines()
{
    return HbDataStore_::instance()->currentState<QByteArray>(HbCurrentState::STATE_MACHINES_DATA);
}
} // namespace

void tst_Controller::engineStartsWithController()
{
    gui::Controller_::instance();
    // All seven machines are expected in the serialized data, in ascending order of their ids.
    QCOMPARE(test::storedMachineIds(HbStateMachineManager_::instance()->serialize()), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // The built-in presets are applied and recorded.
    QVERIFY(state::MachineMicropause_::instance()->isEnabled());
    // 360 s between micro-breaks; synchronizedSettingsApplied() shows that BREAKS_FREQUENCY 1
    // gives this interval and 5 gives 180.
    QCOMPARE(state::MachineMicropause_::instance()->interval(), 360);
    // The interval is also written back to the settings, so that store and machine agree.
    QCOMPARE(HbDataStore_::instance()->setting<int>(HbSetting::MICROPAUSE_INTERVAL), 360);
}

void tst_Controller::machinesSavedBeforeSleepAndQuit()
{
    gui::Controller_ *controller = gui::Controller_::instance();
    // The three ways the session can stop, wrapped as functions so that the same checks run for
    // each.
    for (const auto &occasion : {std::function<void()>([] { emit HbEnvironment_::instance()->suspend(); }),
                                 std::function<void()>([] { emit HbEnvironment_::instance()->shutdown(); }),
                                 std::function<void()>([controller] { controller->onAboutToQuit(); })}) {
        // Emptied before each occasion, otherwise the data saved by the one before would pass the
        // check.
        HbDataStore_::instance()->setCurrentState(HbCurrentState::STATE_MACHINES_DATA, QByteArray());
        occasion();
        QCOMPARE(test::storedMachineIds(storedMachines()), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    }
}

// Suspend saves the machines and resume loads them, so a state changed in between must be
// overwritten by the saved one.
void tst_Controller::machinesRestoredOnResume()
{
    gui::Controller_::instance();
    state::SitStandMachine_ *sitStand = state::SitStandMachine_::instance();
    sitStand->setCurrentStateId(HbSitStandState::STANDING);
    emit HbEnvironment_::instance()->suspend();
    // Without this change the last check would pass even if resume restored nothing.
    sitStand->setCurrentStateId(HbSitStandState::START);
    emit HbEnvironment_::instance()->resume();
    QCOMPARE(sitStand->currentStateId(), int(HbSitStandState::STANDING));
}

// Declared first among the tests, so this call to instance() is the one that constructs the
// controller over the values planted by initTestCase().
void tst_Controller::constructionRecordsCurrentState()
{
    gui::Controller_::instance();
    HbDataStore_ *store = HbDataStore_::instance();
    QCOMPARE(store->currentState<QString>(HbCurrentState::DEVICE_ID), HbEnvironment_::instance()->deviceId());
    QCOMPARE(store->currentState<QString>(HbCurrentState::VERSION), QStringLiteral("2.11.0.10717"));
    QCOMPARE(store->currentState<bool>(HbCurrentState::BREAK_ALERTS_ENABLED), true);
}

void tst_Controller::actionTable_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checkable");

    // The ids are written as numbers, not enum names, so renumbering an action shows up here.
    // QAction gives its text as tooltip when none is set, which is why the two columns mostly
    // agree.
    QTest::newRow("dashboard") << 5 << "Dashboard" << "Dashboard" << true << true << false;
    // A hidden action reads disabled.
    QTest::newRow("exercises hidden") << 6 << "Breaks and exercises" << "Breaks and exercises" << false << false << false;
    QTest::newRow("help, text set late") << 9 << "Help" << "Help" << true << true << false;
    // Text and tooltip differ, so the tooltip must have been set on its own: a fallback to the
    // text would be empty.
    QTest::newRow("settings named preferences") << 10 << "" << "Preferences" << false << false << false;
    QTest::newRow("account") << 11 << "" << "Account" << true << true << false;
    // The one checkable row; quitNowSwitchesRemindersOn() later reads its check mark.
    QTest::newRow("do not disturb") << 27 << "Do not disturb" << "Do not disturb" << false << false << true;
    QTest::newRow("resume reminders") << 28 << "Resume on-screen reminders" << "Resume on-screen reminders" << false
                                      << false << false;
    QTest::newRow("micro-break") << 40 << "Micro-break" << "Micro-break" << true << true << false;
    QTest::newRow("micropause ignore") << 41 << "Ignore" << "Ignore" << true << true << false;
    QTest::newRow("daily acknowledge") << 45 << "Acknowledge" << "Acknowledge" << true << true << false;
    QTest::newRow("weekly acknowledge") << 46 << "Acknowledge" << "Acknowledge" << true << true << false;
    QTest::newRow("feature tour cancel") << 48 << "Cancel" << "Cancel" << true << true << false;
    QTest::newRow("desk setup") << 53 << "Setup" << "Setup" << false << false << false;
    QTest::newRow("desk reset") << 54 << "Reset" << "Reset" << false << false << false;
    // Visible but disabled, because initTestCase() has set ALLOW_EXIT to false.
    QTest::newRow("exit not allowed") << 60 << "Exit" << "Exit" << true << false << false;
    QTest::newRow("diagnostics") << 84 << "Run Diagnostics" << "Run Diagnostics" << true << true << false;
}

void tst_Controller::actionTable()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QFETCH(bool, checkable);

    gui::Controller_::instance();
    const QAction *action = actionById(id);
    // Stops before the reads below if nothing is registered under the id.
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->toolTip(), toolTip);
    QCOMPARE(action->isVisible(), visible);
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->isCheckable(), checkable);
}

// Walks the whole range of ids, gaps included, so that the enum, the names given by diagnostics
// and the registered actions cannot drift apart unnoticed.
void tst_Controller::everyActionRegisteredAndNamed()
{
    gui::Controller_::instance();
    const QMetaEnum keys = QMetaEnum::fromType<HbAction::Flag>();
    // Ids for which no action may be registered, whatever the enum says about them.
    const QList<int> neverRegistered{35, 36, 38, 39};
    // The upper bound is the last id, checked by name below; it has to grow with the enum.
    for (int id = 1; id <= 86; ++id) {
        // valueToKey() returns null for a number without an enum key. Such an id, 34 for example,
        // must have an empty name and no action.
        const char *key = keys.valueToKey(id);
        QCOMPARE(HbDiagnostics_::instance()->actionName(id), key ? QString::fromLatin1(key) : QString());
        QCOMPARE(actionById(id) != nullptr, key && !neverRegistered.contains(id));
    }
    QVERIFY(!keys.valueToKey(34));
    QCOMPARE(HbDiagnostics_::instance()->actionName(86), QStringLiteral("ARCHIVE_DATASTORE"));
}

void tst_Controller::trayMenu()
{
    gui::Controller_::instance();
    QStringList entries;
    QMenu *suspend = nullptr;
    // Separators become "-", so groups and order are checked in one comparison. The entry that
    // carries a submenu is kept for the checks below.
    for (QAction *action : HbSystemTrayIcon_::instance()->menu()->actions()) {
        entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        if (action->menu())
            suspend = action->menu();
    }
    QCOMPARE(entries, (QStringList{"Show status panel", "Hide status panel", "Settings", "Help", "-",
                                   "Suspend on-screen reminders", "-", "Resume on-screen reminders", "-",
                                   "Exercise now", "Wellbeing break", "Micro-break", "-", "Exit"}));
    QVERIFY(suspend);
    QStringList periods;
    for (const QAction *action : suspend->actions())
        periods.append(action->text());
    QCOMPARE(periods, (QStringList{"30 minutes", "1 hour", "2 hours", "Rest of the day"}));
    // Blocks what the menu object itself emits; the actions in it are objects of their own and
    // still emit theirs.
    QVERIFY(suspend->signalsBlocked());
    // The tray menu listens to this signal, so emitting it from here is enough to hide and show
    // the submenu.
    emit gui::Controller_::instance()->setDndMenuVisible(false);
    QVERIFY(!suspend->menuAction()->isVisible());
    // Shown again at the end, so the menu is left as it was found.
    emit gui::Controller_::instance()->setDndMenuVisible(true);
    QVERIFY(suspend->menuAction()->isVisible());
}

// Runs after start: completion comes one second later on the test clock.
void tst_Controller::messagesWaitForStartupCompletion()
{
    gui::Controller_ *controller = gui::Controller_::instance();
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    // Start-up has begun in an earlier test but its timer has not fired, so none of the tests
    // between the start and this one may advance the clock by a second.
    QVERIFY(controller->isStarting());
    const test::LogReader log;
    controller->onApplicationMessageReceived(HbGuiApplicationMessage::RESET_MICROPAUSE);
    // If this message were handled, the client would begin to quit; isQuitting() below confirms
    // that it was dropped.
    controller->onApplicationMessageReceived(HbGuiApplicationMessage::UNINSTALL);
    QCOMPARE(log.newMessages(QStringLiteral("gui.Controller")),
             (QStringList{"Ignoring application message because starting up in progress.",
                          "Ignoring application message because starting up in progress."}));
    QVERIFY(!controller->isQuitting());

    // No access token yet, and the preferences were open when the last instance restarted.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::RESTORE_SCREEN, 4);
    {
        const StandInActions actions({HbAction::SITSTAND_UPDATE, HbAction::SHOW_ACCOUNT,
                                      HbAction::SYNCHRONIZE_SETTINGS, HbAction::SHOW_SETTINGS});
        // Completes the start-up: from here on the controller accepts messages, and the sit-stand
        // update is triggered in the same step.
        m_clock->advance(1000);
        QVERIFY(!controller->isStarting());
        QCOMPARE(actions.triggered(HbAction::SITSTAND_UPDATE), 1);
        // Account and settings synchronization come one timer step after completion, not together
        // with it.
        m_clock->advance(1);
        QCOMPARE(actions.triggered(HbAction::SHOW_ACCOUNT), 1);
        QCOMPARE(actions.triggered(HbAction::SYNCHRONIZE_SETTINGS), 1);
        // The remembered screen waits for a timer of its own and must not have opened yet.
        QCOMPARE(actions.triggered(HbAction::SHOW_SETTINGS), 0);
        m_clock->advance(100);
        QCOMPARE(actions.triggered(HbAction::SHOW_SETTINGS), 1);
        // Used up once the screen is shown, so the next start does not open it again.
        QCOMPARE(HbDataStore_::instance()->currentState<QString>(HbCurrentState::RESTORE_SCREEN), QString());
    }
    const test::LogReader after;
    controller->onApplicationMessageReceived(HbGuiApplicationMessage::RESET_MICROPAUSE);
    controller->onApplicationMessageReceived(HbGuiApplicationMessage::SHOW_EXERCISES);
    QStringList handled = after.newMessages(QStringLiteral("gui.Controller"));
    // The state refreshes a reset leads to are traced too.
    handled.removeIf([](const QString &line) { return line.startsWith(QLatin1String("Controller_::")); });
    QCOMPARE(handled, (QStringList{"Application message received => RESET_MICROPAUSE.", "Action => ResetMicropause",
                                   "Application message received => SHOW_EXERCISES."}));

    HbLogger_ *logger = HbLogger_::instance();
    // Starts from the quiet level, so that the escalation to TRACE and the way back to SYSTEM are
    // both visible in effectiveLevel().
    logger->setLevel(HbLogLevel::SYSTEM);
    controller->onApplicationMessageReceived(HbGuiApplicationMessage::LOGS_ESCALATE_TRACE);
    QCOMPARE(logger->effectiveLevel(), int(HbLogLevel::TRACE));
    controller->onApplicationMessageReceived(HbGuiApplicationMessage::LOGS_DEESCALATE);
    QCOMPARE(logger->effectiveLevel(), int(HbLogLevel::SYSTEM));
    // Later tests read trace messages from the log again.
    logger->setLevel(HbLogLevel::TRACE);
}

namespace {
// Timestamp and event type of the stored breaks of one type, oldest first, so the last entry is
// the most recent. Events still held by the analysis are missing until persist() has written them.
QList<QPair<QDateTime, int>> breakRows(int breakType)
{
    QList<QPair<QDateTime, int>> rows;
    const auto records = HbDataStore_::instance()->selectRecords<HbBreaksUseRecord>(
        QStringLiteral("BreakType = :BreakType"), {{QStringLiteral(":BreakType"), breakType}},
        QStringLiteral("Timestamp"));
    for (const auto &record : *records)
        rows.append({record->timestamp(), record->eventType()});
    return rows;
}
} // namespace

void tst_Controller::testMicropausePromptsSoon()
{
    gui::Controller_ *controller = gui::Controller_::instance();
    state::MachineMicropause_ *machine = state::MachineMicropause_::instance();
    // Enabled and restarted, so the test does not depend on the state that earlier tests left the
    // machine in.
    machine->setEnabled(true);
    machine->restart();
    test::PulseDriver driver(machine);
    // A negative result means that the state was not reached within the three pulses.
    QVERIFY(driver.pulseUntilState(HbBreakState::INTERVAL, 3) >= 0);
    driver.pulses(3, true);

    controller->onApplicationMessageReceived(HbGuiApplicationMessage::TEST_MICROPAUSE);
    const int pulses = driver.pulseUntilState(HbBreakState::WARNING, 10, true);
    // The normal interval is 360 s, so a prompt within six pulses can only come from the test
    // command. At least one pulse is needed: the command moves the time close to the prompt and
    // leaves the change of state to the machine.
    QVERIFY2(pulses >= 1 && pulses <= 6, qPrintable(QString::number(pulses)));

    // In WARNING the hook changes nothing.
    const int ticks = machine->timerTicks(HbBreakTimer::ACTIVITY);
    controller->onApplicationMessageReceived(HbGuiApplicationMessage::TEST_MICROPAUSE);
    QCOMPARE(machine->timerTicks(HbBreakTimer::ACTIVITY), ticks);

    m_clock->advance(1000);
    // Writes the gathered events to the store, where breakRows() looks for them.
    HbAnalysisListener_::instance()->persist();
    const auto rows = breakRows(HbStateMachineType::MICROPAUSE);
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.last().second, int(HbBreakSignal::PROMPTED));

    controller->onApplicationMessageReceived(HbGuiApplicationMessage::RESET_MICROPAUSE);
    // Either state is right after a reset, depending on whether the machine has already moved on
    // from START.
    QVERIFY(machine->currentStateId() == HbBreakState::START || machine->currentStateId() == HbBreakState::INTERVAL);
}

void tst_Controller::showOnboardingRaisesTheOpenTour()
{
    gui::Controller_::instance();
    // Visible tours alone are counted: a closed one still exists until its deferred deletion and
    // would otherwise be taken for an open tour.
    const auto tours = [] {
        QList<QWidget *> found;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("GuiDialogOnboarding") && widget->isVisible())
                found.append(widget);
        }
        return found;
    };
    triggerAction(HbAction::SHOW_ONBOARDING);
    QCOMPARE(tours().size(), 1);
    QPointer<QWidget> first = tours().first();
    QVERIFY(!first->parentWidget());
    triggerAction(HbAction::SHOW_ONBOARDING);
    // The same widget as before, so the second request found the open tour and did not make
    // another.
    QCOMPARE(tours(), QList<QWidget *>({first.data()}));
    // Once closed, the next request makes a new tour.
    first->close();
    triggerAction(HbAction::SHOW_ONBOARDING);
    // One visible tour, the new one; the closed one is hidden and waits for deletion.
    QCOMPARE(tours().size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The old tour is destroyed without taking the new one with it, as the next check shows.
    QVERIFY(first.isNull());
    QCOMPARE(tours().size(), 1);
    // The last tour is closed and deleted here, so later searches among the top-level windows do
    // not meet it.
    tours().first()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_Controller::testDndRunsOneMinute()
{
    gui::Controller_ *controller = gui::Controller_::instance();
    state::MachineDoNotDisturb_ *machine = state::MachineDoNotDisturb_::instance();
    // Needs the state that doNotDisturbChangeHandledOnceAfterStart() leaves behind by stopping the
    // machine.
    QCOMPARE(machine->currentStateId(), int(StateMachineDoNotDisturbState::USAGE));
    // The test clock stands still between calls, so the restore time can be compared exactly with
    // this moment plus 60 s.
    const QDateTime started = HbClock::currentDateTime();
    controller->onApplicationMessageReceived(HbGuiApplicationMessage::TEST_DND);
    QCOMPARE(machine->currentStateId(), int(StateMachineDoNotDisturbState::DO_NOT_DISTURB));
    QCOMPARE(machine->restoreTimestamp(), started.addSecs(60));
    m_clock->advance(5000);
    // A second command 5 s later must not extend the minute: the end stays at 60 s after the
    // first, not 65.
    controller->onApplicationMessageReceived(HbGuiApplicationMessage::TEST_DND);
    QCOMPARE(machine->restoreTimestamp(), started.addSecs(60));

    // Counts from the first command, so it begins with the 5 s already passed.
    int waited = 5;
    // The cap of 120 s ends the loop if the machine does not switch back; the range check after it
    // then fails.
    while (machine->currentStateId() == StateMachineDoNotDisturbState::DO_NOT_DISTURB && waited < 120) {
        m_clock->advance(1000);
        ++waited;
    }
    // Not before the full minute, and up to 30 s later, because the machine notices the end on one
    // of its own checks.
    QVERIFY2(waited >= 60 && waited <= 90, qPrintable(QString::number(waited)));
    HbAnalysisListener_::instance()->persist();
    const auto rows = breakRows(HbStateMachineType::DO_NO_DISTURB);
    QVERIFY(rows.size() >= 2);
    // Earlier tests have switched do-not-disturb on and off too, so the last two rows, not the
    // first two, belong to this one.
    const auto start = rows.at(rows.size() - 2);
    const auto finish = rows.last();
    QCOMPARE(start.second, int(HbBreakSignal::DND_START));
    QCOMPARE(finish.second, int(HbBreakSignal::DND_FINISH));
    // Measured between the stored timestamps, so the recorded length is checked as well as the
    // live one.
    const qint64 length = start.first.secsTo(finish.first);
    QVERIFY2(length >= 60 && length <= 90, qPrintable(QString::number(length)));
}

void tst_Controller::sitStandUpdate_data()
{
    QTest::addColumn<int>("attributes");
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("enabled");

    // Enabled needs both: attributes that show sit-stand and a progress of exactly 100. The next
    // two rows keep the attributes and change the progress alone.
    QTest::newRow("breaks and sit-stand shown") << 5 << 100 << true;
    QTest::newRow("configuration under way") << 5 << 101 << false;
    QTest::newRow("configuration finishing") << 5 << 102 << false;
    QTest::newRow("sit-stand not shown") << 1 << 0 << false;
}

// Stores the attributes and the progress, triggers the update and checks the result in two places:
// the setting right away, the sit-stand controller after its delay.
void tst_Controller::sitStandUpdate()
{
    QFETCH(int, attributes);
    QFETCH(int, progress);
    QFETCH(bool, enabled);

    gui::Controller_::instance();
    QVERIFY(test::prepareSitStandActivation());
    HbDataStore_ *store = HbDataStore_::instance();
    // Both values are written before the trigger, because the update reads them from the store.
    store->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, attributes);
    store->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, progress);
    triggerAction(HbAction::SITSTAND_UPDATE);
    QCOMPARE(store->setting<bool>(HbSetting::SITSTAND_ENABLED), enabled);
    // The setting changes with the trigger, while the sit-stand controller follows within a second
    // on the test clock.
    m_clock->advance(1000);
    QCOMPARE(SitStandController_::instance()->isActive(), enabled);
}

namespace {
// The form in which the controller remembers the address: SHA-256 over its Latin-1 bytes, as
// lower-case hex.
QString hashOf(const QString &url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toLatin1(), QCryptographicHash::Sha256).toHex());
}
} // namespace

void tst_Controller::configurationHash_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("synchronizations");
    QTest::addColumn<int>("restarts");

    const QString first = QStringLiteral("https://one.example/");
    // No stored hash means that the address has not been checked before. Nothing is compared then,
    // so neither synchronization nor restart follows, with or without an address.
    QTest::newRow("first start") << QString() << QString() << 0 << 0;
    QTest::newRow("first start with an address") << QString() << first << 0 << 0;
    QTest::newRow("unchanged") << hashOf(first) << first << 0 << 0;
    // The stored hash is that of an empty address, which is not the same as no hash: an address
    // has now been added, and one synchronization is enough.
    QTest::newRow("address set for the first time") << hashOf(QString()) << first << 1 << 0;
    // Another server than before: the client signs out and restarts instead of synchronizing.
    // Clearing the address, in the next row, has the same effect.
    QTest::newRow("address changed") << hashOf(first) << QStringLiteral("https://two.example/") << 0 << 1;
    QTest::newRow("address cleared") << hashOf(first) << QString() << 0 << 1;
}

void tst_Controller::configurationHash()
{
    QFETCH(QString, stored);
    QFETCH(QString, address);
    QFETCH(int, synchronizations);
    QFETCH(int, restarts);

    gui::Controller_ *controller = gui::Controller_::instance();
    // All three actions are replaced, as a real restart or sign-out would break off the run.
    const StandInActions actions({HbAction::SYNCHRONIZE, HbAction::LOGOUT, HbAction::RESTART});
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::CONFIGURATION_HASH, stored);
    store->setSetting(HbSetting::SYNCHRONIZE_URL, address);
    controller->checkConfigurationHash();
    // The hash of the current address is stored in every case, so a second check with the same
    // address finds no change.
    QCOMPARE(store->currentState<QString>(HbCurrentState::CONFIGURATION_HASH), hashOf(address));
    QCOMPARE(actions.triggered(HbAction::RESTART), restarts);
    // Sign-out and restart go together, so one column serves for both.
    QCOMPARE(actions.triggered(HbAction::LOGOUT), restarts);
    // Synchronization is put off; it may not run inside the check itself, only within the next
    // second.
    QCOMPARE(actions.triggered(HbAction::SYNCHRONIZE), 0);
    m_clock->advance(1000);
    QCOMPARE(actions.triggered(HbAction::SYNCHRONIZE), synchronizations);
}

void tst_Controller::failedRestartKeepsRunning()
{
    gui::Controller_ *controller = gui::Controller_::instance();
    // EXECUTE replaced: no new instance starts.
    const StandInActions actions({HbAction::EXECUTE, HbAction::QUIT});
    HbDataStore_ *store = HbDataStore_::instance();
    // Emptied so that the data found after the restart attempt must have been saved by it.
    store->setCurrentState(HbCurrentState::STATE_MACHINES_DATA, QByteArray());
    const test::LogReader log;
    triggerAction(HbAction::RESTART);
    QCOMPARE(actions.triggered(HbAction::EXECUTE), 1);
    // Saved before the new instance would have started.
    QCOMPARE(test::storedMachineIds(storedMachines()), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // The screen the window shows comes back after the restart.
    QCOMPARE(store->currentState<int>(HbCurrentState::RESTORE_SCREEN), controller->mainDialog()->currentScreen());
    QVERIFY(log.newLines().join(QLatin1Char('\n')).contains(QStringLiteral(
        "[ERROR] [gui.Controller] Restart failed: the new instance did not start; the client keeps running.")));
    // Gives a quit that was put off by a few milliseconds the chance to show itself before it is
    // ruled out.
    m_clock->advance(10);
    QCOMPARE(actions.triggered(HbAction::QUIT), 0);
    // Both flags must be clear again, or the running client would go on behaving as if it were
    // about to end.
    QVERIFY(!controller->isRestarting());
    QVERIFY(!controller->isQuitting());
}

void tst_Controller::systemThemeIgnoredUnlessFollowed()
{
    gui::Controller_::instance();
    const StandInActions actions({HbAction::RESTART});
    HbDataStore_ *store = HbDataStore_::instance();
    // Set explicitly, so the result does not hang on the default of the setting.
    store->setSetting(HbSetting::FOLLOW_SYSTEM_THEME, false);
    const int theme = store->setting<int>(HbSetting::THEME);
    emit HbSystemSignals_::instance()->themeChanged();
    // A restart may be triggered with a short delay, so the clock moves on before the count is
    // taken.
    m_clock->advance(10);
    QCOMPARE(actions.triggered(HbAction::RESTART), 0);
    QCOMPARE(store->setting<int>(HbSetting::THEME), theme);
}

// Builds a complete pending update by hand, with file, database row and UPDATE_URL, and expects
// checkAndInstallUpdate() to refuse it and clear away all traces.
void tst_Controller::pendingInstallerDropped()
{
    gui::Controller_ *controller = gui::Controller_::instance();
    HbDataStore_ *store = HbDataStore_::instance();
    HbDownloadManager_ *downloads = HbDownloadManager_::instance();
    // An installer an older run downloaded and left pending.
    const QString url = QStringLiteral("https://updates.example/setup.exe");
    const QString path = HbDownloadManager_::downloadFolder() + QStringLiteral("setup.exe");
    const QByteArray content("not to be run");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closed so that the content is on disk and agrees with the hash stored in the row.
    file.close();
    auto row = HbDataStore_::createRecord<HbDownloadRecord>();
    row->setUrl(url);
    row->setType(HbDownloadType::CLIENT_UPDATE);
    row->setPlatform(HbDownloadPlatform::OS_WINDOWS);
    row->setVersion(QStringLiteral("9.0.0.1"));
    // SHA-1 of the bytes just written, so the download does not drop out for a hash that does not
    // match.
    row->setHash(QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex()));
    row->setFilename(path);
    // Ten minutes ahead on the test clock, so the row has not expired while the test runs.
    row->setExpireDate(HbClock::currentDateTime().addSecs(600));
    row->setStatus(HbDownloadStatus::OK);
    store->insertRecord(row);
    // The row was inserted behind the manager's back; it learns of it by loading its data again.
    downloads->loadData();
    // Confirms that the download is known before the call, otherwise the checks for its removal
    // would pass without proving anything.
    QCOMPARE(downloads->filePath(url), path);
    store->setCurrentState(HbCurrentState::UPDATE_URL, url);
    const test::LogReader log;

    // False means that no installation was begun and the client goes on as usual.
    QVERIFY(!controller->checkAndInstallUpdate());

    QCOMPARE(store->currentState<QString>(HbCurrentState::UPDATE_URL), QString());
    QVERIFY(log.newLines().join(QLatin1Char('\n')).contains(QStringLiteral(
        "[WARNING] [gui.Controller] Installing downloaded updates is not supported on this platform.")));
    QVERIFY(!QFile::exists(path));
    // Removed in three places: the file on disk, the manager's entry and the row in the store.
    QVERIFY(!downloads->contains(url));
    QCOMPARE(store->countRecords<HbDownloadRecord>(QString()), 0);
    QVERIFY(!controller->isQuitting());
    // With nothing pending any more the answer is the same, so a later call does no harm.
    QVERIFY(!controller->checkAndInstallUpdate());
}

void tst_Controller::conflictingInstallation_data()
{
    QTest::addColumn<QString>("companion");   // display name under the uninstall list
    QTest::addColumn<QString>("edition");     // display name among the packaged applications
    QTest::addColumn<QString>("named");       // in the message; empty: no conflict

    QTest::newRow("none") << QString() << QString() << QString();
    // The product name is found inside a longer display name, and the message quotes that display
    // name in full.
    QTest::newRow("companion, more text around") << "Old Dovetrel Companion 4" << QString()
                                                 << "Old Dovetrel Companion 4";
    // The comparison is case-sensitive, so this entry is no conflict.
    QTest::newRow("lower case is another program") << "old dovetrel companion" << QString() << QString();
    QTest::newRow("edition") << QString() << "KX Fenmarle Wellbeing" << "KX Fenmarle Wellbeing";
    // One conflict is reported at a time, the companion ahead of the edition.
    QTest::newRow("both: the companion is named") << "Dovetrel" << "KX Fenmarle" << "Dovetrel";
}

// Writes installed programs into the file that stands for the registry, runs the check and reads
// the text of the message box it shows, if there is one.
void tst_Controller::conflictingInstallation()
{
    QFETCH(QString, companion);
    QFETCH(QString, edition);
    QFETCH(QString, named);

    const QString file = HbRegistry::defaultFilePath();
    QFile::remove(file);
    {
        // The QSettings object lives in this block alone: its destructor writes the entries to the
        // file, which must have happened before the check reads it.
        QSettings registry(file, QSettings::IniFormat);
        // Present in every row, so the check also has to pass over a program that is none of its
        // business.
        registry.setValue(HbRegistry::groupOf(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Microsoft\\"
                                                             "Windows\\CurrentVersion\\Uninstall\\{A1}"))
                              + QStringLiteral("/DisplayName"),
                          QStringLiteral("Unrelated Tool"));
        if (!companion.isEmpty())
            registry.setValue(HbRegistry::groupOf(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\"
                                                                 "Microsoft\\Windows\\CurrentVersion\\Uninstall\\{B2}"))
                                  + QStringLiteral("/DisplayName"),
                              companion);
        if (!edition.isEmpty())
            registry.setValue(HbRegistry::groupOf(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Classes\\Local Settings\\"
                                                                 "Software\\Microsoft\\Windows\\CurrentVersion\\"
                                                                 "AppModel\\Repository\\Packages\\Edition_1"))
                                  + QStringLiteral("/DisplayName"),
                              edition);
    }

    QString shown;
    // The message box is modal and holds up the call below until it is closed. This timer fires
    // inside the box's own event loop, collects the label texts and closes it.
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&shown] {
        QWidget *box = QApplication::activeModalWidget();
        // The timer may fire before the box is up or when there is none; the next time-out tries
        // again.
        if (!box)
            return;
        for (const QLabel *label : box->findChildren<QLabel *>())
            shown += label->text();
        box->close();
    });
    closer.start();
    // Returns after the box has been closed; true means that the client may go on.
    const bool clear = gui::Controller_::instance()->checkConflictingInstallation();
    closer.stop();
    // Removed ahead of the checks, so that a failure does not leave the entries behind for the
    // next row.
    QFile::remove(file);

    QCOMPARE(clear, named.isEmpty());
    if (!named.isEmpty())
        QVERIFY2(shown.contains(QStringLiteral("Please uninstall %1 before running ").arg(named)), qPrintable(shown));
}

void tst_Controller::archiveDatastore()
{
    gui::Controller_ *controller = gui::Controller_::instance();
    HbDataStore_ *store = HbDataStore_::instance();
    // A marker that is looked for afterwards: it must be in the archived copy and missing from the
    // new database.
    store->setCurrentState(HbCurrentState::CONFIGURATION_HASH, QStringLiteral("before"));
    const QFileInfo database(store->databasePath());
    const QDir folder = database.absoluteDir();
    // Archived copies lie beside the database and have its file name followed by an underscore and
    // more text.
    const QStringList pattern{database.fileName() + QStringLiteral("_*")};
    // Copies that were there already are noted, so the new one can be told from them below.
    const QStringList before = folder.entryList(pattern, QDir::Files);
    controller->onApplicationMessageReceived(HbGuiApplicationMessage::ARCHIVE_DATASTORE);
    const QStringList after = folder.entryList(pattern, QDir::Files);
    QCOMPARE(after.size(), before.size() + 1);
    QVERIFY(database.exists());
    // Read from the files: what was stored before is in the copy only.
    const QString query = QStringLiteral("SELECT COUNT(*) FROM CurrentState WHERE Id = 14 AND Value = 'before'");
    QString copy;
    for (const QString &name : after) {
        if (!before.contains(name))
            copy = folder.filePath(name);
    }
    {
        // Opened in a block of its own, so the copy is closed again before the live database is
        // opened.
        test::ScratchDatabase archived(copy, false);
        QCOMPARE(archived.value(query).toInt(), 1);
    }
    test::ScratchDatabase fresh(database.filePath(), false);
    QCOMPARE(fresh.value(query).toInt(), 0);
}

// Paged by hand, without Postpone; its Cancel is recorded like the offered tour's.
void tst_Controller::showFeatureUpdatesOnDemand()
{
    gui::Controller_::instance();
    // Set to true first, so that the false found at the end must have been written by the Cancel
    // button.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::FEATURE_UPDATES_POSTPONED, true);
    bool opened = false;
    // Starts with the value that fails, so the test passes only if the button was really looked
    // at.
    bool postponeShown = true;
    // The tour is modal and trigger() does not return while it is open, so the timer has to look
    // at it and close it from within.
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&opened, &postponeShown] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QLatin1String("DialogFeatureUpdates"))
            return;
        opened = true;
        // Read before the click on Cancel, because the button is no longer visible once the dialog
        // has closed.
        postponeShown = modal->findChild<QPushButton *>(QStringLiteral("ButtonPostpone"))->isVisible();
        modal->findChild<QPushButton *>(QStringLiteral("ButtonCancel"))->click();
    });
    poll.start();
    actionById(HbAction::SHOW_FEATURE_UPDATES)->trigger();
    poll.stop();
    QVERIFY(opened);
    QVERIFY(!postponeShown);
    QCOMPARE(HbDataStore_::instance()->currentState<bool>(HbCurrentState::FEATURE_UPDATES_POSTPONED), false);
}

// The mail with the logs may be opened only after the user has described the issue, so the links
// are checked before and after the prompt is answered.
void tst_Controller::sendSupportEmailAsksForADescription()
{
    gui::Controller_::instance();
    // Collects what would be handed to the desktop, so no mail program starts.
    test::RecordedLinks links;
    actionById(HbAction::SEND_SUPPORT_EMAIL)->trigger();
    QWidget *prompt = nullptr;
    // This prompt is modal but does not hold up trigger(), so it can be looked for among the open
    // windows after the call.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QLatin1String("DialogIssueDescriptionPrompt"))
            prompt = window;
    }
    QVERIFY(prompt);
    QVERIFY(prompt->isModal());
    QVERIFY(links.urls().isEmpty());
    prompt->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("The break reminders stopped yesterday."));
    prompt->findChild<QPushButton *>(QStringLiteral("SendLogsOkButton"))->click();
    QCOMPARE(links.urls().size(), 1);
    // What is opened is a mail file on the local disk, not a web address.
    QVERIFY(links.urls().first().toLocalFile().endsWith(QLatin1String("/hbsendlogs.eml")));
}

void tst_Controller::wellbeingReportSaysWhyNothingOpened_data()
{
    QTest::addColumn<QString>("address");   // current state SERVER_URL
    QTest::addColumn<bool>("handled");      // whether the desktop opens it
    QTest::addColumn<QString>("told");      // in the box; empty: no box

    QTest::newRow("opened") << "https://my.example.com/" << true << QString();
    // The desktop would open links in this row, so the message must come from the missing address.
    QTest::newRow("no address") << QString() << true << "There is no Wellbeing report to open";
    // Refused for its scheme before the desktop is asked, although it would have accepted the
    // link.
    QTest::newRow("not a secure page") << "http://my.example.com/" << true
                                       << "http://my.example.com/ was not opened: only secure web pages";
    // The address is fine here; the message reports that the desktop did not open it.
    QTest::newRow("nothing opened it") << "https://my.example.com/" << false
                                       << "No program opened https://my.example.com/.";
}

void tst_Controller::wellbeingReportSaysWhyNothingOpened()
{
    QFETCH(QString, address);
    QFETCH(bool, handled);
    QFETCH(QString, told);

    gui::Controller_::instance();
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SERVER_URL, address);
    test::RecordedLinks links(handled);
    // Taking the list empties it, so boxes from earlier tests are not counted below.
    test::takeShownMessageBoxes();
    actionById(HbAction::VIEW_WELLBEING_REPORT_ONLINE)->trigger();
    const QStringList shown = test::takeShownMessageBoxes();
    // Reset ahead of the checks, so that a failed row does not leave its address in the shared
    // store.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SERVER_URL, QString());
    QCOMPARE(shown.size(), told.isEmpty() ? 0 : 1);
    // constFirst() needs an entry in the list; the rows without a message have none.
    if (!told.isEmpty())
        QVERIFY2(shown.constFirst().contains(told), qPrintable(shown.constFirst()));
}

namespace {
// The companion-error dialogs open over the main window.
QList<QWidget *> companionErrors()
{
    // Found as children of the main window by object name, whether they are visible or not.
    return gui::Controller_::instance()->mainDialog()->findChildren<QWidget *>(QStringLiteral("DialogDvtError"));
}

// The texts of all labels joined without a separator, so a search must stay within the text of one
// label.
QString companionErrorText(QWidget *dialog)
{
    QString text;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        text += label->text();
    return text;
}

void closeCompanionErrors()
{
    // Deleted at once rather than closed, so the next companionErrors() does not find them waiting
    // for deletion. The list is a copy and is not changed by the deletions.
    for (QWidget *dialog : companionErrors())
        delete dialog;
}
} // namespace

void tst_Controller::companionProcessError_data()
{
    QTest::addColumn<bool>("warn");
    QTest::newRow("warning on") << true;
    QTest::newRow("warning off: restart") << false;
}

// The warning setting decides between two ways out of the same error, a dialog or a restart, and
// exactly one of them must be taken.
void tst_Controller::companionProcessError()
{
    QFETCH(bool, warn);
    gui::Controller_ *controller = gui::Controller_::instance();
    const StandInActions actions({HbAction::RESTART});
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::ENABLE_DOVETREL_RESTART_WARNING, warn);
    // The dialog names the application as the setting has it, which the text check below relies
    // on.
    store->setSetting(HbSetting::APPLICATION_DISPLAY_NAME, QStringLiteral("Wellbeing Desk"));
    closeCompanionErrors();

    // Called by name through the meta-object system, which also reaches a slot that is not public;
    // the call returns false if there is no such slot.
    QVERIFY(QMetaObject::invokeMethod(controller, "onDovetrelProcessError"));
    // The restart is triggered from a timer, so it is counted after the clock has moved on.
    m_clock->advance(1);
    QCOMPARE(companionErrors().size(), warn ? 1 : 0);
    QCOMPARE(actions.triggered(HbAction::RESTART), warn ? 0 : 1);
    if (warn) {
        const QString text = companionErrorText(companionErrors().first());
        QVERIFY2(text.contains(QLatin1String("Your Wellbeing Desk app requires restarting.")), qPrintable(text));
    }
    closeCompanionErrors();
}

// At most one prompt a calendar day, the warning setting choosing between asking and restarting.
void tst_Controller::comparisonErrorOncePerDay()
{
    gui::Controller_ *controller = gui::Controller_::instance();
    const StandInActions actions({HbAction::RESTART});
    HbDataStore_ *store = HbDataStore_::instance();
    // An invalid time stands for no prompt so far, so the first report is let through.
    store->setCurrentState(HbCurrentState::DEVICE_USE_COMPARISON_TIMESTAMP, QDateTime());
    store->setSetting(HbSetting::ENABLE_DOVETREL_RECORDING_WARNING, true);
    closeCompanionErrors();
    // QVERIFY returns from the lambda only, which is allowed because the lambda returns nothing; a
    // failed call is still recorded as a test failure.
    const auto report = [controller] { QVERIFY(QMetaObject::invokeMethod(controller, "onComputerUseComparisonError")); };

    report();
    QCOMPARE(companionErrors().size(), 1);
    QVERIFY(companionErrorText(companionErrors().first()).contains(QLatin1String("is not measuring correctly")));
    const QDateTime now = HbClock::currentDateTime();
    // The entry holds the time from which the next prompt is allowed: midnight at the start of the
    // following day, whatever the hour of the report. After 15:30 on the 3rd it is 00:00 on the
    // 4th.
    QCOMPARE(store->currentState<QDateTime>(HbCurrentState::DEVICE_USE_COMPARISON_TIMESTAMP),
             QDateTime(now.date().addDays(1), QTime(0, 0)));
    // Removed first, so a dialog counted after the second report could only be a new one.
    closeCompanionErrors();
    report();   // later the same day
    QCOMPARE(companionErrors().size(), 0);

    // Once that time has passed (the next day) it may prompt again; without the warning it
    // restarts instead.
    store->setCurrentState(HbCurrentState::DEVICE_USE_COMPARISON_TIMESTAMP, now.addSecs(-1));
    store->setSetting(HbSetting::ENABLE_DOVETREL_RECORDING_WARNING, false);
    report();
    m_clock->advance(1);
    QCOMPARE(companionErrors().size(), 0);
    QCOMPARE(actions.triggered(HbAction::RESTART), 1);
    // The restart has used up the day as well: a further report leaves the count at 1.
    report();
    m_clock->advance(1);
    QCOMPARE(actions.triggered(HbAction::RESTART), 1);
}

// Downloaded settings: the address checked again, sit-stand updated, the breaks screen
// reloaded, the break settings applied and the exit entry following ALLOW_EXIT.
void tst_Controller::synchronizedSettingsApplied()
{
    gui::Controller_ *controller = gui::Controller_::instance();
    const StandInActions actions({HbAction::SITSTAND_UPDATE, HbAction::LOGOUT, HbAction::RESTART});
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    HbDataStore_ *store = HbDataStore_::instance();
    // Stored hash and new address differ, which is the "address changed" case of
    // configurationHash().
    store->setCurrentState(HbCurrentState::CONFIGURATION_HASH, hashOf(QStringLiteral("https://one.example/")));
    store->setSetting(HbSetting::SYNCHRONIZE_URL, QStringLiteral("https://two.example/"));
    store->setSetting(HbSetting::BREAKS_FREQUENCY, 5);   // a micro-break every 180 s
    store->setSetting(HbSetting::ALLOW_EXIT, true);
    gui::dialog::Main *main = controller->mainDialog();
    // The breaks screen must be current and the window visible, since the extra reload depends on
    // both.
    main->showScreen(gui::dialog::MainScreen::BREAKS_AND_EXERCISES);
    main->show();

    const test::LogReader log;
    controller->onSynchronizeSettingsUpdated();
    QCOMPARE(actions.triggered(HbAction::LOGOUT), 1);
    QCOMPARE(actions.triggered(HbAction::RESTART), 1);
    // The breaks screen on view is reloaded once more than the refresh of the features does.
    const qsizetype reloadsShown = log.newLines().filter(QStringLiteral("Main::reload ()")).size();
    QCOMPARE(state::MachineMicropause_::instance()->interval(), 180);
    QCOMPARE(store->setting<int>(HbSetting::MICROPAUSE_INTERVAL), 180);
    QVERIFY(actionById(HbAction::QUIT_USER)->isEnabled());
    // The sit-stand update is put off by a timer step, so it has not run yet when the slot
    // returns.
    QCOMPARE(actions.triggered(HbAction::SITSTAND_UPDATE), 0);
    m_clock->advance(1);
    QCOMPARE(actions.triggered(HbAction::SITSTAND_UPDATE), 1);

    // The same address again: no sign-out; exit no longer allowed.
    main->hide();
    store->setSetting(HbSetting::ALLOW_EXIT, false);
    store->setSetting(HbSetting::BREAKS_FREQUENCY, 1);
    const test::LogReader again;
    // The first pass has stored the hash of this address, so the second finds no change and the
    // sign-out count stays at 1.
    controller->onSynchronizeSettingsUpdated();
    QCOMPARE(actions.triggered(HbAction::LOGOUT), 1);
    // With the window hidden the extra reload falls away, which leaves one less than before.
    QCOMPARE(again.newLines().filter(QStringLiteral("Main::reload ()")).size(), reloadsShown - 1);
    QVERIFY(!actionById(HbAction::QUIT_USER)->isEnabled());
    QCOMPARE(state::MachineMicropause_::instance()->interval(), 360);
    m_clock->advance(1);
}

void tst_Controller::limitTestCommands_data()
{
    QTest::addColumn<int>("machineType");
    QTest::addColumn<int>("message");
    QTest::addColumn<int>("reference");   // the timer whose time-out the ticks are moved to
    QTest::addColumn<int>("before");

    // With the time-outs set in limitTestCommands(), the daily limit goes to 15 before the usage
    // time-out: 10800 - 15 = 10785 ticks.
    QTest::newRow("daily limit") << int(HbStateMachineType::DAILYLIMIT) << int(HbGuiApplicationMessage::TEST_DAILYLIMIT)
                                 << int(HbBreakTimer::USAGE) << 15;
    // The warning goes by the activity time-out instead: 9000 - 5 = 8995 ticks on both counters.
    QTest::newRow("daily limit warning") << int(HbStateMachineType::DAILYLIMIT)
                                         << int(HbGuiApplicationMessage::TEST_DAILYLIMIT_PREWARNING)
                                         << int(HbBreakTimer::ACTIVITY) << 5;
    QTest::newRow("weekly limit") << int(HbStateMachineType::WEEKLYLIMIT)
                                  << int(HbGuiApplicationMessage::TEST_WEEKLYLIMIT) << int(HbBreakTimer::USAGE) << 5;
    // Same reference and distance as the daily limit's warning, on the other machine.
    QTest::newRow("weekly limit warning") << int(HbStateMachineType::WEEKLYLIMIT)
                                          << int(HbGuiApplicationMessage::TEST_WEEKLYLIMIT_PREWARNING)
                                          << int(HbBreakTimer::ACTIVITY) << 5;
}

// The limit test commands move both counters close to the point, only while waiting in INTERVAL.
void tst_Controller::limitTestCommands()
{
    QFETCH(int, machineType);
    QFETCH(int, message);
    QFETCH(int, reference);
    QFETCH(int, before);

    gui::Controller_ *controller = gui::Controller_::instance();
    HbStateMachine *machine = machineType == HbStateMachineType::DAILYLIMIT
                                  ? static_cast<HbStateMachine *>(state::MachineDailyLimit_::instance())
                                  : static_cast<HbStateMachine *>(state::MachineWeeklyLimit_::instance());
    machine->setCurrentStateId(HbBreakState::INTERVAL);
    // Time-outs and ticks are set by hand and differ between the two timers, so mixing them up
    // would give another result.
    machine->setTimer(HbBreakTimer::USAGE, 100, 10800, false);
    machine->setTimer(HbBreakTimer::ACTIVITY, 101, 9000, false);
    const int timeout = machine->timerTimeout(reference);
    controller->onApplicationMessageReceived(message);
    // Both counters get the same value, taken from the one reference time-out, so they stay in
    // step with each other.
    QCOMPARE(machine->timerTicks(HbBreakTimer::USAGE), timeout - before);
    QCOMPARE(machine->timerTicks(HbBreakTimer::ACTIVITY), timeout - before);
    // The command moves the ticks alone; the limits themselves stay as they were.
    QCOMPARE(machine->timerTimeout(HbBreakTimer::USAGE), 10800);
    QCOMPARE(machine->timerTimeout(HbBreakTimer::ACTIVITY), 9000);

    // Outside INTERVAL nothing moves.
    machine->setCurrentStateId(HbBreakState::WARNING);
    // Set back to 100, since the first command has moved the ticks and a second move to the same
    // place would go unnoticed.
    machine->setTimer(HbBreakTimer::USAGE, 100, 10800, false);
    controller->onApplicationMessageReceived(message);
    QCOMPARE(machine->timerTicks(HbBreakTimer::USAGE), 100);
    // Drops the timers and the state set by hand before the next row or test uses the machine.
    machine->restart();
}

// Quit for uninstall during do-not-disturb ends it and switches the reminders on again,
// on screen and in what it stores.
void tst_Controller::quitNowSwitchesRemindersOn()
{
    gui::Controller_ *controller = gui::Controller_::instance();
    state::MachineDoNotDisturb_ *machine = state::MachineDoNotDisturb_::instance();
    // Begins from normal use, so that the command below is what switches do-not-disturb on.
    machine->stop();
    triggerAction(HbAction::BREAK_ALERTS_DISABLE_60MIN);
    QCOMPARE(machine->currentStateId(), int(StateMachineDoNotDisturbState::DO_NOT_DISTURB));
    HbDataStore_ *store = HbDataStore_::instance();
    // Switched off in both places, the store and the machine, before the quit; otherwise the
    // checks after it would prove nothing.
    QVERIFY(!store->currentState<bool>(HbCurrentState::BREAK_ALERTS_ENABLED));
    QVERIFY(!state::MachineWeeklyLimit_::instance()->alertsEnabled());

    const test::LogReader log;
    controller->onActionQuitNow();
    // The controller counts as quitting from here on, so tests that expect isQuitting() to be
    // false have to be declared before this one.
    QVERIFY(controller->isQuitting());
    QCOMPARE(machine->currentStateId(), int(StateMachineDoNotDisturbState::USAGE));
    QVERIFY(store->currentState<bool>(HbCurrentState::BREAK_ALERTS_ENABLED));
    QVERIFY(state::MachineWeeklyLimit_::instance()->alertsEnabled());
    QVERIFY(!actionById(HbAction::DO_NOT_DISTURB)->isChecked());
    QVERIFY(log.newMessages(QStringLiteral("gui.Controller")).contains(QStringLiteral("Action => BreakAlertsEnable")));
}

// Last: the process is quitting afterwards.
void tst_Controller::quitUserQuits()
{
    gui::Controller_ *controller = gui::Controller_::instance();
    // Disabled until now, because ALLOW_EXIT was last set to false; a disabled action does not
    // react to a trigger.
    actionById(HbAction::QUIT_USER)->setEnabled(true);
    // Emptied so that the machines found at the end must have been saved by this quit.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::STATE_MACHINES_DATA, QByteArray());
    const test::LogReader log;
    triggerAction(HbAction::QUIT_USER);
    QVERIFY(controller->isQuitting());
    QVERIFY(log.newMessages(QStringLiteral("gui.Controller")).contains(QStringLiteral("Action => Quit")));
    QCOMPARE(test::storedMachineIds(storedMachines()), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
}

QM_TEST_WIDGETS_MAIN(tst_Controller)
#include "tst_Controller.moc"
