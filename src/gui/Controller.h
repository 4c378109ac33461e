// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// The tray icon kinds.
class HbGuiSystemTrayIconState
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NORMAL = 0,
        DISABLED = 1,
        DO_NOT_DISTURB = 2,
    };
    Q_ENUM(Flag)
};

namespace gui {

namespace dialog {
class DialogOnboarding;
class Main;
class StatusPanel;
}

// The GUI controller: on first use it creates or fetches every long-lived service, builds
// the command actions and the tray menu, builds the main window and wires the services
// together. It starts the client, turns application messages and actions into behaviour
// and ends the process.
class Controller_ : public QObject
{
    Q_OBJECT
public:
    static Controller_ *instance();

    // Start-up checks, then the tray icon and start-up completion a second later. Returns
    // at once; the caller runs the event loop.
    void start();
    // False, after telling the user, when a program that must not run beside the client is
    // installed.
    bool checkConflictingInstallation();
    // True when a downloaded installer was started (never on this platform).
    bool checkAndInstallUpdate();
    // Tracks the synchronisation address between starts; may trigger actions.
    void checkConfigurationHash();

    // State inquiry
    bool isStarting() const { return m_starting; }
    bool isRestarting() const { return m_restarting; }
    bool isQuitting() const { return m_quitting; }
    dialog::Main *mainDialog() const { return m_mainDialog; }
    dialog::StatusPanel *statusPanel() const;
    dialog::DialogOnboarding *onboardingDialog() const;
    int trayIconState() const { return m_trayIconState; }

