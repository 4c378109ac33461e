// SPDX-License-Identifier: MIT
// Do-not-disturb and remote-session commands. The do-not-disturb machine's state is the
// truth: entering its period switches every reminder off, leaving it switches them on
// again. A remote session (when reminders are suspended there) holds an indefinite period
// of its own for as long as it lasts.
#include "gui/Controller.h"
#include "gui/detail/ControllerLog.h"

#include "app/HbSystemTrayIcon.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbClock.h"
#include "core/HbConfiguration.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "core/HbSystemSignals.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSettingValues.h"
#include "gui/dialog/Main.h"
#include "gui/framework/HbMessageBox.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/state/SitStandMachine.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineDoNotDisturb.h"
#include "state/MachineMicropause.h"
#include "state/MachineRestBreak.h"
#include "state/MachineWeeklyLimit.h"
#include "state/StateMachineDoNotDisturbState.h"

#include <QAction>
#include <QGuiApplication>

namespace gui {

namespace {
using detail::logAction;
using detail::trace;
const QString kCategory = QStringLiteral("gui.Controller");

// The product is 3650 × 24 × 60 = 5,256,000 minutes. That fits an int, as do its 315,360,000
// seconds, but its milliseconds would not, so any conversion to milliseconds needs a 64-bit type.
constexpr int kIndefiniteMinutes = 5256000;   // 3650 days: until ended by hand

// Asks the machine itself rather than the stored BREAK_ALERTS_ENABLED flag or the action's check
// mark, which merely follow it.
bool doNotDisturbOn()
{
    return state::MachineDoNotDisturb_::instance()->currentStateId() == StateMachineDoNotDisturbState::DO_NOT_DISTURB;
}

// An id without an action is skipped, so callers need not check that the action exists.
void setToolTip(int id, const QString &text)
{
    if (QAction *action = actionById(id))
        action->setToolTip(text);
}

// The five machines' alerts on or off.
void setAllAlertsEnabled(bool enabled)
{
    state::MachineMicropause_::instance()->setAlertsEnabled(enabled);
    state::MachineRestBreak_::instance()->setAlertsEnabled(enabled);
    state::MachineDailyLimit_::instance()->setAlertsEnabled(enabled);
    state::MachineWeeklyLimit_::instance()->setAlertsEnabled(enabled);
    state::SitStandMachine_::instance()->setAlertsEnabled(enabled);
}
} // namespace

// Durations

void Controller_::onActionBreakAlertsDisable30Min()
{
    logAction("BreakAlertsDisable30Min");
    // Only the machine is started here. The reminders, tool tips and tray icon follow when its
    // state change reaches onDoNotDisturbStateChanged.
    state::MachineDoNotDisturb_::instance()->start(30);
}

void Controller_::onActionBreakAlertsDisable60Min()
{
    logAction("BreakAlertsDisable60Min");
    state::MachineDoNotDisturb_::instance()->start(60);
}

void Controller_::onActionBreakAlertsDisable120Min()
{
    logAction("BreakAlertsDisable120Min");
    state::MachineDoNotDisturb_::instance()->start(120);
}

void Controller_::onActionBreakAlertsDisableRestOfDay()
{
    logAction("BreakAlertsDisableRestOfDay");
    // Zero stands for the rest of the day and is not a length; the end of the period is left to
    // the machine.
    state::MachineDoNotDisturb_::instance()->start(0);
}

void Controller_::onActionBreakAlertsDisableIndefinite()
{
    logAction("BreakAlertsDisableIndefinite");
    state::MachineDoNotDisturb_::instance()->start(kIndefiniteMinutes);
}

void Controller_::onActionDoNotDisturbRestore()
{
    logAction("DoNotDisturbRestore");
    state::MachineDoNotDisturb_::instance()->stop();
}

void Controller_::onActionDoNotDisturbUpdateTimestamp()
{
    logAction("DoNotDisturbUpdateTimestamp");
    const QDateTime restore = state::MachineDoNotDisturb_::instance()->restoreTimestamp();
    // Without a valid end the difference counts as 0 seconds, so listeners still get a number.
    const qint64 seconds = restore.isValid() ? HbClock::currentDateTime().secsTo(restore) : 0;
    // The division drops the started minute and the +1 puts it back: 1799 s left gives 29 + 1 =
    // 30, 59 s gives 1, and exactly 1800 s gives 31. No valid end gives 1.
    emit dndTimestampUpdated(int(seconds / 60) + 1);
}

void Controller_::onActionDoNotDisturb()
{
    logAction("DoNotDisturb");
    // The dialog holds the switch that decides between starting and ending, so without it there is
    // nothing to act on.
    if (!m_mainDialog)
        return;
    const int options = HbDataStore_::instance()->setting<int>(HbSetting::DO_NOT_DISTURB);
    // The defaults hold when none of the three option bits is set: the period is the rest of the
    // day, and 240 is only the number shown at first, since that command calls start(0).
    int minutes = 240;
    int command = HbAction::BREAK_ALERTS_DISABLE_RESTOFDAY;
    // Several bits may be set, and the order of the tests picks the winner: one hour, then thirty
    // minutes, then two hours. With ONE_HOUR and TWO_HOURS both set, the period is 60 minutes.
    if (options & HbSettingDoNotDisturb::ONE_HOUR) {
        minutes = 60;
        command = HbAction::BREAK_ALERTS_DISABLE_60MIN;
    } else if (options & HbSettingDoNotDisturb::THIRTY_MINUTES) {
        minutes = 30;
        command = HbAction::BREAK_ALERTS_DISABLE_30MIN;
    } else if (options & HbSettingDoNotDisturb::TWO_HOURS) {
        minutes = 120;
        command = HbAction::BREAK_ALERTS_DISABLE_120MIN;
    }
    if (m_mainDialog->isDoNotDisturbChecked()) {
        // Gives listeners a provisional figure before the deferred command has run;
        // switchAlertsOff later sends the one worked out from the machine's real end time.
        emit dndTimestampUpdated(minutes);
        triggerActionLater(command, 1);
    } else {
        triggerActionLater(HbAction::DO_NOT_DISTURB_RESTORE, 1);
    }
}

// Reminders off and on

void Controller_::onActionBreakAlertsDisable()
{
    logAction("BreakAlertsDisable");
    // Switches the alerts without starting a period, so the do-not-disturb machine stays in the
    // state it was in.
    switchAlertsOff();
}

void Controller_::onActionBreakAlertsEnable()
{
    logAction("BreakAlertsEnable");
    switchAlertsOn();
}

void Controller_::switchAlertsOff()
{
    // This stored flag is what onActionUpdate reads back later, so it has to change together with
    // the machines' alerts.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::BREAK_ALERTS_ENABLED, false);
    setAllAlertsEnabled(false);
    // In Qt, setChecked emits toggled but not triggered, so marking the action does not run a slot
    // connected to triggered.
    if (QAction *dnd = actionById(HbAction::DO_NOT_DISTURB))
        dnd->setChecked(true);
    setToolTip(HbAction::DOVETREL_RESTBREAK_TAKE, tr("Wellbeing Break (Do not disturb on)"));
    setToolTip(HbAction::DOVETREL_MICROPAUSE_TAKE, tr("Micro-break (Do not disturb on)"));
    showAction(HbAction::BREAK_ALERTS_ENABLE);
    showAction(HbAction::DO_NOT_DISTURB_RESTORE);
    updateSystemTrayIcon(currentTrayIconState());
    updateAllStates();
    // Sends the remaining minutes at once, so the display does not wait for the next timestamp
    // update.
    onActionDoNotDisturbUpdateTimestamp();
}

// The part of switching on that touches no widgets. It is separate so that onActionQuit can store
// the reminders as on without redrawing a screen that is about to go.
void Controller_::storeAlertsOn()
{
    HbDataStore_::instance()->setCurrentState(HbCurrentState::BREAK_ALERTS_ENABLED, true);
    setAllAlertsEnabled(true);
}

// Undoes switchAlertsOff step by step; a new tool tip, action or mark added to one of the two
// needs its counterpart in the other.
void Controller_::switchAlertsOn()
{
    storeAlertsOn();
    if (QAction *dnd = actionById(HbAction::DO_NOT_DISTURB))
        dnd->setChecked(false);
    setToolTip(HbAction::DOVETREL_RESTBREAK_TAKE, tr("Wellbeing Break"));
    setToolTip(HbAction::DOVETREL_MICROPAUSE_TAKE, tr("Micro-break"));
    hideAction(HbAction::BREAK_ALERTS_ENABLE);
    hideAction(HbAction::DO_NOT_DISTURB_RESTORE);
    updateSystemTrayIcon(currentTrayIconState());
    updateAllStates();
}

void Controller_::onDoNotDisturbStateChanged()
{
    trace("onDoNotDisturbStateChanged");
    // While quitting, the quit handlers stop the period and put the alerts right themselves;
    // reacting here as well would refresh the tray icon and actions during shutdown.
    if (m_quitting)
        return;
    if (doNotDisturbOn()) {
        switchAlertsOff();
        return;
    }
    // The choice to hide the status panel lasts for one period only, so it is dropped as soon as
    // the period is over, even if a remote session starts another.
    m_hidePanelDuringDnd = false;
    // The flag must already be false when a session ends its own period, or this branch would
    // start that period again.
    if (m_remoteSuspension) {
        // A user's period ended while a remote session suspends reminders: the session's
        // own period takes over at once, and reminders stay off.
        state::MachineDoNotDisturb_::instance()->start(kIndefiniteMinutes);
        return;
    }
    switchAlertsOn();
}

void Controller_::onActionUpdate()
{
    logAction("Update");
    const bool enabled = HbDataStore_::instance()->currentState<bool>(HbCurrentState::BREAK_ALERTS_ENABLED);
    // The switch shows do-not-disturb, the opposite of the stored flag: reminders enabled means
    // unchecked.
    if (m_mainDialog)
        m_mainDialog->setDoNotDisturbChecked(!enabled);
    // Only the sit-stand machine gets the flag again here; the other four keep what
    // setAllAlertsEnabled last gave them.
    state::SitStandMachine_::instance()->setAlertsEnabled(enabled);
}

void Controller_::onActionUpdateState()
{
    logAction("ActionUpdateState");
    // With another icon state the tool tip is left alone, so the remote-session text that goes
    // with the DISABLED icon is not overwritten.
    if (m_trayIconState != HbGuiSystemTrayIconState::DO_NOT_DISTURB)
        return;
    HbSystemTrayIcon_::instance()->setToolTip(HbConfiguration_::instance()->monitorOnly()
                                                  ? tr("Screen reminders are disabled")
                                                  : tr("Screen reminders are suspended temporarily"));
}

// Remote sessions

void Controller_::onActionBreaksDisable()
{
    logAction("BreaksDisable");
    // Set before the period starts, so that a state change reported during the start already sees
    // the session as suspended.
    m_remoteSuspension = true;
    // Directly, not through its action: the session's period must start whatever the
    // do-not-disturb options leave enabled.
    onActionBreakAlertsDisableIndefinite();
    const QString name = QGuiApplication::applicationDisplayName();
    setToolTip(HbAction::DO_NOT_DISTURB,
               HbWidgetFactory::plainToolTip(
                   tr("%1 is currently Suspended because this is a remote session.\nIf you don't want the app to be "
                      "suspended go to Preferences > General and uncheck \n'Suspend in Remote Session'")
                       .arg(name)));
    HbSystemTrayIcon_::instance()->setToolTip(tr("%1 is suspended because this is a remote desktop session").arg(name));
    // Comes after the period has started: if switchAlertsOff ran during that start, it set the
    // icon from currentTrayIconState(), and DISABLED has to be the last word.
    updateSystemTrayIcon(HbGuiSystemTrayIconState::DISABLED);
    // The two commands are kept opposite: exactly one of them is enabled once either handler has
    // run.
    if (QAction *disable = actionById(HbAction::BREAKS_DISABLE))
        disable->setEnabled(false);
    if (QAction *enable = actionById(HbAction::BREAKS_ENABLE))
        enable->setEnabled(true);
}

void Controller_::onActionBreaksEnable()
{
    logAction("BreaksEnable");
    // Remembered before the flag is cleared, because only a session that really was suspended owns
    // a period to end; otherwise a user's own period would be stopped here.
    const bool suspended = m_remoteSuspension;
    // Cleared before stop(), because onDoNotDisturbStateChanged would otherwise find the flag set
    // and start an indefinite period again.
    m_remoteSuspension = false;
    // The session's own period ends with it, and directly: through its action it could not
    // while the do-not-disturb options leave that action disabled.
    if (suspended)
        state::MachineDoNotDisturb_::instance()->stop();
    HbSystemTrayIcon_::instance()->setToolTip(QGuiApplication::applicationDisplayName());
    updateSystemTrayIcon(currentTrayIconState());
    if (QAction *disable = actionById(HbAction::BREAKS_DISABLE))
        disable->setEnabled(true);
    if (QAction *enable = actionById(HbAction::BREAKS_ENABLE))
        enable->setEnabled(false);
}

void Controller_::onDesktopRemote()
{
    trace("onDesktopRemote");
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory, QStringLiteral("Running on a remote desktop."));
    if (HbDataStore_::instance()->setting<bool>(HbSetting::SUSPEND_IN_REMOTE_SESSION))
        onActionBreaksDisable();
    else
        onActionBreaksEnable();
    // The action states are refreshed before the restore below, which goes through its action and
    // so depends on whether that is enabled.
    updateDndActionsState();
    updateBreakActionsState();
    updateSitStandActionsState();
    updateStatusPanelState();
    // Ends a user's period only where the rules allow resuming (never the session's own).
    triggerAction(HbAction::DO_NOT_DISTURB_RESTORE);
    if (m_mainDialog)
        m_mainDialog->reload(true);
}

