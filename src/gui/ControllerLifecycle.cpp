// SPDX-License-Identifier: MIT
// Application messages, quit, restart, sleep and wake, and the system theme.
#include "gui/Controller.h"

#include "analysis/HbAnalysisListener.h"
#include "app/HbApplication.h"
#include "app/HbSystemTrayIcon.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbGuiApplicationMessage.h"
#include "core/HbLogger.h"
#include "core/HbSystemSignals.h"
#include "data/HbDataStore.h"
#include "gui/dialog/Main.h"
#include "gui/dialog/StatusPanel.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "HbState/HbStateMachineManager.h"
#include "network/HbSyncController.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/SitStandMachine.h"
#include "state/MachineDoNotDisturb.h"
#include "state/StateMachineDoNotDisturbState.h"
#include "state/StateMachines.h"
#include "surveys/Controller.h"

#include <QApplication>
#include <QMetaEnum>

namespace gui {

namespace {
const QString kCategory = QStringLiteral("gui.Controller");

// The action each application message triggers at once; SYNC and the log levels are
// handled apart.
int actionOfMessage(int code)
{
    using M = HbGuiApplicationMessage;
    switch (code) {
    case M::SHOW_DIALOG_MAIN: return HbAction::SHOW_DIALOG_MAIN;
    case M::SHOW_DASHBOARD: return HbAction::SHOW_DASHBOARD;
    case M::UPDATE: return HbAction::UPDATE;
    case M::QUIT: return HbAction::QUIT;
    // An uninstall takes the quicker way out, which also fires the uninstall survey trigger and
    // leaves the sit-stand machine in DESK_CONFIGURATION.
    case M::UNINSTALL: return HbAction::QUIT_NOW;
    case M::REMOTE_DESKTOP_ON: return HbAction::REMOTE_DESKTOP_ON;
    case M::REMOTE_DESKTOP_OFF: return HbAction::REMOTE_DESKTOP_OFF;
    case M::DIAGNOSTICS_TRACE: return HbAction::DIAGNOSTICS_TRACE;
    case M::CLEAR_SYNC_URL: return HbAction::CLEAR_SYNC_URL;
    case M::ARCHIVE_DATASTORE: return HbAction::ARCHIVE_DATASTORE;
    case M::TEST_MICROPAUSE: return HbAction::TEST_MICROPAUSE;
    case M::TEST_RESTBREAK: return HbAction::TEST_RESTBREAK;
    case M::TEST_DAILYLIMIT: return HbAction::TEST_DAILYLIMIT;
    case M::TEST_WEEKLYLIMIT: return HbAction::TEST_WEEKLYLIMIT;
    case M::TEST_SITSTAND: return HbAction::TEST_SITSTAND;
    case M::TEST_DND: return HbAction::TEST_DND;
    case M::TEST_DAILYLIMIT_PREWARNING: return HbAction::TEST_DAILYLIMIT_PREWARNING;
    case M::TEST_WEEKLYLIMIT_PREWARNING: return HbAction::TEST_WEEKLYLIMIT_PREWARNING;
    case M::RESET_MICROPAUSE: return HbAction::RESET_MICROPAUSE;
    case M::RESET_RESTBREAK: return HbAction::RESET_RESTBREAK;
    case M::RESET_DAILYLIMIT: return HbAction::RESET_DAILYLIMIT;
    case M::RESET_WEEKLYLIMIT: return HbAction::RESET_WEEKLYLIMIT;
    case M::TEST_NOTIFICATION: return HbAction::TEST_NOTIFICATION;
    case M::TEST_NOTIFICATIONS: return HbAction::TEST_NOTIFICATIONS;
    case M::CLEAR_NOTIFICATIONS: return HbAction::CLEAR_NOTIFICATIONS;
    // The caller tests the result as a condition, so NONE has to be zero for unknown codes to be
    // ignored.
    default: return HbAction::NONE;
    }
}

bool doNotDisturbOn()
{
    return state::MachineDoNotDisturb_::instance()->currentStateId() == StateMachineDoNotDisturbState::DO_NOT_DISTURB;
}
} // namespace

void Controller_::onApplicationMessageReceived(const int code)
{
    // Until start-up is over only QUIT gets through; other messages are dropped, not queued, so
    // the sender has to repeat them.
    if (m_starting && code != HbGuiApplicationMessage::QUIT) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Ignoring application message because starting up in progress."));
        return;
    }
    // valueToKey returns null for a code outside the enum; the number is logged in that case.
    const char *key = QMetaEnum::fromType<HbGuiApplicationMessage::Flag>().valueToKey(code);
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("Application message received => %1.")
               .arg(key ? QString::fromLatin1(key) : QString::number(code)));
    HbLogger_ *logger = HbLogger_::instance();
    switch (code) {
    case HbGuiApplicationMessage::SYNC:
        // Deferred, unlike the mapped actions below, which are triggered before this method
        // returns.
        triggerActionLater(HbAction::SYNCHRONIZE, 1);
        return;
    case HbGuiApplicationMessage::LOGS_ESCALATE_DEBUG:
        // The more detailed the level, the smaller the second argument: 86400 for debug, 43200 for
        // verbose debug and 300 for trace.
        logger->escalate(HbLogLevel::DEBUG, 86400);
        return;
    case HbGuiApplicationMessage::LOGS_ESCALATE_DEBUG_VERBOSE:
        logger->escalate(HbLogLevel::DEBUG_VERBOSE, 43200);
        return;
    case HbGuiApplicationMessage::LOGS_ESCALATE_TRACE:
        logger->escalate(HbLogLevel::TRACE, 300);
        return;
    case HbGuiApplicationMessage::LOGS_DEESCALATE:
        logger->deescalate();
        return;
    default:
        // Both an unknown code and a code without an action give zero and end here quietly, having
        // been logged above.
        if (const int action = actionOfMessage(code))
            triggerAction(action);
        return;
    }
}

