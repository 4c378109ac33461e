// SPDX-License-Identifier: MIT
#include "gui/BreaksController.h"

#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "data/presets/HbBreakEnforcement.h"
#include "gui/dialog/DailyLimit.h"
#include "gui/dialog/Exercise.h"
#include "gui/dialog/Micropause.h"
#include "gui/dialog/RestBreak.h"
#include "gui/dialog/WeeklyLimit.h"
#include "gui/framework/HbNotificationCustom.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/framework/HbNotificationType.h"
#include "gui/framework/HbSoundEffect.h"
#include "gui/framework/HbSoundManager.h"
#include "state/HbBreaks.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineMicropause.h"
#include "state/MachineRestBreak.h"
#include "state/MachineWeeklyLimit.h"

#include <QAction>

namespace gui {

namespace {
// Drives the break prompts: it offers the user's commands as shared actions, passes them to four
// state machines, and shows, changes or closes a dialog when a machine reports a new state. A
// command to take a break therefore opens no window itself; the window follows from the machine's
// stateChanged. The exercise dialog differs, being opened straight from its action and closed on
// its finished signal. Prompting states also pause notifications, and insisting ones can disable
// commands. The actions and connections are made on the first call of instance().
const QString kCategory = QStringLiteral("gui.BreaksController");

void logAction(const char *name)
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ") + QLatin1String(name));
}

void playEffect(HbSoundEffect::Flag effect)
{
    HbSoundManager_::instance()->playEffect(effect);
}

void setActionEnabled(int id, bool enabled)
{
    // An id without a registered action is skipped, so callers need not check that the action
    // exists.
    if (QAction *action = actionById(id))
        action->setEnabled(enabled);
}

// A prompt or a break is on screen.
bool isPrompting(int state)
{
    // Relies on the numeric order of the HbBreakState values: whatever lies from WARNING to
    // INSISTING, both included, counts as prompting. A new value placed in that range would also
    // pause notifications.
    return state >= HbBreakState::WARNING && state <= HbBreakState::INSISTING;
}
} // namespace

BreaksController_ *BreaksController_::instance()
{
    // The static is set only after initialize() has returned, so code reached from initialize()
    // must not call instance(); entering the initializer again is undefined. The object is made
    // once and not deleted here.
    static BreaksController_ *controller = [] {
        auto *made = new BreaksController_;
        made->initialize();
        return made;
    }();
    return controller;
}

BreaksController_::BreaksController_() = default;

BreaksController_::~BreaksController_() = default;

// These return null while the dialog in question does not exist. Callers should not keep the
// pointer, as closeDialog() schedules the dialog for deletion.
dialog::Micropause *BreaksController_::micropauseDialog() const { return m_micropauseDialog; }
dialog::RestBreak *BreaksController_::restBreakDialog() const { return m_restBreakDialog; }
dialog::DailyLimit *BreaksController_::dailyLimitDialog() const { return m_dailyLimitDialog; }
dialog::WeeklyLimit *BreaksController_::weeklyLimitDialog() const { return m_weeklyLimitDialog; }
dialog::Exercise *BreaksController_::exerciseDialog() const { return m_exerciseDialog; }

void BreaksController_::initialize()
{
    initializeActions();
    // Runs before the connections below, so a state change raised while the settings are applied
    // does not reach the slots of this class.
    HbBreaks_::instance()->applySettings();
    connect(state::MachineMicropause_::instance(), &HbStateMachine::stateChanged, this,
            &BreaksController_::onMicropauseStateChanged);
    connect(state::MachineRestBreak_::instance(), &HbStateMachine::stateChanged, this,
            &BreaksController_::onRestBreakStateChanged);
    connect(state::MachineDailyLimit_::instance(), &HbStateMachine::stateChanged, this,
            &BreaksController_::onDailyLimitStateChanged);
    connect(state::MachineWeeklyLimit_::instance(), &HbStateMachine::stateChanged, this,
            &BreaksController_::onWeeklyLimitStateChanged);
    // Only the rest break's signals concern this controller.
    connect(state::MachineRestBreak_::instance(), &HbStateMachine::signal, this,
            &BreaksController_::onBreakStateMachineSignal);
}

