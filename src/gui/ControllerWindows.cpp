// SPDX-License-Identifier: MIT
// Window, screen and status-panel commands: the main window and its screens, the status
// panel and the user's wish to see it, the onboarding tour and what's new on demand, the
// tray icon's clicks and a theme chosen by the user.
#include "gui/Controller.h"
#include "gui/detail/ControllerLog.h"

#include "app/HbSystemTrayIcon.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/FeatureUpdatesController.h"
#include "gui/dialog/DialogOnboarding.h"
#include "gui/dialog/FeatureUpdates.h"
#include "gui/dialog/Main.h"
#include "gui/dialog/StatusPanel.h"
#include "gui/framework/HbNotificationCustom.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/framework/HbNotificationType.h"
#include "gui/framework/HbThemeManager.h"
#include "state/MachineDoNotDisturb.h"
#include "state/StateMachineDoNotDisturbState.h"

#include <QAction>
#include <QPushButton>

namespace gui {

namespace {
using detail::logAction;
using detail::trace;
// Handles the main window and its screens, the status panel, the feature tour, tray clicks and
// theme changes. Whether the panel is up is decided in one place, onActionDisplayStatusPanel(),
// which the show and hide actions both reach and which creates, refreshes or removes
// m_statusPanel. A user's wish goes through setStatusPanelWanted(), which stores the setting
// before it queues the action that reads it. Two flags at file level delay the first evaluation
// and keep their values for the rest of the process.
const QString kCategory = QStringLiteral("gui.Controller");

// The first evaluation of the panel waits a second; requests meanwhile are dropped.
bool s_panelEvaluationInitialized = false;
bool s_panelEvaluationPending = false;

// An action that is not registered counts as hidden, so callers need no null test of their own.
bool isActionVisible(int id)
{
    const QAction *action = actionById(id);
    return action && action->isVisible();
}
} // namespace

dialog::StatusPanel *Controller_::statusPanel() const
{
    return m_statusPanel;
}

dialog::DialogOnboarding *Controller_::onboardingDialog() const
{
    return m_onboardingDialog;
}

void Controller_::onActionLoadStylesheet()
{
    logAction("LoadStylesheet");
    HbThemeManager_::instance()->reloadTheme();
}

void Controller_::onActionShowDialogMain()
{
    logAction("ShowDialogMain");
    if (!m_mainDialog)
        return;
    m_mainDialog->show();
    // The mask keeps the active flag and drops the minimised, maximised and full-screen ones, so
    // the window comes back at its normal size: minimised and active becomes active alone.
    m_mainDialog->setWindowState(m_mainDialog->windowState() & Qt::WindowActive);
    m_mainDialog->raise();
    m_mainDialog->activateWindow();
}

void Controller_::onActionHideDialogMain()
{
    logAction("HideDialogMain");
    if (m_mainDialog)
        m_mainDialog->hide();
}

void Controller_::onActionCloseDialogMain()
{
    logAction("CloseDialogMain");
    if (m_mainDialog)
        m_mainDialog->close();
}

void Controller_::showMainScreen(int screen)
{
    triggerAction(HbAction::SHOW_DIALOG_MAIN);
    m_mainDialog->showScreen(screen);
}

void Controller_::onActionShowDashboard()
{
    logAction("ShowDashboard");
    showMainScreen(dialog::MainScreen::DASHBOARD);
}

void Controller_::onActionShowExercises()
{
    logAction("ShowExercises");
    showMainScreen(dialog::MainScreen::BREAKS_AND_EXERCISES);
}

void Controller_::onActionShowBreaks()
{
    logAction("ShowBreaks");
    // The same target as onActionShowExercises(), as both topics live on one screen.
    showMainScreen(dialog::MainScreen::BREAKS_AND_EXERCISES);
}

void Controller_::onActionShowSitStand()
{
    logAction("ShowSitStand");
    showMainScreen(dialog::MainScreen::SITSTAND);
}

void Controller_::onActionShowHelp()
{
    logAction("ShowHelp");
    showMainScreen(dialog::MainScreen::HELP);
}

void Controller_::onActionShowSettings()
{
    logAction("ShowSettings");
    showMainScreen(dialog::MainScreen::PREFERENCES);
}

void Controller_::onActionShowAccount()
{
    logAction("ShowAccount");
    showMainScreen(dialog::MainScreen::ACCOUNT);
}

void Controller_::onActionShowSettingsFeatures()
{
    logAction("ShowSettingsFeatures");
    // ACCOUNT is the fallback when none of the actions below is visible. The first visible one
    // wins, in the order breaks, sit-stand, preferences: with breaks hidden and the other two
    // visible, SITSTAND is chosen.
    int screen = dialog::MainScreen::ACCOUNT;
    if (isActionVisible(HbAction::SHOW_BREAKS))
        screen = dialog::MainScreen::BREAKS_AND_EXERCISES;
    else if (isActionVisible(HbAction::SHOW_SITSTAND))
        screen = dialog::MainScreen::SITSTAND;
    else if (isActionVisible(HbAction::SHOW_SETTINGS))
        screen = dialog::MainScreen::PREFERENCES;
    showMainScreen(screen);
}

void Controller_::onActionShowScreenCreateHotkey()
{
    logAction("ShowScreenCreateHotkey");
    // The hotkey form has its own call instead of a MainScreen value, so the window is brought up
    // here before the form is opened.
    triggerAction(HbAction::SHOW_DIALOG_MAIN);
    if (m_mainDialog)
        m_mainDialog->showScreenCreateHotkey();
}

void Controller_::onActionReloadMainDialog()
{
    logAction("ReloadMainDialog");
    if (m_mainDialog)
        m_mainDialog->reload(false);
}

void Controller_::onActionDisplayStatusPanel()
{
    logAction("DisplayStatusPanel");
    HB_TRACE(kCategory, QStringLiteral("Controller_::showStatusPanelActionInitialized ()"));
    // The first request sets the pending flag and starts the timer, requests during that second
    // return without effect, and the timer's own call finds the initialized flag set and goes on
    // to the evaluation.
    if (!s_panelEvaluationInitialized) {
        if (!s_panelEvaluationPending) {
            s_panelEvaluationPending = true;
            HbSignal::singleShot(1000, this, [this] {
                // Has to be set before the slot is called again; otherwise that call would only
                // start another timer, and the panel would not be evaluated at all.
                s_panelEvaluationInitialized = true;
                s_panelEvaluationPending = false;
                onActionDisplayStatusPanel();
            });
        }
        return;
    }
    HB_TRACE(kCategory, QStringLiteral("Controller_::shouldShowStatusPanel ()"));
    const QAction *display = actionById(HbAction::DISPLAY_STATUSPANEL);
    const bool doNotDisturb =
        state::MachineDoNotDisturb_::instance()->currentStateId() == StateMachineDoNotDisturbState::DO_NOT_DISTURB;
    // The panel needs the user's setting, a display action that exists and is enabled, and no
    // do-not-disturb hiding it. That last state counts only together with m_hidePanelDuringDnd:
    // with the flag false, the panel stays up during do-not-disturb.
    const bool show = HbDataStore_::instance()->setting<bool>(HbSetting::DISPLAY_STATUS_PANEL) && display
                      && display->isEnabled() && !(doNotDisturb && m_hidePanelDuringDnd);
    if (m_statusPanel) {
        if (show) {
            m_statusPanel->refresh();
        } else {
            // Deletion waits for the event loop, so a panel with one of its own handlers still
            // running is not destroyed under it. The pointer is cleared at once, so a request
            // arriving before the deletion builds a new panel and does not refresh the outgoing
            // one.
            m_statusPanel->deleteLater();
            m_statusPanel = nullptr;
        }
    } else if (show) {
        m_statusPanel = new dialog::StatusPanel(m_mainDialog);
        m_statusPanel->show();
    }
}

void Controller_::onActionHideStatusPanel()
{
    logAction("HideStatusPanel");
    // Hiding is the same evaluation as showing: the panel goes only if a condition has failed, so
    // this action alone does not remove a panel that the setting still asks for.
    onActionDisplayStatusPanel();
}

void Controller_::onActionShowStatusPanelRequest()
{
    logAction("ShowStatusPanelRequest");
    setStatusPanelWanted(true);
}

void Controller_::onActionHideStatusPanelRequest()
{
    logAction("HideStatusPanelRequest");
    // The setting is changed before the tray is checked, so the way back described in the notice
    // already applies when the user reads it.
    setStatusPanelWanted(false);
    // Without a tray the panel's menu held the only Exit and nothing shows the way back:
    // say it now, and keep the notice until it is closed. The command has a line of its own,
    // where wrapping cannot break it at its hyphen.
    if (!HbSystemTrayIcon_::isSystemTrayAvailable()) {
        HbNotificationManager_::instance()->showInformation(
            HbNotificationType::NONE,
            tr("The status panel is hidden. To show it again, start Quillmaren and turn on \"Display status panel\" "
               "in Preferences. To quit Quillmaren, run:\nquillmaren -quit"),
            HbNotificationCustom::Options(HbNotificationCustom::CLOSE_BUTTON | HbNotificationCustom::OK_BUTTON));
    }
}

// The user's wish, its two actions, the panel itself, and the preferences screen that shows it.
void Controller_::setStatusPanelWanted(bool wanted)
{
    // Stored first, because onActionDisplayStatusPanel() reads the setting back to reach its
    // decision; queued before this, the action could work with the old wish.
    HbDataStore_::instance()->setSetting(HbSetting::DISPLAY_STATUS_PANEL, wanted);
    // The two request actions are switched as a pair, so that just the one that would change
    // something is on offer.
    if (wanted) {
        hideAction(HbAction::SHOW_STATUSPANEL_REQUEST);
        showAction(HbAction::HIDE_STATUSPANEL_REQUEST);
    } else {
        showAction(HbAction::SHOW_STATUSPANEL_REQUEST);
        hideAction(HbAction::HIDE_STATUSPANEL_REQUEST);
    }
    // Both actions end in the same evaluation. It is queued so that this call, which may come from
    // the panel itself, finishes first.
    triggerActionLater(wanted ? HbAction::DISPLAY_STATUSPANEL : HbAction::HIDE_STATUSPANEL, 1);
    if (m_mainDialog && m_mainDialog->currentScreen() == dialog::MainScreen::PREFERENCES)
        onActionShowSettings();
}

void Controller_::onActionShowFeatureUpdates()
{
    logAction("ShowFeatureUpdates");
    // A new tour each time, paged by hand; gone once it is closed.
    QPointer<dialog::FeatureUpdates> tour = new dialog::FeatureUpdates(m_mainDialog, false);
    // Only the cancel button is connected here; the postpone button is connected for the offer
    // that FeatureUpdatesController_::onNewVersionDetected() makes.
    connect(tour, &dialog::FeatureUpdates::buttonCancelClicked, FeatureUpdatesController_::instance(),
            &FeatureUpdatesController_::onActionFeatureUpdatesCancelled);
    // The call runs an event loop of its own, during which the tour can be destroyed, for instance
    // together with its parent window. The QPointer then reads null and the deletion below is
    // skipped.
    tour->exec();
    if (tour)
        tour->deleteLater();
}

void Controller_::onActionQuitSystemTray()
{
    logAction("QuitSystemTray");
    // The delay lets this slot return before the QUIT action runs.
    triggerActionLater(HbAction::QUIT, 1000);
}

void Controller_::onSystemTrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onSystemTrayIconActivated ()"));
    // A single click arrives as Trigger; a context-menu or middle click does nothing here. Some
    // desktops report both reasons for one double click, and the second request then merely raises
    // the window again.
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
        triggerActionLater(HbAction::SHOW_DIALOG_MAIN, 1);
}

void Controller_::onAppThemeChanged(int theme)
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onAppThemeChanged ()"));
    // While the system's theme is followed, the theme passed in is not used, and the system
    // handler takes over.
    if (HbDataStore_::instance()->setting<bool>(HbSetting::FOLLOW_SYSTEM_THEME)) {
        onSystemThemeChanged();
        return;
    }
    // A different theme takes effect through a restart; choosing the one already in use restarts
    // nothing.
    if (theme != HbThemeManager_::instance()->currentTheme())
        triggerActionLater(HbAction::RESTART, 1);
}

} // namespace gui