void Controller_::onActionQuit()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => Quit"));
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory, QStringLiteral("Preparing to shut down application."));
    // Set before the period is stopped, so that onDoNotDisturbStateChanged returns at once and the
    // alerts are handled here alone.
    m_quitting = true;
    if (doNotDisturbOn()) {
        state::MachineDoNotDisturb_::instance()->stop();
        // The next start begins outside do-not-disturb: what is stored has the reminders on
        // (the weekly limit would not switch its own on again), though the screen is left.
        storeAlertsOn();
    }
    // deleteLater waits for the event loop, so the icon object still exists for the rest of this
    // method.
    HbSystemTrayIcon_::instance()->deleteLater();
    HbSyncController_::instance()->cancel();
    if (HbApplication *application = HbApplication::instance())
        application->shutdown();
    // Saved after the period has been stopped and the alerts switched on, so the stored machines
    // carry that state into the next start.
    saveMachines();
    if (m_mainDialog && m_mainDialog->isVisible())
        m_mainDialog->hideScreens();
    if (m_statusPanel)
        m_statusPanel->hide();
    closeAndQuit();
}

void Controller_::onActionQuitNow()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => QuitNow"));
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory,
                               QStringLiteral("Preparing to shut down application for uninstall."));
    // Fired first, while the client is still fully running: before the quitting flag is set,
    // synchronisation is cancelled and the application shut down.
    surveys::Controller_::instance()->executeTrigger(SurveyTrigger::UNINSTALL);
    m_quitting = true;
    HbSyncController_::instance()->cancel();
    if (doNotDisturbOn()) {
        state::MachineDoNotDisturb_::instance()->stop();
        onActionBreakAlertsEnable();   // the state change does nothing while quitting
    }
    if (HbApplication *application = HbApplication::instance())
        application->shutdown();
    // Switched before the save, so that DESK_CONFIGURATION is the state written and a later
    // installation does not resume sitting or standing.
    state::SitStandMachine_::instance()->switchTo(HbSitStandState::DESK_CONFIGURATION);
    saveMachines();
    closeAndQuit();
}

