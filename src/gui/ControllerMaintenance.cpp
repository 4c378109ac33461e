// SPDX-License-Identifier: MIT
// Maintenance, test and reset commands, and the persistence before the process ends.
#include "gui/Controller.h"

#include "analysis/HbAnalysisListener.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbExecute.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/detail/SupportEmail.h"
#include "gui/dialog/Main.h"
#include "gui/dialog/StatusPanel.h"
#include "gui/dialog/SendLogsIssueDescriptionPrompt.h"
#include "gui/dialog/Survey.h"
#include "gui/framework/HbNotificationCustom.h"
#include "gui/framework/HbNotificationType.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "network/HbSyncController.h"
#include "rvt/SitStandController.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/HbSitStandTimer.h"
#include "rvt/state/SitStandMachine.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineDoNotDisturb.h"
#include "state/MachineMicropause.h"
#include "state/MachineRestBreak.h"
#include "state/MachineWeeklyLimit.h"
#include "state/StateMachines.h"

#include <QAction>

namespace gui {

namespace {
const QString kCategory = QStringLiteral("gui.Controller");
// For messages that need no answer: they go away by themselves or with the close button.
const HbNotificationCustom::Options kInformationOptions = HbNotificationCustom::AUTO_TIMEOUT | HbNotificationCustom::CLOSE_BUTTON;

// Moves the machine's USAGE and ACTIVITY ticks to `before` ticks short of the time-out of
// `reference`, when the machine waits in INTERVAL.
void moveLimitTimers(HbStateMachine *machine, int reference, int before)
{
    // In another state, such as during a break, the ticks are left alone, so the test command has
    // no effect.
    if (machine->currentStateId() != HbBreakState::INTERVAL)
        return;
    // Both timers get the same value. With a reference time-out of 28,800 ticks and `before` 15,
    // each is set to 28,785, and the reference timer runs out 15 ticks later.
    machine->setTimerTicks(HbBreakTimer::USAGE, machine->timerTimeout(reference) - before);
    machine->setTimerTicks(HbBreakTimer::ACTIVITY, machine->timerTimeout(reference) - before);
}

void moveActivityTimer(HbStateMachine *machine)
{
    if (machine->currentStateId() != HbBreakState::INTERVAL)
        return;
    // Five ticks are left before the break is due: a time-out of 600 gives 595. Unlike the limits,
    // the USAGE timer is not moved.
    machine->setTimerTicks(HbBreakTimer::ACTIVITY, machine->timerTimeout(HbBreakTimer::ACTIVITY) - 5);
}
} // namespace

void Controller_::onActionArchiveDatastore()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ArchiveDatastore"));
    HbDataStore_::instance()->archive();
}

void Controller_::onActionDiagnosticsTrace()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => DiagnosticsTrace"));
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory, QStringLiteral("Starting diagnostics trace"));
    if (QAction *action = actionById(HbAction::DIAGNOSTICS_TRACE)) {
        // Keeps the user from starting a second trace while this one is waiting for its
        // synchronisation.
        action->setEnabled(false);
        action->setVisible(false);
    }
    // Raised before the data store is verified and the synchronisation starts, so both are logged
    // at trace level.
    HbLogger_::instance()->escalate(HbLogLevel::TRACE, 30);
    HbNotificationManager_::instance()->showInformation(
        HbNotificationType::NONE,
        tr("Diagnostics trace started. Shortly you will be prompted to send us an email with your log file."),
        kInformationOptions);
    HbDataStore_::instance()->verify();
    HbSyncController_ *sync = HbSyncController_::instance();
    // The unique connection means that running this twice does not add a second completion call
    // for one signal.
    connect(sync, &HbSyncController_::synchronizeComplete, this, &Controller_::onDiagnosticsTraceComplete,
            Qt::UniqueConnection);
    // The trace ends with the run that serves its own request, the next one made: a run going
    // on now may end first, without the traced synchronisation.
    m_diagnosticsRequest = sync->requests() + 1;
    triggerActionLater(HbAction::SYNCHRONIZE, 1);
}