void BreaksController_::initializeActions()
{
    // The slots are named as text through SLOT(), so a renamed slot still compiles and fails only
    // at run time. The labels use QObject::tr(), which puts them in the QObject translation
    // context and not in this class's own, and they are translated once, at this point.
    HbActionManager *actions = HbActionManager::instance();
    actions->insert(HbAction::DOVETREL_MICROPAUSE_TAKE,
                    createAction(QObject::tr("Micro-break"), this, SLOT(onActionMicropauseTake())));
    actions->insert(HbAction::DOVETREL_MICROPAUSE_IGNORE,
                    createAction(QObject::tr("Ignore"), this, SLOT(onActionMicropauseIgnore())));
    actions->insert(HbAction::DOVETREL_RESTBREAK_TAKE,
                    createAction(QObject::tr("Wellbeing break"), this, SLOT(onActionRestBreakTake())));
    actions->insert(HbAction::DOVETREL_RESTBREAK_POSTPONE,
                    createAction(QObject::tr("Postpone"), this, SLOT(onActionRestBreakPostpone())));
    actions->insert(HbAction::DOVETREL_RESTBREAK_IGNORE,
                    createAction(QObject::tr("Ignore"), this, SLOT(onActionRestBreakIgnore())));
    actions->insert(HbAction::DOVETREL_EXERCISE_START,
                    createAction(QObject::tr("Exercise now"), this, SLOT(onActionExerciseStart())));
    actions->insert(HbAction::DOVETREL_DAILYLIMIT_IGNORE,
                    createAction(QObject::tr("Acknowledge"), this, SLOT(onActionDailyLimitIgnore())));
    actions->insert(HbAction::DOVETREL_WEEKLYLIMIT_IGNORE,
                    createAction(QObject::tr("Acknowledge"), this, SLOT(onActionWeeklyLimitIgnore())));
}

// Commands

void BreaksController_::onActionUpdateState()
{
}

void BreaksController_::onActionMicropauseTake()
{
    logAction("MicropauseTake");
    state::MachineMicropause_::instance()->take();
}

void BreaksController_::onActionMicropauseIgnore()
{
    logAction("MicropauseIgnore");
    state::MachineMicropause_::instance()->ignore();
    playEffect(HbSoundEffect::MICROPAUSE_IGNORE);
}

void BreaksController_::onActionRestBreakTake()
{
    logAction("RestbreakTake");
    state::MachineRestBreak_::instance()->take();
}

void BreaksController_::onActionRestBreakPostpone()
{
    logAction("RestbreakPostpone");
    state::MachineRestBreak_::instance()->postpone();
    playEffect(HbSoundEffect::RESTBREAK_POSTPONE);
}

void BreaksController_::onActionRestBreakIgnore()
{
    logAction("RestbreakIgnored");
    state::MachineRestBreak_::instance()->ignore();
    playEffect(HbSoundEffect::RESTBREAK_IGNORE);
}

void BreaksController_::onActionDailyLimitIgnore()
{
    logAction("DailyLimitIgnore");
    // Acknowledging the limit postpones it in the machine; ignore() is not called, unlike for the
    // micropause and the rest break. The weekly limit is handled the same way.
    state::MachineDailyLimit_::instance()->postpone();
    playEffect(HbSoundEffect::DAILYLIMIT_IGNORE);
}

void BreaksController_::onActionWeeklyLimitIgnore()
{
    logAction("WeeklyLimitIgnore");
    state::MachineWeeklyLimit_::instance()->postpone();
    playEffect(HbSoundEffect::WEEKLYLIMIT_IGNORE);
}

void BreaksController_::onActionExerciseStart()
{
    logAction("ExerciseStart");
    // A second start while the dialog exists does nothing, not even play the sound. The pointer is
    // cleared in closeDialog(), after which exercises can be started again.
    if (m_exerciseDialog)
        return;
    playEffect(HbSoundEffect::EXERCISE_START);
    m_exerciseDialog = new dialog::Exercise(nullptr);
    m_exerciseDialog->show();
    connect(m_exerciseDialog, &QDialog::finished, this, &BreaksController_::onExercisesClosed);
}

void BreaksController_::onExercisesClosed()
{
    closeDialog(m_exerciseDialog);
}

// Dialogs