void Controller_::onDesktopLocal()
{
    trace("onDesktopLocal");
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory, QStringLiteral("Running on a local desktop."));
    // Clears the suspension first, so that the stop() further down leads to switchAlertsOn and not
    // to a new indefinite period. That stop() also reaches a user's own period, which this call
    // leaves running.
    onActionBreaksEnable();
    updateDndActionsState();
    updateBreakActionsState();
    updateSitStandActionsState();
    updateStatusPanelState();
    // Back on a local desktop every period ends, whatever the do-not-disturb options.
    state::MachineDoNotDisturb_::instance()->stop();
    if (m_mainDialog)
        m_mainDialog->reload(true);
}

void Controller_::onActionRemoteDesktopOn()
{
    logAction("RemoteDesktopOn");
    HbSystemSignals_ *signals_ = HbSystemSignals_::instance();
    // The forced value is set first, so the check on the next line runs with it in place.
    signals_->setForcedDesktopRemote(true);
    signals_->onCheckDesktopType();
}

void Controller_::onActionRemoteDesktopOff()
{
    logAction("RemoteDesktopOff");
    HbSystemSignals_ *signals_ = HbSystemSignals_::instance();
    // Same order as for switching on: the check must run after the forced value is withdrawn.
    signals_->setForcedDesktopRemote(false);
    signals_->onCheckDesktopType();
}