void Controller_::onActionRestart()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => Restart"));
    m_restarting = true;
    HbDataStore_::instance()->setCurrentState(HbCurrentState::RESTORE_SCREEN, m_mainDialog->currentScreen());
    // What this instance holds is on disk before the next one reads it.
    saveEngine();
    // Gives up the single-instance role before the new process starts, since that process would
    // otherwise meet this one as the running instance.
    if (HbApplication *application = HbApplication::instance())
        application->deactivateRunningInstance();
    // Cleared first because the result comes back through this member: onActionExecute sets it
    // while triggerAction runs. If the action is disabled and its handler never runs, the flag
    // stays false and the restart counts as failed.
    m_executeStarted = false;
    triggerAction(HbAction::EXECUTE);
    if (!m_executeStarted) {
        // Better a running client without its single-instance channel than none at all.
        HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                   QStringLiteral("Restart failed: the new instance did not start; the client "
                                                  "keeps running."));
        m_restarting = false;
        return;
    }
    // Quitting is requested only once the new instance has started, so a failed start never leaves
    // the user with no client.
    triggerActionLater(HbAction::QUIT, 1);
}

void Controller_::onSystemSuspend()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onSystemSuspend ()"));
    // The period ends before the save, so the machines are written outside do-not-disturb.
    endDoNotDisturb();
    saveEngine();
    HbSyncController_::instance()->cancel();
}

void Controller_::onSystemResume()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onSystemResume ()"));
    // The machines continue from the stored data and not from what they held in memory before the
    // sleep.
    HbStateMachineManager_::instance()->deserialize(
        HbDataStore_::instance()->currentState<QByteArray>(HbCurrentState::STATE_MACHINES_DATA));
}

void Controller_::onSystemThemeChanged()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onSystemThemeChanged ()"));
    HbDataStore_ *store = HbDataStore_::instance();
    const bool follow = store->setting<bool>(HbSetting::FOLLOW_SYSTEM_THEME);
    HbThemeManager_ *themes = HbThemeManager_::instance();
    // Stays NONE for a system theme outside the four below; whether anything happens then depends
    // on the availability checks.
    int theme = HbTheme::NONE;
    switch (HbSystemSignals_::instance()->systemTheme()) {
    case HbSystemTheme::LIGHT: theme = HbTheme::LIGHT; break;
    case HbSystemTheme::DARK: theme = HbTheme::DARK; break;
    case HbSystemTheme::DARK_HIGH_CONTRAST: theme = HbTheme::DARK_HIGH_CONTRAST; break;
    case HbSystemTheme::LIGHT_HIGH_CONTRAST: theme = HbTheme::LIGHT_HIGH_CONTRAST; break;
    default: break;
    }
    // Leaving high contrast must not fail because the wanted theme is not offered: with
    // DARK_HIGH_CONTRAST current, LIGHT wanted but unavailable, and DARK first in the list, DARK
    // is taken. The list is tested for emptiness because constFirst() needs at least one element.
    const int current = themes->currentTheme();
    if ((current == HbTheme::DARK_HIGH_CONTRAST || current == HbTheme::LIGHT_HIGH_CONTRAST)
        && !themes->isThemeAvailable(theme) && !themes->availableThemes().isEmpty())
        theme = themes->availableThemes().constFirst();
    // Tested after the fallback, which may have chosen the current theme again; restarting for
    // that would change nothing and could repeat.
    if (!follow || theme == current || !themes->isThemeAvailable(theme))
        return;
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory, QStringLiteral("Restarting client to match system theme."));
    // Stored before the restart, because the new process takes its theme from the settings and not
    // from this one.
    store->setSetting(HbSetting::THEME, theme);
    triggerActionLater(HbAction::RESTART, 1);
}

// Do-not-disturb ends; its state change switches the alerts on again, except while quitting.
void Controller_::endDoNotDisturb()
{
    if (doNotDisturbOn())
        state::MachineDoNotDisturb_::instance()->stop();
}

void Controller_::saveEngine()
{
    // The analysis data goes first and the machines second. Sleep, restart and the end of the
    // event loop all save through here, so anything else that must survive them belongs here too.
    HbAnalysisListener_::instance()->persist(HbAnalysisListener_::Yield::Never);
    saveMachines();
}

// The quit handlers come here directly, and the other paths through saveEngine, so the logout rule
// is kept in one place.
void Controller_::saveMachines()
{
    // After a logout the machines start fresh at the next start-up, whatever ends this run.
    if (!m_machinesForgotten)
        state::StateMachines_::instance()->save();
}

void Controller_::closeAndQuit()
{
    // Windows are closed while the event loop still runs. quit() only asks the loop to end, and
    // onAboutToQuit then saves once more.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

} // namespace gui
