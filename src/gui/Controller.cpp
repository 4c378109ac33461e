// SPDX-License-Identifier: MIT
// The controller's construction: services in their fixed order, the action table, the
// tray menu and the connections.
#include "gui/Controller.h"

#include "analysis/HbAnalysisListener.h"
#include "analysis/HbDiagnostics.h"
#include "analysis/MaintenanceHandlers.h"
#include "app/HbApplication.h"
#include "app/HbSystemTrayIcon.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbConfiguration.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "core/HbSystemSignals.h"
#include "data/HbDataStore.h"
#include "gui/BreaksController.h"
#include "gui/FeatureUpdatesController.h"
#include "gui/dialog/DialogOnboarding.h"
#include "gui/dialog/Main.h"
#include "gui/framework/HbThemeManager.h"
#include "network/HbDownloadManager.h"
#include "network/HbSaasApiController.h"
#include "network/HbSyncController.h"
#include "recorder/HbRecorder.h"
#include "rvt/SitStandController.h"
#include "rvt/gui/Controller.h"
#include "state/HbBreaks.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineMicropause.h"
#include "state/MachineRestBreak.h"
#include "state/MachineWeeklyLimit.h"
#include "state/StateMachines.h"
#include "surveys/Controller.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMetaEnum>
#include <QStyle>