    // Feature and action state: what the module attributes, do-not-disturb, a remote
    // session, the sit-stand controller and the break prompts leave enabled and visible.
    void refreshFeatureState();
    void checkFeatureUpdates();
    void updateFromModuleAttributes();
    void updateAllStates();
    void updateBreakActionsState();
    void updateDndActionsState();
    void updateSitStandActionsState();
    void updateStatusPanelState();
    void updateSystemTrayIcon(int state);
    // DISABLED in a remote session's suspension, DO_NOT_DISTURB in a user's period, else NORMAL.
    int currentTrayIconState() const;

signals:
    void newVersionDetected();
    void dndTimestampUpdated(int minutes);
    void setDndMenuVisible(bool visible);

public slots:
    void onApplicationMessageReceived(const int code);
    void onAboutToQuit();
    void onActionLoadStylesheet();
    void onActionShowDialogMain();
    void onActionHideDialogMain();
    void onActionCloseDialogMain();
    void onActionShowDashboard();
    void onActionShowExercises();
    void onActionShowBreaks();
    void onActionShowSitStand();
    void onActionShowHelp();
    void onActionShowSettings();
    void onActionShowAccount();
    void onActionShowStatusSynchronize();
    void onActionShowStatusPanelRequest();
    void onActionShowScreenCreateHotkey();
    void onActionDisplayStatusPanel();
    void onActionHideStatusPanel();
    void onActionHideStatusPanelRequest();
    void onActionBreaksDisable();
    void onActionBreaksEnable();
    void onActionBreakAlertsEnable();
    void onActionBreakAlertsDisable30Min();
    void onActionBreakAlertsDisable60Min();
    void onActionBreakAlertsDisable120Min();
    void onActionBreakAlertsDisableRestOfDay();
    void onActionBreakAlertsDisableIndefinite();
    void onActionBreakAlertsDisable();
    void onActionDoNotDisturb();
    void onActionDoNotDisturbRestore();
    void onActionDoNotDisturbUpdateTimestamp();
    void onActionUpdate();
    void onActionUpdateState();
    void onActionSynchronize();
    void onActionSynchronizeData();
    void onActionSynchronizeSettings();
    void onActionSitStandUpdate();
    void onActionExecute();
    void onActionLogout();
    void onActionRestart();
    void onActionQuit();
    void onActionQuitNow();
    void onActionQuitSystemTray();
    void onActionTestMicropause();
    void onActionTestRestBreak();
    void onActionTestDailyLimit();
    void onActionTestDailyLimitPrewarning();
    void onActionTestWeeklyLimit();
    void onActionTestWeeklyLimitPrewarning();
    void onActionTestSitStand();
    void onActionTestDnd();
    void onActionResetMicropause();
    void onActionResetRestBreak();
    void onActionResetDailyLimit();
    void onActionResetWeeklyLimit();
    void onActionSendSupportEmail();
    void onActionRemoteDesktopOn();
    void onActionRemoteDesktopOff();
    void onActionShowSettingsFeatures();
    void onActionShowFeatureUpdates();
    void onActionShowOnboarding();
    void onActionViewWellbeingReportOnline();
    void onActionTestNotification();
    void onActionTestNotifications();
    void onActionClearNotifications();
    void onActionReloadMainDialog();
    void onActionDiagnosticsTrace();
    void onActionClearSyncUrl();
    void onActionArchiveDatastore();
    void onSynchronizeStatusStateChanged();
    void onDoNotDisturbStateChanged();
    void onSystemThemeChanged();
    void onAppThemeChanged(int theme);
    void onSitStandControllerStateChanged();
    void onBreakDialogClosed();
    void onStartupComplete();
    void onSystemTrayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void onSynchronizeAuthenticateStart(QString url);
    void onSynchronizeAuthenticateComplete();
    void onSynchronizeAuthenticateCancelled();
    void onSynchronizeStartOrQueueUpdated();
    void onSynchronizeComplete();
    void onSynchronizeCancel();
    void onSynchronizeError();
    void onSynchronizeVersionUpdate(QString url, QString version, QString hash);
    void onSynchronizeSettingsUpdated();
    void onSynchronizeCategoryRatingsUpdate(int status);
    void onSynchronizePreviousRatingUpdated(int level);
    void onDesktopLocal();
    void onDesktopRemote();
    void onSurveyTake(const QString &surveyId);
    void onUpdateDownloaded(QString url);
    void onSystemSuspend();
    void onSystemResume();
    void onDovetrelProcessError();
    void onComputerUseComparisonError();
    void onStateMachineStateChanged();
    void onPromptHideStatusPanelDnd();
    void onGadgetLinkStatus(const int status);
    void onTessaronsNotAllowed();
    void onTessaronsAllowed();
    void onDiagnosticsTraceComplete();

private:
    Controller_();
    void initializeActions();
    void initializeSystemTrayMenu();
    void applyStartupTheme();
    // Shows the main window on the screen (a MainScreen::Flag).
    void showMainScreen(int screen);
    void endDoNotDisturb();
    // Before a quit, restart, suspend or session end: in one go, without a turn of the event loop.
    void saveEngine();
    // Stores the machines, unless a logout emptied them for this run.
    void saveMachines();
    void closeAndQuit();
    // Every reminder off (a do-not-disturb period began) or on again (it ended).
    void switchAlertsOff();
    void switchAlertsOn();
    // The reminders on again in the store and the machines, without touching the screen.
    void storeAlertsOn();
    void setStatusPanelWanted(bool wanted);
    // The companion-error dialog over the main window, deleted when closed.
    void showCompanionError(const QString &text);

    dialog::Main *m_mainDialog = nullptr;          // made during construction, never deleted
    QPointer<dialog::StatusPanel> m_statusPanel;   // the status panel while it exists
    QPointer<dialog::DialogOnboarding> m_onboardingDialog;   // the onboarding tour while it is open
    bool m_starting = true;                        // until start-up completion
    bool m_restarting = false;
    bool m_quitting = false;
    bool m_executeStarted = false;                 // outcome of the last EXECUTE
    int m_trayIconState = HbGuiSystemTrayIconState::NORMAL;
    int m_moduleAttributes = 0;                    // MODULE_ATTRIBUTES last applied
    bool m_hidePanelDuringDnd = false;
    bool m_remoteSuspension = false;               // a remote session suspends reminders
    bool m_machinesForgotten = false;              // a logout emptied the stored machines
    int m_previousRating = 0;                      // overall wellbeing level before the latest
    quint64 m_diagnosticsRequest = 0;              // the synchronisation request of the trace going on
};

} // namespace gui