template<class Dialog>
void BreaksController_::closeDialog(QPointer<Dialog> &dialog)
{
    // State handlers call this without checking for a dialog. With none open, no action is enabled
    // and breakDialogClosed is not emitted.
    if (!dialog)
        return;
    setActionEnabled(HbAction::SHOW_DIALOG_MAIN, true);
    setActionEnabled(HbAction::QUIT, true);
    // Emitted while the pointer is still set, so a directly connected slot can still reach the
    // closing dialog through its accessor.
    emit breakDialogClosed();
    // Closing a visible QDialog makes it emit finished. Blocking its signals first keeps a close
    // made by this code from being reported as one made by the user.
    dialog->blockSignals(true);
    dialog->close();
    // This can run inside the dialog's own finished signal, so deletion waits for the event loop.
    // The object lives on until then and the QPointer would stay set, so the pointer is cleared by
    // hand; otherwise the next prompt could reuse a dialog that is about to be deleted.
    dialog->deleteLater();
    dialog = nullptr;
}

void BreaksController_::lockCommands()
{
    for (const int id : {HbAction::SHOW_DIALOG_MAIN, HbAction::QUIT, HbAction::BREAK_ALERTS_DISABLE_30MIN,
                         HbAction::BREAK_ALERTS_DISABLE_60MIN, HbAction::BREAK_ALERTS_DISABLE_120MIN,
                         HbAction::BREAK_ALERTS_DISABLE_RESTOFDAY})
        setActionEnabled(id, false);
}

void BreaksController_::updateNotificationPause(int previous, int current)
{
    // Acts only when the prompting range is entered or left. A move from WARNING to INSISTING has
    // both sides prompting and calls neither function, so one spell of prompting gives one pause
    // and one resume. Each machine's changes are judged separately.
    if (!isPrompting(previous) && isPrompting(current))
        HbNotificationManager_::instance()->pauseNotifications();
    else if (isPrompting(previous) && !isPrompting(current))
        HbNotificationManager_::instance()->resumeNotifications();
}

void BreaksController_::onMicropauseStateChanged()
{
    const HbStateMachine *machine = state::MachineMicropause_::instance();
    const int current = machine->currentStateId();
    const int previous = machine->previousStateId();
    updateNotificationPause(previous, current);
    switch (current) {
    case HbBreakState::START:
        // Only a return to START from a prompting state counts as the end of a micropause, with
        // its sound. INTERVAL below closes the dialog silently, whatever the previous state was.
        if (isPrompting(previous)) {
            playEffect(HbSoundEffect::MICROPAUSE_END);
            closeDialog(m_micropauseDialog);
        }
        break;
    case HbBreakState::INTERVAL:
        closeDialog(m_micropauseDialog);
        break;
    case HbBreakState::WARNING:
        playEffect(HbSoundEffect::MICROPAUSE_START);
        // One micropause dialog is kept through warning, taking and insisting, and only its view
        // changes. It is created in whichever of these states comes first, since a micropause can
        // be taken without a warning.
        if (!m_micropauseDialog)
            m_micropauseDialog = new dialog::Micropause(nullptr);
        m_micropauseDialog->showWarning();
        break;
    case HbBreakState::TAKING:
        if (!m_micropauseDialog)
            m_micropauseDialog = new dialog::Micropause(nullptr);
        m_micropauseDialog->showTaking();
        break;
    case HbBreakState::INSISTING:
        playEffect(HbSoundEffect::MICROPAUSE_START);
        lockCommands();
        if (!m_micropauseDialog)
            m_micropauseDialog = new dialog::Micropause(nullptr);
        m_micropauseDialog->showInsisting();
        break;
    default:
        break;
    }
}

void BreaksController_::onRestBreakStateChanged()
{
    const HbStateMachine *machine = state::MachineRestBreak_::instance();
    const int current = machine->currentStateId();
    updateNotificationPause(machine->previousStateId(), current);
    // Unlike the micropause, each state change closes the old dialog, and the states below build a
    // new one. Closing must come before lockCommands(): it enables the main window and quit
    // actions, so in the reverse order a move from WARNING to INSISTING would leave those two
    // enabled.
    closeDialog(m_restBreakDialog);
    switch (current) {
    case HbBreakState::WARNING:
        m_restBreakDialog = new dialog::RestBreak(nullptr);
        m_restBreakDialog->showWarning();
        break;
    case HbBreakState::TAKING:
        m_restBreakDialog = new dialog::RestBreak(nullptr);
        m_restBreakDialog->showTaking();
        break;
    case HbBreakState::INSISTING:
        lockCommands();
        m_restBreakDialog = new dialog::RestBreak(nullptr);
        m_restBreakDialog->showInsisting();
        break;
    default:
        break;
    }
}