void Controller_::onDiagnosticsTraceComplete()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onDiagnosticsTraceComplete ()"));
    // The signal comes for every synchronisation, so earlier ones are sorted out by number. If 7
    // requests had been made when the trace began, it waits for number 8: a run that ends with 7
    // served is ignored, and one with 8 or more completes the trace.
    if (HbSyncController_::instance()->servedRequests() < m_diagnosticsRequest)
        return;
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory, QStringLiteral("Diagnostics trace complete"));
    if (QAction *action = actionById(HbAction::DIAGNOSTICS_TRACE))
        action->setEnabled(true);
    // Without this, each later synchronisation would prompt for another support email.
    disconnect(HbSyncController_::instance(), &HbSyncController_::synchronizeComplete, this,
               &Controller_::onDiagnosticsTraceComplete);
    // Deferred, so the log level is lowered below and this slot has returned before the email is
    // prepared.
    HbSignal::singleShot(1, this, [] {
        detail::SupportEmail::send(QStringLiteral("Diagnostics Trace"), QStringLiteral("Attached is a diagnostics trace."));
    });
    HbLogger_::instance()->deescalate();
}

void Controller_::onActionExecute()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => Execute"));
    const bool visible = m_mainDialog && m_mainDialog->isVisible();
    // The result is kept in a member because a triggered action cannot return one; onActionRestart
    // reads it to decide whether to quit. A visible main window makes the new instance open the
    // dashboard, and otherwise it starts without a command.
    m_executeStarted = executeApplication(HbApplicationExecutable::QUILLMAREN_CLIENT,
                                          visible ? HbApplicationCommand::SHOW_DASHBOARD : HbApplicationCommand::NONE);
}

void Controller_::onActionSendSupportEmail()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => SendSupportEmail"));
    auto *prompt = new dialog::SendLogsIssueDescriptionPrompt(m_mainDialog);
    prompt->setModal(true);
    // show() does not wait for the user, so the sending hangs on the prompt's signal; if no
    // description is entered, nothing is sent.
    connect(prompt, &dialog::SendLogsIssueDescriptionPrompt::descriptionEntered, this,
            [](const QString &description) { detail::SupportEmail::sendDescription(description); });
    prompt->show();
}

void Controller_::onActionSitStandUpdate()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => SitStandUpdate"));
    HbDataStore_ *store = HbDataStore_::instance();
    const int attributes = store->currentState<int>(HbCurrentState::MODULE_ATTRIBUTES);
    const int progress = store->currentState<int>(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS);
    // The module bit must be set and the progress must be neither 101 nor 102: with the bit set,
    // 100 enables the reminders and 101 disables them.
    const bool enable = (attributes & HbModuleAttribute::SHOW_SITSTANDREMINDERS) && progress != 101 && progress != 102;
    // Read before the new value is written, or the comparison at the end would find no change.
    const bool wasEnabled = store->setting<bool>(HbSetting::SITSTAND_ENABLED);
    store->setSetting(HbSetting::SITSTAND_ENABLED, enable);
    // The slots below are named as text, which Qt resolves at run time: renaming onActivate or
    // onDeactivate still compiles but breaks the call. One of them is scheduled on each run, even
    // if the setting did not change.
    SitStandController_ *sitStand = SitStandController_::instance();
    if (enable)
        HbSignal::singleShot(1000, sitStand, SLOT(onActivate()));
    else
        HbSignal::singleShot(1, sitStand, SLOT(onDeactivate()));
    // Only a real change is worth a refresh of the panel.
    if (m_statusPanel && enable != wasEnabled)
        m_statusPanel->refresh();
}

void Controller_::onActionTestMicropause()
{
    moveActivityTimer(state::MachineMicropause_::instance());
}

void Controller_::onActionTestRestBreak()
{
    moveActivityTimer(state::MachineRestBreak_::instance());
}

void Controller_::onActionTestDailyLimit()
{
    // Measured against the USAGE time-out, which is the limit itself, with 15 ticks to go; the
    // other three limit tests leave 5.
    moveLimitTimers(state::MachineDailyLimit_::instance(), HbBreakTimer::USAGE, 15);
}