namespace gui {

namespace {
const QString kCategory = QStringLiteral("gui.Controller");

// Every id that HbAction::Flag names, with its key text; ids without a key are skipped.
QMap<int, QString> actionNames()
{
    QMap<int, QString> names;
    // The names come from the enum's meta-object, so an id added to HbAction::Flag gets its key
    // text here with no table to extend.
    const QMetaEnum actions = QMetaEnum::fromType<HbAction::Flag>();
    for (int i = 0; i < actions.keyCount(); ++i) {
        // Zero and negative values are left out. If two keys share a value, the later insert
        // replaces the earlier one: keys A = 5 and B = 5, in that order, leave 5 mapped to B.
        if (actions.value(i) > 0)
            names.insert(actions.value(i), QString::fromLatin1(actions.key(i)));
    }
    return names;
}

// A row is plain data: it makes no QAction by itself. initializeActions turns the rows into
// actions, so the table can be set up before the application object or a translator exists.
struct ActionEntry
{
    int id;
    // The macro QT_TRANSLATE_NOOP only marks the string for the translation tools. The lookup
    // happens once, in initializeActions, so the action gets the text of the language installed at
    // that moment.
    const char *text;   // translated in the context "QWidget"; null: no text
    // Text made by SLOT(), with the signature in it. The compiler does not check it against the
    // class, so a renamed slot has to be renamed here by hand.
    const char *slot;
};

// In the order the actions are made.
const ActionEntry kActions[] = {
    {HbAction::LOAD_STYLESHEET, nullptr, SLOT(onActionLoadStylesheet())},
    {HbAction::SHOW_DIALOG_MAIN, nullptr, SLOT(onActionShowDialogMain())},
    {HbAction::HIDE_DIALOG_MAIN, nullptr, SLOT(onActionHideDialogMain())},
    {HbAction::CLOSE_DIALOG_MAIN, nullptr, SLOT(onActionCloseDialogMain())},
    {HbAction::SHOW_DASHBOARD, QT_TRANSLATE_NOOP("QWidget", "Dashboard"), SLOT(onActionShowDashboard())},
    {HbAction::SHOW_EXERCISES, QT_TRANSLATE_NOOP("QWidget", "Breaks and exercises"), SLOT(onActionShowExercises())},
    {HbAction::SHOW_BREAKS, QT_TRANSLATE_NOOP("QWidget", "Breaks and exercises"), SLOT(onActionShowBreaks())},
    {HbAction::SHOW_SITSTAND, QT_TRANSLATE_NOOP("QWidget", "Sit-stand"), SLOT(onActionShowSitStand())},
    {HbAction::SHOW_HELP, nullptr, SLOT(onActionShowHelp())},
    {HbAction::SHOW_SETTINGS, nullptr, SLOT(onActionShowSettings())},
    {HbAction::SHOW_ACCOUNT, nullptr, SLOT(onActionShowAccount())},
    {HbAction::SHOW_STATUS_SYNCHRONIZE, nullptr, SLOT(onActionShowStatusSynchronize())},
    {HbAction::SHOW_STATUSPANEL_REQUEST, QT_TRANSLATE_NOOP("QWidget", "Show status panel"),
     SLOT(onActionShowStatusPanelRequest())},
    {HbAction::SHOW_ONBOARDING, nullptr, SLOT(onActionShowOnboarding())},
    {HbAction::SHOW_SCREEN_CREATE_HOTKEY, nullptr, SLOT(onActionShowScreenCreateHotkey())},
    {HbAction::DISPLAY_STATUSPANEL, nullptr, SLOT(onActionDisplayStatusPanel())},
    {HbAction::BREAKS_DISABLE, QT_TRANSLATE_NOOP("QWidget", "Disable breaks"), SLOT(onActionBreaksDisable())},
    {HbAction::BREAKS_ENABLE, QT_TRANSLATE_NOOP("QWidget", "Resume"), SLOT(onActionBreaksEnable())},
    {HbAction::BREAK_ALERTS_DISABLE, QT_TRANSLATE_NOOP("QWidget", "Disable break alerts"),
     SLOT(onActionBreakAlertsDisable())},
    {HbAction::BREAK_ALERTS_DISABLE_30MIN, QT_TRANSLATE_NOOP("QWidget", "30 minutes"),
     SLOT(onActionBreakAlertsDisable30Min())},
    {HbAction::BREAK_ALERTS_DISABLE_60MIN, QT_TRANSLATE_NOOP("QWidget", "1 hour"),
     SLOT(onActionBreakAlertsDisable60Min())},
    {HbAction::BREAK_ALERTS_DISABLE_120MIN, QT_TRANSLATE_NOOP("QWidget", "2 hours"),
     SLOT(onActionBreakAlertsDisable120Min())},
    {HbAction::BREAK_ALERTS_DISABLE_RESTOFDAY, QT_TRANSLATE_NOOP("QWidget", "Rest of the day"),
     SLOT(onActionBreakAlertsDisableRestOfDay())},
    {HbAction::BREAK_ALERTS_DISABLE_INDEFINITE, QT_TRANSLATE_NOOP("QWidget", "Indefinite"),
     SLOT(onActionBreakAlertsDisableIndefinite())},
    {HbAction::BREAK_ALERTS_ENABLE, nullptr, SLOT(onActionBreakAlertsEnable())},
    {HbAction::DO_NOT_DISTURB, QT_TRANSLATE_NOOP("QWidget", "Do not disturb"), SLOT(onActionDoNotDisturb())},
    {HbAction::DO_NOT_DISTURB_RESTORE, QT_TRANSLATE_NOOP("QWidget", "Resume on-screen reminders"),
     SLOT(onActionDoNotDisturbRestore())},
    {HbAction::UPDATE, nullptr, SLOT(onActionUpdate())},
    {HbAction::UPDATE_STATE, nullptr, SLOT(onActionUpdateState())},
    {HbAction::SYNCHRONIZE, QT_TRANSLATE_NOOP("QWidget", "Synchronize"), SLOT(onActionSynchronize())},
    {HbAction::SYNCHRONIZE_DATA, nullptr, SLOT(onActionSynchronizeData())},
    {HbAction::SYNCHRONIZE_SETTINGS, QT_TRANSLATE_NOOP("QWidget", "Refresh"), SLOT(onActionSynchronizeSettings())},
    {HbAction::SITSTAND_UPDATE, nullptr, SLOT(onActionSitStandUpdate())},
    {HbAction::SEND_SUPPORT_EMAIL, nullptr, SLOT(onActionSendSupportEmail())},
    {HbAction::EXECUTE, nullptr, SLOT(onActionExecute())},
    {HbAction::LOGOUT, QT_TRANSLATE_NOOP("QWidget", "Logout"), SLOT(onActionLogout())},
    {HbAction::RESTART, nullptr, SLOT(onActionRestart())},
    {HbAction::QUIT, QT_TRANSLATE_NOOP("QWidget", "Exit"), SLOT(onActionQuit())},
    {HbAction::QUIT_NOW, nullptr, SLOT(onActionQuitNow())},
    {HbAction::QUIT_USER, QT_TRANSLATE_NOOP("QWidget", "Exit"), SLOT(onActionQuit())},
    {HbAction::HIDE_STATUSPANEL, nullptr, SLOT(onActionHideStatusPanel())},
    {HbAction::HIDE_STATUSPANEL_REQUEST, QT_TRANSLATE_NOOP("QWidget", "Hide status panel"),
     SLOT(onActionHideStatusPanelRequest())},
    {HbAction::VIEW_WELLBEING_REPORT_ONLINE, QT_TRANSLATE_NOOP("QWidget", "View Wellbeing report"),
     SLOT(onActionViewWellbeingReportOnline())},
    {HbAction::RELOAD_MAIN_DIALOG, nullptr, SLOT(onActionReloadMainDialog())},
    {HbAction::DIAGNOSTICS_TRACE, QT_TRANSLATE_NOOP("QWidget", "Run Diagnostics"), SLOT(onActionDiagnosticsTrace())},
    {HbAction::CLEAR_SYNC_URL, nullptr, SLOT(onActionClearSyncUrl())},
    {HbAction::ARCHIVE_DATASTORE, nullptr, SLOT(onActionArchiveDatastore())},
    {HbAction::TEST_MICROPAUSE, nullptr, SLOT(onActionTestMicropause())},
    {HbAction::TEST_RESTBREAK, nullptr, SLOT(onActionTestRestBreak())},
    {HbAction::TEST_DAILYLIMIT, nullptr, SLOT(onActionTestDailyLimit())},
    {HbAction::TEST_DAILYLIMIT_PREWARNING, nullptr, SLOT(onActionTestDailyLimitPrewarning())},
    {HbAction::TEST_WEEKLYLIMIT, nullptr, SLOT(onActionTestWeeklyLimit())},
    {HbAction::TEST_WEEKLYLIMIT_PREWARNING, nullptr, SLOT(onActionTestWeeklyLimitPrewarning())},
    {HbAction::TEST_SITSTAND, nullptr, SLOT(onActionTestSitStand())},
    {HbAction::TEST_DND, nullptr, SLOT(onActionTestDnd())},
    {HbAction::RESET_MICROPAUSE, nullptr, SLOT(onActionResetMicropause())},
    {HbAction::RESET_RESTBREAK, nullptr, SLOT(onActionResetRestBreak())},
    {HbAction::RESET_DAILYLIMIT, nullptr, SLOT(onActionResetDailyLimit())},
    {HbAction::RESET_WEEKLYLIMIT, nullptr, SLOT(onActionResetWeeklyLimit())},
    {HbAction::REMOTE_DESKTOP_ON, nullptr, SLOT(onActionRemoteDesktopOn())},
    {HbAction::REMOTE_DESKTOP_OFF, nullptr, SLOT(onActionRemoteDesktopOff())},
    {HbAction::SHOW_SETTINGS_FEATURES, QT_TRANSLATE_NOOP("QWidget", "Settings"), SLOT(onActionShowSettingsFeatures())},
    {HbAction::SHOW_FEATURE_UPDATES, nullptr, SLOT(onActionShowFeatureUpdates())},
    {HbAction::TEST_NOTIFICATION, nullptr, SLOT(onActionTestNotification())},
    {HbAction::TEST_NOTIFICATIONS, nullptr, SLOT(onActionTestNotifications())},
    {HbAction::CLEAR_NOTIFICATIONS, nullptr, SLOT(onActionClearNotifications())},
};
} // namespace

// The object is made by the first call and is not deleted here. The constructor runs inside the
// initialization of the static pointer, so nothing it calls may call Controller_::instance(): that
// would enter the same initialization again before it has finished. Code that needs the controller
// during start-up has to be handed the pointer, as StateMachines_ is.
Controller_ *Controller_::instance()
{
    static Controller_ *controller = new Controller_();
    return controller;
}

// Later steps use what earlier steps made: keep the order.
Controller_::Controller_()
{
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory, QStringLiteral("Initializing gui controller."));

