// SPDX-License-Identifier: MIT
// Feature and action state: which actions the module attributes, do-not-disturb, a remote
// session, the sit-stand controller and the break prompts leave enabled and visible, and
// the tray icon that shows the client's condition.
#include "gui/Controller.h"
#include "gui/detail/ControllerLog.h"

#include "HbState/HbBreakState.h"
#include "app/HbSystemTrayIcon.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "data/HbComputerApplicationDailyUsageRecord.h"
#include "data/HbComputerDailyUsageRecord.h"
#include "data/HbComputerUseApplicationRecord.h"
#include "data/HbComputerUseRecord.h"
#include "data/HbDataStore.h"
#include "data/HbDovetrelDailyRecord.h"
#include "data/HbKeyboardUseDynamicRecord.h"
#include "data/HbKeyboardUseRecord.h"
#include "data/HbMouseUseRecord.h"
#include "gui/dialog/Main.h"
#include "gui/dialog/MainScreen.h"
#include "gui/framework/HbNotificationCustom.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/framework/HbNotificationType.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerBreaks.h"
#include "recorder/HbRecorderListenerDesk.h"
#include "recorder/HbRecorderListenerDevice.h"
#include "rvt/SitStandController.h"
#include "state/HbBreaks.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineDoNotDisturb.h"
#include "state/MachineMicropause.h"
#include "state/MachineRestBreak.h"
#include "state/MachineWeeklyLimit.h"
#include "state/StateMachineDoNotDisturbState.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>