void Controller_::onActionTestDailyLimitPrewarning()
{
    // The pre-warning is tested through the ACTIVITY time-out, so this is the reference here
    // instead of USAGE.
    moveLimitTimers(state::MachineDailyLimit_::instance(), HbBreakTimer::ACTIVITY, 5);
}

void Controller_::onActionTestWeeklyLimit()
{
    moveLimitTimers(state::MachineWeeklyLimit_::instance(), HbBreakTimer::USAGE, 5);
}

void Controller_::onActionTestWeeklyLimitPrewarning()
{
    moveLimitTimers(state::MachineWeeklyLimit_::instance(), HbBreakTimer::ACTIVITY, 5);
}

void Controller_::onActionTestSitStand()
{
    state::SitStandMachine_ *machine = state::SitStandMachine_::instance();
    // Sitting and standing are counted by separate timers, so the current state picks the one to
    // move; in any other state nothing is changed.
    int timer = HbSitStandTimer::INVALID_VALUE;
    if (machine->currentStateId() == HbSitStandState::SITTING)
        timer = HbSitStandTimer::SITTING_ACTIVITY;
    else if (machine->currentStateId() == HbSitStandState::STANDING)
        timer = HbSitStandTimer::STANDING_ACTIVITY;
    else
        return;
    // Leaves five ticks: a time-out of 1800 is moved to 1795.
    machine->setTimerTicks(timer, machine->timerTimeout(timer) - 5);
}

void Controller_::onActionTestDnd()
{
    // A one-minute period on the real machine, so both entering and leaving do-not-disturb can be
    // watched through the usual path.
    state::MachineDoNotDisturb_::instance()->start(1);
}

void Controller_::onActionResetMicropause()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ResetMicropause"));
    state::MachineMicropause_::instance()->restart();
}

void Controller_::onActionResetRestBreak()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ResetRestbreak"));
    state::MachineRestBreak_::instance()->restart();
}

void Controller_::onActionResetDailyLimit()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ResetDailyLimit"));
    state::MachineDailyLimit_::instance()->restart();
}

void Controller_::onActionResetWeeklyLimit()
{
    state::MachineWeeklyLimit_::instance()->restart();
}

void Controller_::onActionTestNotification()
{
    HbNotificationManager_::instance()->showInformation(
        HbNotificationType::NONE, QStringLiteral("This is a test notification. It has the NONE type."),
        kInformationOptions);
}

void Controller_::onActionTestNotifications()
{
    // Shown twice under the NONE type, once as information and once as critical, to show that
    // equal messages may stand side by side.
    const QString repeatable =
        QStringLiteral("This is a test notification. It has the NONE type, so duplicates/repeats are allowed.");
    HbNotificationManager_ *notifications = HbNotificationManager_::instance();
    notifications->showInformation(HbNotificationType::NONE, repeatable, kInformationOptions);
    notifications->showWarning(HbNotificationType::BREAK_POSTPONED,
                               QStringLiteral("This is a test notification. It has the BREAK_POSTPONED type, so "
                                              "duplicates/repeats are not allowed."),
                               kInformationOptions | HbNotificationCustom::OK_BUTTON);
    // Has no AUTO_TIMEOUT, unlike the two before it, so it is left for the user to close.
    notifications->showCritical(HbNotificationType::NONE, repeatable,
                                HbNotificationCustom::CLOSE_BUTTON | HbNotificationCustom::OK_BUTTON);
}

void Controller_::onActionClearNotifications()
{
    HbNotificationManager_::instance()->dismissAll();
}

void Controller_::onSurveyTake(const QString &surveyId)
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onSurveyTake ()"));
    (new dialog::Survey(surveyId, m_mainDialog))->show();
}

// The machines are saved here too: every way out of the event loop passes this point.
void Controller_::onAboutToQuit()
{
    // Repeats the machine save of the quit handlers, and adds the analysis data, which they do not
    // write themselves. It also covers exits that did not go through them.
    saveEngine();
}

} // namespace gui