    HbApplication *application = HbApplication::instance();
    HbDataStore_ *store = HbDataStore_::instance();
    HbSystemSignals_ *systemSignals = HbSystemSignals_::instance();
    // The result is dropped here and for the action manager below: the calls fix the point in the
    // order at which these services exist.
    HbThemeManager_::instance();
    HbActionManager::instance();
    HbDiagnostics_ *diagnostics = HbDiagnostics_::instance();
    HbEnvironment_ *environment = HbEnvironment_::instance();

    // The break engine makes the recorder, the machines and the analysis listener; the
    // breaks controller applies the break settings a first time.
    HbBreaks_ *breaks = HbBreaks_::instance();
    // This has to come before initializeSystemTrayMenu(): that menu uses three DOVETREL actions
    // which kActions does not list, so they must be registered by then.
    BreaksController_ *breaksController = BreaksController_::instance();
    FeatureUpdatesController_ *featureUpdates = FeatureUpdatesController_::instance();

    store->setCurrentState(HbCurrentState::DEVICE_ID, environment->deviceId());
    connect(this, &Controller_::newVersionDetected, featureUpdates, &FeatureUpdatesController_::onNewVersionDetected);
    store->setCurrentState(HbCurrentState::VERSION, QCoreApplication::applicationVersion());
    // Takes the stored attributes as the starting value to compare later ones with. Nothing is
    // switched on or off by this line.
    m_moduleAttributes = store->currentState<int>(HbCurrentState::MODULE_ATTRIBUTES);
    diagnostics->setActionNames(actionNames());