namespace gui {

namespace {
using detail::logAction;
using detail::trace;
// Turns the module attribute bits, the do-not-disturb action, the remote session and the state
// machines into the enabled and visible flags of the shared actions. A full pass starts in
// refreshFeatureState, which sets the tray icon and then runs updateFromModuleAttributes; that
// switches listeners and machines first and recomputes the actions afterwards. The narrower update
// methods can run alone, since they read their inputs afresh. Those inputs include the actions
// themselves, so the order of reading and writing matters. m_moduleAttributes keeps the last
// applied bits, to detect a change.
const QString kCategory = QStringLiteral("gui.Controller");

void setActionState(int id, bool enabled, bool visible)
{
    // Visibility goes first because Qt does not enable an action that is hidden: in the reverse
    // order, an action going from hidden to shown could stay disabled. An id without an action is
    // ignored.
    if (QAction *action = actionById(id)) {
        action->setVisible(visible);
        action->setEnabled(enabled);
    }
}

void setActionEnabled(int id, bool enabled)
{
    if (QAction *action = actionById(id))
        action->setEnabled(enabled);
}

void setActionVisible(int id, bool visible)
{
    if (QAction *action = actionById(id))
        action->setVisible(visible);
}

bool actionEnabled(int id)
{
    const QAction *action = actionById(id);
    // A missing action counts as disabled, so callers need no null check of their own.
    return action && action->isEnabled();
}

bool actionVisible(int id)
{
    const QAction *action = actionById(id);
    return action && action->isVisible();
}

bool doNotDisturbChecked()
{
    const QAction *action = actionById(HbAction::DO_NOT_DISTURB);
    // Reads the action's check mark, not the state machine that currentTrayIconState asks.
    return action && action->isChecked();
}

int moduleAttributes()
{
    return HbDataStore_::instance()->currentState<int>(HbCurrentState::MODULE_ATTRIBUTES);
}

bool breaksShown(int attributes)
{
    // The attributes are a bit mask; a nonzero result of the test converts to true.
    return attributes & HbModuleAttribute::SHOW_BREAKSANDEXERCISEREMINDERS;
}

bool sitStandShown(int attributes)
{
    return attributes & HbModuleAttribute::SHOW_SITSTANDREMINDERS;
}

bool remindersShown(int attributes)
{
    // The sit-stand bit alone is not enough: its controller must be active too. With only that bit
    // set and an inactive controller, no reminders count as shown and do-not-disturb is not
    // offered.
    return breaksShown(attributes) || (sitStandShown(attributes) && SitStandController_::instance()->isActive());
}

bool notSuspended()
{
    // False only when both hold: the desktop is remote and the user chose to suspend there. A
    // remote session without that setting goes on as usual.
    return !(HbEnvironment_::instance()->isDesktopRemote()
             && HbDataStore_::instance()->setting<bool>(HbSetting::SUSPEND_IN_REMOTE_SESSION));
}

bool promptBusy()
{
    const auto takingOrInsisting = [](const HbStateMachine *machine) {
        const int state = machine->currentStateId();
        return state == HbBreakState::TAKING || state == HbBreakState::INSISTING;
    };
    // Rest break and micropause count as busy while taken or insisting, the daily and weekly
    // limits only while insisting. updateDndActionsState disables do-not-disturb for that time, so
    // that a prompt already insisting cannot be silenced with it.
    return takingOrInsisting(state::MachineRestBreak_::instance())
           || takingOrInsisting(state::MachineMicropause_::instance())
           || state::MachineDailyLimit_::instance()->currentStateId() == HbBreakState::INSISTING
           || state::MachineWeeklyLimit_::instance()->currentStateId() == HbBreakState::INSISTING;
}

int doNotDisturbOptions()
{
    // A bit mask of the periods on offer, with 1, 2, 4 and 8 matched to the four durations in
    // updateDndActionsState; 0 offers none and hides do-not-disturb altogether.
    return HbDataStore_::instance()->setting<int>(HbSetting::DO_NOT_DISTURB);
}

// A version without its dots: "2.10" -> "210".
QString versionDigits(QString version)
{
    return version.remove(QLatin1Char('.'));
}

// The usage tables emptied when no reminder is shown any more, in this order.
void purgeUsageData()
{
    HbDataStore_ *store = HbDataStore_::instance();
    store->deleteRecords<HbComputerApplicationDailyUsageRecord>(QString());
    store->deleteRecords<HbComputerDailyUsageRecord>(QString());
    store->deleteRecords<HbDovetrelDailyRecord>(QString());
    store->deleteRecords<HbComputerUseApplicationRecord>(QString());
    store->deleteRecords<HbComputerUseRecord>(QString());
    store->deleteRecords<HbKeyboardUseDynamicRecord>(QString());
    store->deleteRecords<HbKeyboardUseRecord>(QString());
    store->deleteRecords<HbMouseUseRecord>(QString());
}

QString moduleAttributesNotice(int previous, int current)
{
    // No attribute left at all gets its own text, since a list of single changes would not say
    // that recording stops too.
    if (current == 0) {
        return Controller_::tr("There has been a change in the Quillmaren App features you have enabled.\n\nAll features "
                               "have now been disabled. This means you will see no reminders and no data will be "
                               "recorded.\n\nYou can see and change features from your Quillmaren Account.");
    }
    QString text = Controller_::tr("A change in your account settings has affected the following Quillmaren features:");
    text += QLatin1Char('\n');
    // A line is added only for a bit that differs. Going from breaks alone to breaks and sit-stand
    // gives one line, "Sit-stand reminders enabled."
    if (breaksShown(previous) != breaksShown(current)) {
        text += QLatin1Char('\n');
        text += breaksShown(current) ? Controller_::tr("     \u2022   Breaks & exercise reminders enabled.")
                                     : Controller_::tr("     \u2022   Breaks & exercise reminders disabled.");
    }
    if (sitStandShown(previous) != sitStandShown(current)) {
        text += QLatin1Char('\n');
        text += sitStandShown(current) ? Controller_::tr("     \u2022   Sit-stand reminders enabled.")
                                       : Controller_::tr("     \u2022   Sit-stand reminders disabled.");
    }
    text += QStringLiteral("\n\n");
    text += Controller_::tr("You can see and change features from your Quillmaren Account.");
    return text;
}
} // namespace

int Controller_::currentTrayIconState() const
{
    // A remote session's suspension shows as disabled; a user's period as do-not-disturb.
    if (m_remoteSuspension)
        return HbGuiSystemTrayIconState::DISABLED;
    if (state::MachineDoNotDisturb_::instance()->currentStateId() == StateMachineDoNotDisturbState::DO_NOT_DISTURB)
        return HbGuiSystemTrayIconState::DO_NOT_DISTURB;
    return HbGuiSystemTrayIconState::NORMAL;
}

void Controller_::refreshFeatureState()
{
    trace("refreshFeatureState");
    HbSystemTrayIcon_::instance()->setToolTip(QGuiApplication::applicationDisplayName());
    // From do-not-disturb's action as it stands before the module attributes update it:
    // disabled (nothing to remind of, no period offered, a prompt insisting) shows as such.
    int trayState = HbGuiSystemTrayIconState::NORMAL;
    if (const QAction *dnd = actionById(HbAction::DO_NOT_DISTURB)) {
        if (!dnd->isEnabled())
            trayState = HbGuiSystemTrayIconState::DISABLED;
        else if (dnd->isChecked())
            trayState = HbGuiSystemTrayIconState::DO_NOT_DISTURB;
    }
    // Must stay ahead of updateFromModuleAttributes, which rewrites the action that trayState was
    // read from.
    updateSystemTrayIcon(trayState);
    checkFeatureUpdates();
    updateFromModuleAttributes();
}

void Controller_::checkFeatureUpdates()
{
    trace("checkFeatureUpdates");
    const QString stored = versionDigits(HbDataStore_::instance()->currentState<QString>(HbCurrentState::VERSION));
    const QString running = versionDigits(QCoreApplication::applicationVersion());
    if (stored.isEmpty() || running.isEmpty())
        return;
    // Text that is no number reads as 0.
    const qulonglong storedNumber = stored.toULongLong();
    const qulonglong runningNumber = running.toULongLong();
    // Dropping the dots makes the number depend on how many digits each part has, so the first
    // character is compared as well. From "2.10" to "3.0" the numbers are 210 and 30, which alone
    // would look older, but '3' > '2' marks it newer. From "2.9" to "2.10" the first characters
    // are equal and 210 > 29 decides.
    const bool newer = running.at(0) > stored.at(0) || runningNumber > storedNumber;
    // A postponed tour is announced again even when the version has not changed.
    if (newer || HbDataStore_::instance()->currentState<bool>(HbCurrentState::FEATURE_UPDATES_POSTPONED))
        emit newVersionDetected();
}

void Controller_::updateFromModuleAttributes()
{
    trace("updateFromModuleAttributes");
    const int attributes = moduleAttributes();
    const bool breaks = breaksShown(attributes);
    const bool sitStand = sitStandShown(attributes);

    // Both are applied before anything below asks isActive or canTake, so the action states are
    // computed from the new attributes and not the previous ones.
    SitStandController_::instance()->applyEnabledState();
    HbBreaks_::instance()->applyEnabledState();

    setActionState(HbAction::DOVETREL_EXERCISE_START, breaks, breaks);
    setActionState(HbAction::SHOW_EXERCISES, breaks, breaks);
    setActionState(HbAction::SHOW_BREAKS, breaks, breaks);
    // Only visibility is set here; whether a break can be taken now is decided by
    // updateBreakActionsState further down, after the action has been made visible.
    setActionVisible(HbAction::DOVETREL_MICROPAUSE_TAKE, breaks);
    setActionVisible(HbAction::DOVETREL_RESTBREAK_TAKE, breaks);

    // Depends on the two bits alone, not on whether the sit-stand controller is active, so an idle
    // desk does not cost the user the recorded data. It runs on each pass with both bits off, not
    // just on the change.
    if (!breaks && !sitStand)
        purgeUsageData();

    HbRecorder_ *recorder = HbRecorder_::instance();
    recorder->breaksListener()->setEnabled(breaks);
    recorder->deskListener()->setEnabled(sitStand);
    // Device use is needed by either kind of reminder. With sit-stand alone, the desk and device
    // listeners run and the breaks listener is off.
    recorder->deviceListener()->setEnabled(breaks || sitStand);

    state::MachineDoNotDisturb_ *doNotDisturb = state::MachineDoNotDisturb_::instance();
    // The machine is touched only when its switch really changes. Restarting it on every pass
    // would end a do-not-disturb period the user had started.
    if (doNotDisturb->isEnabled() != (breaks || sitStand)) {
        doNotDisturb->restart();
        doNotDisturb->setEnabled(breaks || sitStand);
    }

    // On the first run the attributes arrive for the first time, which is no change to report.
    // They are still remembered below, so a later pass compares against them.
    if (!HbDataStore_::instance()->currentState<bool>(HbCurrentState::APP_FIRST_RUN) && attributes != m_moduleAttributes) {
        HbNotificationManager_::instance()->showInformation(
            HbNotificationType::MODULE_ATTRIBUTE_CHANGE, moduleAttributesNotice(m_moduleAttributes, attributes),
            HbNotificationCustom::Options(HbNotificationCustom::CLOSE_BUTTON | HbNotificationCustom::OK_BUTTON));
    }
    // Updated only after the notice, which needs the previous value to list what changed.
    m_moduleAttributes = attributes;

    updateDndActionsState();
    updateBreakActionsState();
    updateSitStandActionsState();
    updateStatusPanelState();
    if (m_mainDialog)
        m_mainDialog->reload(false);
}

void Controller_::updateAllStates()
{
    trace("updateAllStates");
    // Recomputes the actions without a module attribute pass, so it neither purges data nor shows
    // a notice.
    updateBreakActionsState();
    updateSitStandActionsState();
    updateDndActionsState();
    updateStatusPanelState();
}

void Controller_::updateBreakActionsState()
{
    trace("updateBreakActionsState");
    const bool doNotDisturb = doNotDisturbChecked();
    // Sets the enabled flag only; visibility follows the breaks bit in updateFromModuleAttributes.
    // Do-not-disturb blocks taking a break even when the machine would allow it.
    setActionEnabled(HbAction::DOVETREL_MICROPAUSE_TAKE,
                     state::MachineMicropause_::instance()->canTake() && !doNotDisturb);
    setActionEnabled(HbAction::DOVETREL_RESTBREAK_TAKE, state::MachineRestBreak_::instance()->canTake() && !doNotDisturb);
}

void Controller_::updateDndActionsState()
{
    trace("updateDndActionsState");
    const int attributes = moduleAttributes();
    const bool reminders = remindersShown(attributes);
    const bool unsuspended = notSuspended();
    const bool doNotDisturb = doNotDisturbChecked();
    const int options = doNotDisturbOptions();
    const bool offered = options > 0;
    // canStart and canResume exclude each other, so starting and ending a period are not enabled
    // together. canOffer leaves out the suspension: in a suspended remote session the periods stay
    // visible but disabled.
    const bool canStart = reminders && unsuspended && !doNotDisturb;
    const bool canResume = reminders && unsuspended && doNotDisturb;
    const bool canOffer = reminders && !doNotDisturb;

    QAction *dnd = actionById(HbAction::DO_NOT_DISTURB);
    // While do-not-disturb is on, the tool tip is left as it is.
    if (!doNotDisturb && dnd)
        dnd->setToolTip(tr("Suspend on-screen reminders"));
    if (m_mainDialog)
        m_mainDialog->setDoNotDisturbChecked(doNotDisturb);
    // The check mark is deliberately no condition here: the action has to stay enabled during a
    // period so that it can be switched off again.
    const bool dndEnabled = reminders && unsuspended && !promptBusy() && offered;
    setActionState(HbAction::DO_NOT_DISTURB, dndEnabled, reminders && offered);
    setActionEnabled(HbAction::BREAK_ALERTS_ENABLE, canResume && offered);
    setActionEnabled(HbAction::DO_NOT_DISTURB_RESTORE, canResume && offered);
    setActionVisible(HbAction::DO_NOT_DISTURB_RESTORE, reminders && doNotDisturb && offered);
    setActionEnabled(HbAction::BREAK_ALERTS_DISABLE, canStart && offered);
    const QList<QPair<int, int>> durations{{HbAction::BREAK_ALERTS_DISABLE_30MIN, 1},
                                           {HbAction::BREAK_ALERTS_DISABLE_60MIN, 2},
                                           {HbAction::BREAK_ALERTS_DISABLE_120MIN, 4},
                                           {HbAction::BREAK_ALERTS_DISABLE_RESTOFDAY, 8}};
    // With options 5, which is 1 + 4, the 30 and 120 minute entries are offered and the other two
    // are hidden. Once do-not-disturb is on, canOffer is false and all four disappear.
    for (const auto &[id, bit] : durations)
        setActionState(id, canStart && (options & bit), canOffer && (options & bit));
    if (m_mainDialog) {
        m_mainDialog->setDoNotDisturbEnabled(dndEnabled);
        m_mainDialog->setDoNotDisturbVisible(reminders && offered);
    }
    emit setDndMenuVisible(reminders && offered && !doNotDisturb);
}

void Controller_::updateSitStandActionsState()
{
    trace("updateSitStandActionsState");
    const bool sitStand = sitStandShown(moduleAttributes());
    const bool active = SitStandController_::instance()->isActive();
    const bool remote = HbEnvironment_::instance()->isDesktopRemote();
    // Taking a sit-stand change is blocked in a remote session and while the desk reset action is
    // enabled. The action stays visible then, as visibility needs only the bit and an active
    // controller.
    const bool takeEnabled = sitStand && !remote && active && !actionEnabled(HbAction::SITSTAND_RESET_DESK);
    setActionState(HbAction::SITSTAND_TAKE, takeEnabled, sitStand && active);
    setActionState(HbAction::SITSTAND_TAKE_AUTOADJUSTDESK, takeEnabled, sitStand && active);

    // Has to be read before the next line overwrites the action's state.
    const bool wasOffered = actionEnabled(HbAction::SHOW_SITSTAND) || actionVisible(HbAction::SHOW_SITSTAND);
    setActionState(HbAction::SHOW_SITSTAND, sitStand, sitStand);
    // The open sit-stand screen is no longer offered, so the dialog moves to the dashboard. The
    // reload is done only when the feature was offered until now.
    if (m_mainDialog && m_mainDialog->currentScreen() == dialog::MainScreen::SITSTAND
        && !(actionEnabled(HbAction::SHOW_SITSTAND) && actionVisible(HbAction::SHOW_SITSTAND))) {
        m_mainDialog->showScreen(dialog::MainScreen::DASHBOARD);
        if (wasOffered)
            m_mainDialog->reload(false);
    }
    // Both results also depend on whether the sit-stand controller is active, so they are
    // refreshed here. Neither method calls back into this one, so there is no recursion.
    updateStatusPanelState();
    updateDndActionsState();
}

void Controller_::updateStatusPanelState()
{
    trace("updateStatusPanelState");
    const int attributes = moduleAttributes();
    // A remote session rules out the panel for sit-stand but not for breaks. With sit-stand alone
    // the panel is refused there even if the user did not choose to suspend.
    const bool panelAllowed = breaksShown(attributes)
                              || (sitStandShown(attributes) && SitStandController_::instance()->isActive()
                                  && !HbEnvironment_::instance()->isDesktopRemote());
    const bool panelOk = panelAllowed && notSuspended();
    const bool wanted = HbDataStore_::instance()->setting<bool>(HbSetting::DISPLAY_STATUS_PANEL);

    // Kept for the comparison at the end: onActionDisplayStatusPanel is called from here only when
    // the enabled state comes out unchanged.
    const bool wasEnabled = actionEnabled(HbAction::DISPLAY_STATUSPANEL);
    setActionState(HbAction::DISPLAY_STATUSPANEL, panelOk, panelOk);
    setActionState(HbAction::SHOW_SETTINGS, true, true);
    // The show and hide requests are visible in turn, according to the setting, so the menu has
    // one of them at a time.
    setActionState(HbAction::SHOW_STATUSPANEL_REQUEST, panelOk, !wanted);
    setActionState(HbAction::HIDE_STATUSPANEL_REQUEST, panelOk, wanted);
    if (actionEnabled(HbAction::DISPLAY_STATUSPANEL) == wasEnabled)
        onActionDisplayStatusPanel();
}

void Controller_::updateSystemTrayIcon(int state)
{
    trace("updateSystemTrayIcon");
    // Remembered before the icon is chosen, so the field holds the requested state even when the
    // switch falls to the default, which shows the normal icon for any other value.
    m_trayIconState = state;
    QString file;
    switch (state) {
    case HbGuiSystemTrayIconState::DISABLED:
        file = QStringLiteral(":/icons/systemtray-disabled.ico");
        break;
    case HbGuiSystemTrayIconState::DO_NOT_DISTURB:
        file = QStringLiteral(":/icons/systemtray-dnd.ico");
        break;
    default:
        file = QStringLiteral(":/icons/systemtray.ico");
        break;
    }
    HbSystemTrayIcon_::instance()->setIcon(QIcon(file));
}

} // namespace gui