void BreaksController_::onDailyLimitStateChanged()
{
    const state::MachineDailyLimit_ *machine = state::MachineDailyLimit_::instance();
    const int current = machine->currentStateId();
    updateNotificationPause(machine->previousStateId(), current);
    closeDialog(m_dailyLimitDialog);
    // The state alone does not decide here: a warning needs an enforcement of at least LOW, and
    // insisting needs mustInsist(). When the test fails, no dialog opens and no command is locked,
    // but the notification pause above has already followed the state.
    if (current == HbBreakState::WARNING && machine->enforcement() >= HbBreakEnforcement::LOW) {
        m_dailyLimitDialog = new dialog::DailyLimit(nullptr);
        m_dailyLimitDialog->showWarning();
    } else if (current == HbBreakState::INSISTING && machine->mustInsist()) {
        lockCommands();
        m_dailyLimitDialog = new dialog::DailyLimit(nullptr);
        m_dailyLimitDialog->showInsisting();
    }
}

void BreaksController_::onWeeklyLimitStateChanged()
{
    const HbStateMachine *machine = state::MachineWeeklyLimit_::instance();
    const int current = machine->currentStateId();
    updateNotificationPause(machine->previousStateId(), current);
    closeDialog(m_weeklyLimitDialog);
    switch (current) {
    // The end sound plays on each change to INTERVAL, without a look at the previous state as the
    // micropause has. No dialog is made, as the earlier one was closed above.
    case HbBreakState::INTERVAL:
        playEffect(HbSoundEffect::WEEKLYLIMIT_END);
        break;
    case HbBreakState::WARNING:
        playEffect(HbSoundEffect::WEEKLYLIMIT_START);
        m_weeklyLimitDialog = new dialog::WeeklyLimit(nullptr);
        m_weeklyLimitDialog->showWarning();
        break;
    case HbBreakState::INSISTING:
        playEffect(HbSoundEffect::WEEKLYLIMIT_INIST);
        lockCommands();
        m_weeklyLimitDialog = new dialog::WeeklyLimit(nullptr);
        m_weeklyLimitDialog->showInsisting();
        break;
    // An early notice with a view of its own. It shares the start sound with WARNING and leaves
    // the commands enabled.
    case HbBreakState::PREWARNING:
        playEffect(HbSoundEffect::WEEKLYLIMIT_START);
        m_weeklyLimitDialog = new dialog::WeeklyLimit(nullptr);
        m_weeklyLimitDialog->showPrewarning();
        break;
    default:
        break;
    }
}

void BreaksController_::onBreakStateMachineSignal(int id)
{
    if (id == HbBreakSignal::TAKEN) {
        playEffect(HbSoundEffect::RESTBREAK_END);
        return;
    }
    if (id != HbBreakSignal::POSTPONED)
        return;
    // sender() is null when this slot is called directly and not through a signal, and the cast
    // also gives null for an object of another type. The rest break machine then supplies the
    // duration.
    const auto *machine = qobject_cast<const HbBreakStateMachine *>(sender());
    if (!machine)
        machine = state::MachineRestBreak_::instance();
    // The duration is in seconds, and whole-number division drops the rest: 5400 gives 90 minutes,
    // then 1 hour and 30 remaining minutes, while 59 gives 0 minutes.
    const int minutes = machine->durationPostpone() / 60;
    const int hours = minutes / 60;
    const int remainingMinutes = minutes - hours * 60;
    const QString hoursText = tr("%n hr(s)", nullptr, hours);
    const QString minutesText = tr("%n min(s)", nullptr, remainingMinutes);
    // Both parts appear only when neither is zero: 5400 seconds shows 1 hour and 30 minutes, 7200
    // shows just 2 hours, and 900 shows just 15 minutes.
    const QString text = minutes >= 60 && remainingMinutes != 0
                             ? tr("Wellbeing break postponed %1 and %2").arg(hoursText, minutesText)
                             : tr("Wellbeing break postponed %1").arg(minutes < 60 ? minutesText : hoursText);
    HbNotificationManager_::instance()->showInformation(
        HbNotificationType::BREAK_POSTPONED, text,
        HbNotificationCustom::Options(HbNotificationCustom::AUTO_TIMEOUT | HbNotificationCustom::CLOSE_BUTTON));
}

} // namespace gui