    // The theme is settled before the tray menu and the main window are built, so neither is built
    // under one theme and restyled at once for another.
    applyStartupTheme();
    connect(systemSignals, &HbSystemSignals_::themeChanged, this, &Controller_::onSystemThemeChanged);
    // Break alerts are on after every start.
    store->setCurrentState(HbCurrentState::BREAK_ALERTS_ENABLED, true);

    // The tray menu and the enabling and hiding of actions below look actions up by id, so the
    // table has to be registered first.
    initializeActions();

    HbSystemTrayIcon_ *tray = HbSystemTrayIcon_::instance();
    updateSystemTrayIcon(m_trayIconState);
    tray->setToolTip(QGuiApplication::applicationDisplayName());
    initializeSystemTrayMenu();
    connect(tray, &QSystemTrayIcon::activated, this, &Controller_::onSystemTrayIconActivated);

    connect(breaksController, &BreaksController_::breakDialogClosed, this, &Controller_::onBreakDialogClosed);

    SitStandController_ *sitStand = SitStandController_::instance();
    sitStand->initialize();
    // Connected after initialize(), so a state change signalled during that call does not reach
    // the slot, which would otherwise run in the middle of construction.
    connect(sitStand, &SitStandController_::stateChanged, this, &Controller_::onSitStandControllerStateChanged);

    // QUIT and QUIT_USER run the same slot but are separate actions. The setting disables only
    // QUIT_USER, the one in the tray menu: with ALLOW_EXIT false the user's Exit entry is off,
    // while code can still trigger QUIT.
    if (QAction *quitUser = actionById(HbAction::QUIT_USER))
        quitUser->setEnabled(store->setting<bool>(HbSetting::ALLOW_EXIT));
    for (const int id : {HbAction::SHOW_EXERCISES, HbAction::SHOW_BREAKS, HbAction::SHOW_SITSTAND,
                         HbAction::SHOW_SETTINGS, HbAction::DO_NOT_DISTURB})
        hideAction(id);
    // Disabling breaks by hand is offered only where the settings let a remote session suspend
    // them.
    if (QAction *breaksDisable = actionById(HbAction::BREAKS_DISABLE))
        breaksDisable->setEnabled(store->setting<bool>(HbSetting::SUSPEND_IN_REMOTE_SESSION));