void Controller_::onPromptHideStatusPanelDnd()
{
    trace("onPromptHideStatusPanelDnd");
    HbDataStore_ *store = HbDataStore_::instance();
    // There is nothing to ask when the panel is not displayed anyway, or when a remote session
    // suspends reminders; an earlier choice is then dropped.
    if (!store->setting<bool>(HbSetting::DISPLAY_STATUS_PANEL)
        || (HbEnvironment_::instance()->isDesktopRemote() && store->setting<bool>(HbSetting::SUSPEND_IN_REMOTE_SESSION))) {
        m_hidePanelDuringDnd = false;
        return;
    }
    if (HbMessageBox::question(m_mainDialog, tr("Hide status panel while reminders suspended?"),
                               HbMessageBox::Button::YES | HbMessageBox::Button::NO)
        == HbMessageBox::Button::YES) {
        // Set before the deferred panel action is triggered, so the choice is in place when that
        // runs. Answering no leaves the flag as it was.
        m_hidePanelDuringDnd = true;
        triggerActionLater(HbAction::DISPLAY_STATUSPANEL, 1);
    }
}

// Refreshes

void Controller_::onStateMachineStateChanged()
{
    trace("onStateMachineStateChanged");
    updateBreakActionsState();
}

void Controller_::onBreakDialogClosed()
{
    trace("onBreakDialogClosed");
    updateDndActionsState();
}

void Controller_::onSitStandControllerStateChanged()
{
    trace("onSitStandControllerStateChanged");
    // A sit-stand change refreshes three groups, while a break machine's change refreshes only the
    // break actions.
    updateSitStandActionsState();
    updateDndActionsState();
    updateStatusPanelState();
}

} // namespace gui