    QGuiApplication::setApplicationDisplayName(store->setting<QString>(HbSetting::APPLICATION_DISPLAY_NAME));

    // The application pointer can be null, so the two connections that need it are skipped then.
    // The aboutToQuit connection below uses qApp and is made either way.
    if (application) {
        connect(application, &HbApplication::dockIconClicked, this, &Controller_::onActionShowDialogMain);
        connect(application, &HbApplication::messageReceived, this, &Controller_::onApplicationMessageReceived);
    }
    connect(qApp, &QCoreApplication::aboutToQuit, this, &Controller_::onAboutToQuit);

    HbSyncController_ *sync = HbSyncController_::instance();
    connect(sync, &HbSyncController_::authenticateStart, this, &Controller_::onSynchronizeAuthenticateStart);
    connect(sync, &HbSyncController_::authenticateComplete, this, &Controller_::onSynchronizeAuthenticateComplete);
    // This signal and executionQueueUpdated below lead to the same slot, so it can run several
    // times during one synchronisation. It is not told which signal called it and must work from
    // the current state.
    connect(sync, &HbSyncController_::synchronizeStart, this, &Controller_::onSynchronizeStartOrQueueUpdated);
    connect(sync, &HbSyncController_::synchronizeComplete, this, &Controller_::onSynchronizeComplete);
    connect(sync, &HbSyncController_::synchronizeError, this, &Controller_::onSynchronizeError);
    connect(sync, &HbSyncController_::synchronizeCancel, this, &Controller_::onSynchronizeCancel);
    connect(sync, &HbSyncController_::versionUpdate, this, &Controller_::onSynchronizeVersionUpdate);
    connect(sync, &HbSyncController_::settingsUpdated, this, &Controller_::onSynchronizeSettingsUpdated);
    connect(sync, &HbSyncController_::categoryRatingsUpdate, this, &Controller_::onSynchronizeCategoryRatingsUpdate);
    connect(sync, &HbSyncController_::previousRatingUpdated, this, &Controller_::onSynchronizePreviousRatingUpdated);
    connect(HbSaasApiController_::instance(), &HbSaasApiController_::executionQueueUpdated, this,
            &Controller_::onSynchronizeStartOrQueueUpdated);
    connect(HbDownloadManager_::instance(), &HbDownloadManager_::clientUpdateDownloaded, this,
            &Controller_::onUpdateDownloaded);

    HbRecorder_ *recorder = HbRecorder_::instance();
    recorder->start();
    HbAnalysisListener_ *analysis = HbAnalysisListener_::instance();
    // The signal is given as text, so the argument type has to be spelled just as in the signal's
    // declaration. A mismatch shows up only when the program runs.
    analysis->listenTo(recorder, SIGNAL(event(HbRecorderEventPtr)));
    // The controller passes itself while its constructor is still running: its actions and tray
    // menu exist, but the main window is still null.
    state::StateMachines_::instance()->initialize(this);
    // The second application of the break settings, made now that the state machines have been
    // initialized.
    breaks->applySettings();

    connect(environment, &HbEnvironment_::desktopLocal, this, &Controller_::onDesktopLocal);
    connect(environment, &HbEnvironment_::desktopRemote, this, &Controller_::onDesktopRemote);
    connect(environment, &HbEnvironment_::suspend, this, &Controller_::onSystemSuspend);
    // Shutdown shares the slot for suspend. No resume follows a shutdown, so the slot must not
    // leave anything unsaved for onSystemResume() to finish.
    connect(environment, &HbEnvironment_::shutdown, this, &Controller_::onSystemSuspend);
    connect(environment, &HbEnvironment_::resume, this, &Controller_::onSystemResume);

    // Until this line mainDialog() returns null. Slots connected above can already run if their
    // signal is emitted during construction, so they have to allow for a missing window. The
    // window gets no parent, so no other object deletes it.
    m_mainDialog = new dialog::Main();
    // The preferences screen's theme choice; the controller decides on a restart.
    connect(m_mainDialog, &dialog::Main::appThemeChanged, this, &Controller_::onAppThemeChanged);
    // Setting a parent hands over ownership: deleting the main window would delete these three
    // controllers too, although pointers to them are in use elsewhere. The window therefore has to
    // live as long as they are needed.
    rvt::gui::Controller_::instance()->setParent(m_mainDialog);
    breaksController->setParent(m_mainDialog);
    featureUpdates->setParent(m_mainDialog);

    connect(surveys::Controller_::instance(), &surveys::Controller_::take, this, &Controller_::onSurveyTake);

    analysis::registerMaintenanceAnalysisHandlers(analysis);

    // The list type is written out because the four pointers have different classes and a bare
    // brace list would not compile. Through QObject pointers the signal can only be found by name,
    // hence the text form of connect.
    for (QObject *machine : std::initializer_list<QObject *>{
             state::MachineMicropause_::instance(), state::MachineRestBreak_::instance(),
             state::MachineDailyLimit_::instance(), state::MachineWeeklyLimit_::instance()})
        connect(machine, SIGNAL(stateChanged()), this, SLOT(onStateMachineStateChanged()));
    // The micropause machine is the only one whose yield changes are followed as well. They run
    // the same slot as a change of state.
    connect(state::MachineMicropause_::instance(), &HbBreakStateMachine::yieldChanged, this,
            &Controller_::onStateMachineStateChanged);

    // Maintenance analysis is switched on last, when its handlers are registered and the machines'
    // signals are connected. Enabled earlier, it could start with no handler in place.
    analysis->setCategoryEnabled(HbAnalysisCategory::MAINTENANCE, true);
}

// Works in three steps: pick the theme, skip the work if it is already loaded, and fall back to
// the first available theme if it cannot be set. After a fallback the setting is changed to match.
void Controller_::applyStartupTheme()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // While the system theme is followed, its value replaces the stored THEME at start, so a theme
    // chosen earlier is not kept beside it.
    if (store->setting<bool>(HbSetting::FOLLOW_SYSTEM_THEME))
        store->setSetting(HbSetting::THEME, int(HbSystemSignals_::instance()->systemTheme()));
    HbThemeManager_ *themes = HbThemeManager_::instance();
    // The shortcut below needs a value other than 0. With 2 stored and 2 loaded the method
    // returns; with 0 stored and 0 loaded it still calls setTheme(0).
    const int theme = store->setting<int>(HbSetting::THEME);
    // The application object loaded the stored theme already: loading it again would only
    // rebuild the same style sheet.
    if (themes->currentTheme() == theme && theme != 0)
        return;
    // The second test guards constFirst(), which must not be called on an empty list; with no
    // themes at all the setting stays as it is. Example: THEME is 7, setTheme(7) fails and the
    // list is 1, 2. Theme 1 is set and, if that works, 1 is stored, so the next start does not
    // fail on 7 again.
    if (!themes->setTheme(theme) && !themes->availableThemes().isEmpty()) {
        themes->setTheme(themes->availableThemes().constFirst());
        // Stores what the manager reports, not what was asked for, so the setting matches the
        // theme in force even if the fallback could not be set either.
        store->setSetting(HbSetting::THEME, themes->currentTheme());
    }
}

// Makes one action for each row of kActions and registers it under its id, then adds the states
// and texts the table cannot hold. The rest of the program reaches the actions through the
// registry.
void Controller_::initializeActions()
{
    HbLogger_::instance()->log(HbLogLevel::INFO, QStringLiteral("gui.Actions"), QStringLiteral("Initializing actions."));
    HbConfiguration_::instance();
    HbActionManager *registry = HbActionManager::instance();
    for (const ActionEntry &entry : kActions) {
        // The context must be the same "QWidget" that the table's macro uses. With another one the
        // lookup finds nothing and the English source text is shown.
        QAction *action = entry.text ? createAction(QCoreApplication::translate("QWidget", entry.text), this, entry.slot)
                                     : createUntitledAction(this, entry.slot);
        registry->insert(entry.id, action);
    }
    // The pointers from here on are used without a null check because the loop has just registered
    // these ids. Taking one of their rows out of kActions means changing these lines too.
    actionById(HbAction::DO_NOT_DISTURB)->setCheckable(true);
    // Hidden at first, since break alerts are on after a start and there is no suspension to
    // resume from.
    actionById(HbAction::DO_NOT_DISTURB_RESTORE)->setVisible(false);
    QAction *help = actionById(HbAction::SHOW_HELP);
    // The table gives Help no text, but the tray menu shows it, so it is set here. These strings
    // are looked up in the context "QAction"; moving them into the table would change the context
    // and lose their translations.
    help->setText(QAction::tr("Help"));
    help->setToolTip(QAction::tr("Help"));
    actionById(HbAction::SHOW_SETTINGS)->setToolTip(QAction::tr("Preferences"));
    actionById(HbAction::SHOW_ACCOUNT)->setToolTip(QAction::tr("Account"));
}

// Builds the menu from top to bottom. It adds the registered actions themselves, not copies, so
// enabling, hiding or renaming an action elsewhere changes its menu entry without a rebuild.
void Controller_::initializeSystemTrayMenu()
{
    HbSystemTrayIcon_ *tray = HbSystemTrayIcon_::instance();
    // The show and hide entries for the status panel both go in. Which of them the user sees
    // depends on the visibility of the two actions.
    for (const int id : {HbAction::SHOW_STATUSPANEL_REQUEST, HbAction::HIDE_STATUSPANEL_REQUEST,
                         HbAction::SHOW_SETTINGS_FEATURES, HbAction::SHOW_HELP})
        tray->addAction(actionById(id));
    tray->addSeparator();
    QMenu *suspend = tray->addMenu(QWidget::tr("Suspend on-screen reminders"));
    // Only the four limited periods are offered here. The indefinite one is in the action table
    // but not in this menu.
    for (const int id : {HbAction::BREAK_ALERTS_DISABLE_30MIN, HbAction::BREAK_ALERTS_DISABLE_60MIN,
                         HbAction::BREAK_ALERTS_DISABLE_120MIN, HbAction::BREAK_ALERTS_DISABLE_RESTOFDAY})
        suspend->addAction(actionById(id));
    // Silences the QMenu object itself, such as its aboutToShow and triggered. The actions inside
    // and the menu's own action are separate objects, so choosing a period and changing the
    // visibility below still work.
    suspend->blockSignals(true);
    // The submenu's entry is shown or hidden through its menuAction(). Calling setVisible on the
    // QMenu would open or close the popup instead.
    connect(this, &Controller_::setDndMenuVisible, suspend->menuAction(), &QAction::setVisible);
    tray->addSeparator();
    tray->addAction(actionById(HbAction::DO_NOT_DISTURB_RESTORE));
    tray->addSeparator();
    for (const int id : {HbAction::DOVETREL_EXERCISE_START, HbAction::DOVETREL_RESTBREAK_TAKE,
                         HbAction::DOVETREL_MICROPAUSE_TAKE})
        tray->addAction(actionById(id));
    tray->addSeparator();
    // QUIT_USER rather than QUIT, so that the ALLOW_EXIT setting governs this entry.
    tray->addAction(actionById(HbAction::QUIT_USER));
}

// The tour is remembered until it closes: while open it is raised instead of made again.
void Controller_::onActionShowOnboarding()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ShowOnboarding"));
    // Read before the next line overwrites the pointer, as afterwards a new tour and a raised one
    // look the same. The QPointer is also null when the dialog was deleted without being closed.
    const bool open = m_onboardingDialog;
    m_onboardingDialog = dialog::DialogOnboarding::showTour(m_onboardingDialog);
    // Connects only for a newly made tour. Without the test, asking for the tour three times while
    // it stays open would leave three connections on one dialog instead of one.
    if (!open)
        connect(m_onboardingDialog, &HbDialog::closed, this, [this] { m_onboardingDialog = nullptr; });
}

} // namespace gui
