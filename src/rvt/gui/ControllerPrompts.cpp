// SPDX-License-Identifier: MIT
// The sit-stand GUI controller's prompts, dialogs, take actions and wizards.
#include "rvt/gui/Controller.h"
#include "rvt/gui/detail/ControllerParts.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/framework/HbSoundEffect.h"
#include "gui/framework/HbSoundManager.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDesk.h"
#include "rvt/desk/Controller.h"
#include "rvt/desk/DeskEvent.h"
#include "rvt/gui/dialog/DeskAutoAdjustNotice.h"
#include "rvt/gui/dialog/DeskError.h"
#include "rvt/gui/dialog/NoDesk.h"
#include "rvt/gui/dialog/ResetDesk.h"
#include "rvt/gui/dialog/SaveNewHeight.h"
#include "rvt/gui/dialog/Taking.h"
#include "rvt/gui/dialog/WarningTaking.h"
#include "rvt/gui/dialog/WrongPosition.h"
#include "rvt/gui/utility/DeskHelper.h"
#include "rvt/gui/wizard/Configuration.h"
#include "rvt/gui/wizard/DeskAutoAdjust.h"
#include "rvt/gui/wizard/DeskError.h"
#include "rvt/gui/wizard/DeskHeightSetup.h"
#include "rvt/state/HbSitStandDeskPosition.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/SitStandMachine.h"

#include <QAction>
#include <QDialog>

namespace rvt::gui {

namespace {
// Turns each sit-stand machine state into the dialog that belongs to it and feeds the user's
// answers back as state switches. onStateChanged closes what no longer fits and hands over to
// showStateDialog, which picks a prompt, a wrong-position dialog or an error dialog. Desk helper
// requests and take actions enter through the onSitStandAction and onTake methods. Wizards run
// modally while the machine is parked in DESK_CONFIGURATION. The dialog handles are shared by all
// these paths, so each path checks or empties a handle before it shows something new.
const QString kCategory = detail::controllerCategory();
constexpr int kWarningStanding = 156;
constexpr int kWarningSitting = 157;
// One pending answer, however often the question was asked.
constexpr auto kOnceOnly = Qt::ConnectionType(Qt::SingleShotConnection | Qt::UniqueConnection);

using S = HbSitStandState;
using P = HbSitStandDeskPosition;
using detail::helper;
using detail::machine;
using detail::trace;

// An empty handle counts as hidden, so callers can pass a dialog that was never made or is already
// gone.
bool visible(const QWidget *widget)
{
    return widget && widget->isVisible();
}

// WARNING and TAKING are the two states whose dialog may stay open while the machine moves between
// them, and the two during which notifications are held back.
bool isPromptState(int state)
{
    return state == S::WARNING || state == S::TAKING;
}

void setResetActionEnabled(bool enabled)
{
    if (QAction *reset = actionById(HbAction::SITSTAND_RESET_DESK))
        reset->setEnabled(enabled);
}

// Closes the dialog, if any, and empties its handle.
template<class Dialog>
void closeAndForget(Controller_ *controller, QPointer<Dialog> &dialog)
{
    // closeDialog only schedules the deletion, so the handle would stay set until the event loop
    // runs. Emptying it here keeps a later "if (!m_warning)" style check from reusing a dialog
    // that is about to be deleted.
    controller->closeDialog(dialog, false);
    dialog = nullptr;
}

// Runs a wizard modally with the machine parked in DESK_CONFIGURATION; whether it was
// accepted. Afterwards the machine is back in the state it left unless the desktop turned
// remote meanwhile.
template<class Wizard>
bool runParked(QWidget *parent, const std::function<void(int left)> &afterwards = {})
{
    state::SitStandMachine_ *sitStand = machine();
    // Must be read before the switch below, because afterwards the current state is
    // DESK_CONFIGURATION.
    const int left = sitStand->currentStateId();
    sitStand->switchTo(S::DESK_CONFIGURATION);
    auto *wizard = new Wizard(parent);
    wizard->setAttribute(Qt::WA_DeleteOnClose, true);
    // exec() runs its own event loop, so state changes and desk signals still arrive while the
    // wizard is open. With WA_DeleteOnClose the wizard is gone once exec() returns, so only the
    // returned result may be used from here on.
    const bool accepted = wizard->exec() == QDialog::Accepted;
    // A callback replaces the default restore entirely, so it has to make its own REMOTE_DESKTOP
    // check before it switches the machine.
    if (afterwards)
        afterwards(left);
    else if (sitStand->currentStateId() != S::REMOTE_DESKTOP)
        sitStand->switchTo(left);
    return accepted;
}
} // namespace

// --- State dispatcher ------------------------------------------------------------------------

void Controller_::onStateChanged()
{
    trace("onStateChanged");
    state::SitStandMachine_ *sitStand = machine();
    const int current = sitStand->currentStateId();
    // A visible prompt survives only a change to WARNING or TAKING, which lets the user go from
    // one to the other without the window vanishing in between. Every other combination closes the
    // dialogs first.
    if (!(isPromptVisible() && isPromptState(current)))
        hideDialogs();
    if (sitStand->isEnabled()) {
        // With alerts off, a wrong position is not reported but resolved by going to START.
        // WARNING and ERROR then show nothing, while the remaining states, TAKING among them,
        // still reach showStateDialog.
        if (!sitStand->alertsEnabled() && current == S::WRONG)
            sitStand->switchTo(S::START);
        else if ((current != S::WARNING && current != S::ERROR) || sitStand->alertsEnabled())
            showStateDialog();
    }
    // Runs for a disabled machine too, so the recorder's desk position and the setup action follow
    // every state change.
    HbRecorder_::instance()->deskListener()->setPosition(desk::currentDeskPosition());
    updateSetupAction();
}

void Controller_::setNotificationsPaused(bool paused)
{
    // Only a pause of ours is resumed: the manager's pauses nest, and another one's must hold.
    if (paused == m_notificationsPaused)
        return;
    m_notificationsPaused = paused;
    if (paused)
        HbNotificationManager_::instance()->pauseNotifications();
    else
        HbNotificationManager_::instance()->resumeNotifications();
}

void Controller_::showStateDialog()
{
    trace("showStateDialog");
    state::SitStandMachine_ *sitStand = machine();
    const int current = sitStand->currentStateId();
    const int previous = sitStand->previousStateId();
    // Only crossing the border of the prompt states matters: START to WARNING pauses, WARNING to
    // TAKING changes nothing, and TAKING to a state outside the pair resumes.
    if (isPromptState(current) && !isPromptState(previous))
        setNotificationsPaused(true);
    else if (!isPromptState(current) && isPromptState(previous))
        setNotificationsPaused(false);

    desk::Controller_ *desk = desk::Controller_::instance();
    switch (current) {
    case S::WRONG: {
        // Heights not yet known tell no side: the position is not known either.
        if (desk->heightsKnown()) {
            const int sitting = desk->sittingHeight();
            // Halfway between the two heights, rounded down: sitting 70 and standing 111 give 70 +
            // 41 / 2 = 90. A desk at 90 counts as sitting, one at 91 as standing.
            const int midpoint = sitting + (desk->standingHeight() - sitting) / 2;
            sitStand->setDeskPosition(desk->height() > midpoint ? P::STANDING : P::SITTING);
        } else {
            sitStand->setDeskPosition(P::WRONG);
        }
        // A manually driven desk skips the wrong-position dialog and goes on to TAKING.
        if (desk->isManualDriver())
            sitStand->switchTo(S::TAKING);
        else
            showDialogWrongPosition();
        break;
    }
    case S::WARNING:
        // The overdue mark is set before the dialog is shown. The event recorded next depends on
        // the position being left, with every position other than STANDING counted as sitting.
        sitStand->setOverdue(true);
        desk::recordDeskEvent(sitStand->deskPosition() == P::STANDING ? kWarningStanding : kWarningSitting);
        showDialogWarning(false);
        HbSoundManager_::instance()->playEffect(HbSoundEffect::SITSTAND_START);
        break;
    case S::TAKING:
        selectAndShowTakingDialog();
        break;
    case S::ERROR:
        // A desk that needs a reset gets its own dialog, ahead of the ALWAYS_IGNORE_DESK_ERROR
        // setting, which is read only for other errors. It is not shown again after the user
        // ignored it, nor over an open reset or error dialog.
        if (isResetDeskAction()) {
            if (!m_deskErrorIgnored && !visible(m_resetDesk) && !visible(m_deskError))
                showDeskErrorDialog();
        } else if (HbDataStore_::instance()->setting<bool>(HbSetting::ALWAYS_IGNORE_DESK_ERROR)) {
            sitStand->switchTo(S::ERROR_STANDBY);
        } else {
            showDialogDeskError();
        }
        break;
    default:
        break;
    }
}

// The stored default picks the dialog, except that a manually driven desk gets the taking dialog
// whatever the setting says. A prompt already on screen is kept, so entering TAKING from a visible
// warning does not replace it.
void Controller_::selectAndShowTakingDialog()
{
    trace("selectAndShowTakingDialog");
    if (isPromptVisible())
        return;
    if (!HbDataStore_::instance()->setting<bool>(HbSetting::SITSTAND_DEFAULT_DIALOG_WARNING)
        || desk::Controller_::instance()->isManualDriver())
        showDialogTaking(false);
    else
        showDialogWarning(false);
}

// --- Dialogs -----------------------------------------------------------------------------------

dialog::WarningTaking *Controller_::warningPrompt() const { return m_warning; }
dialog::Taking *Controller_::takingPrompt() const { return m_taking; }
dialog::WrongPosition *Controller_::wrongPositionDialog() const { return m_wrongPosition; }
dialog::NoDesk *Controller_::noDeskDialog() const { return m_noDesk; }
dialog::SaveNewHeight *Controller_::saveNewHeightDialog() const { return m_saveNewHeight; }
dialog::DeskError *Controller_::deskErrorDialog() const { return m_deskError; }
dialog::ResetDesk *Controller_::resetDeskDialog() const { return m_resetDesk; }

// ---------------------------------------------------------------------------------

bool Controller_::isPromptVisible() const
{
    return visible(m_warning) || visible(m_taking);
}

void Controller_::hideDialogs()
{
    trace("hideDialogs");
    closeDialogs();
}

// Leaves m_deskError and m_resetDesk open on purpose of their longer life: they span state changes
// and are closed through closeDeskErrorDialog and closeResetDeskDialog.
void Controller_::closeDialogs()
{
    trace("closeDialogs");
    closeAndForget(this, m_warning);
    closeAndForget(this, m_taking);
    closeAndForget(this, m_wrongPosition);
    closeAndForget(this, m_noDesk);
    closeAndForget(this, m_autoAdjustNotice);
    closeAndForget(this, m_saveNewHeight);
}

// Returns whether the dialog was closed. With onlyIfVisible a hidden dialog is left alone and
// yields false, as does null. The caller's handle is not touched, so the caller has to empty it.
bool Controller_::closeDialog(QDialog *dialog, bool onlyIfVisible)
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::closeDialog (%1)").arg(dialog ? dialog->objectName() : QString()));
    if (!dialog || (onlyIfVisible && !dialog->isVisible()))
        return false;
    // Signals are blocked before close() so that closing from code is not reported to connected
    // slots as an answer from the user.
    dialog->blockSignals(true);
    dialog->close();
    dialog->deleteLater();
    return true;
}

// Holds back a new prompt on a remote desktop, during a wizard, and while a reset, prompt or
// save-height dialog is on screen. A visible wrong-position dialog does not count here;
// onSitStandActionPauseOrNone handles that one itself.
bool Controller_::canPrompt() const
{
    const int current = machine()->currentStateId();
    return !HbEnvironment_::instance()->isDesktopRemote() && current != S::DESK_CONFIGURATION && !visible(m_resetDesk)
           && !isPromptVisible() && !visible(m_saveNewHeight);
}

void Controller_::showDialogWarning(bool remember)
{
    trace("showDialogWarning");
    if (remember)
        HbDataStore_::instance()->setSetting(HbSetting::SITSTAND_DEFAULT_DIALOG_WARNING, true);
    // Has to be noted before the taking dialog is closed, since closing empties its handle. It
    // tells a fresh prompt, which needs initialShowSetup, from a swap between the two prompts,
    // which keeps the setup already made.
    const bool takingHidden = !visible(m_taking);
    closeAndForget(this, m_taking);
    if (!m_warning)
        m_warning = new dialog::WarningTaking();
    if (m_warning->isVisible())
        return;
    if (takingHidden)
        helper()->initialShowSetup();
    m_warning->show();
}

// Mirror of showDialogWarning: it closes the warning first, so at most one of the two prompts is
// open, and remember stores this dialog as the default by setting the warning flag to false. This
// one is also raised and activated.
void Controller_::showDialogTaking(bool remember)
{
    trace("showDialogTaking");
    if (remember)
        HbDataStore_::instance()->setSetting(HbSetting::SITSTAND_DEFAULT_DIALOG_WARNING, false);
    const bool warningHidden = !visible(m_warning);
    closeAndForget(this, m_warning);
    if (!m_taking)
        m_taking = new dialog::Taking();
    if (m_taking->isVisible())
        return;
    if (warningHidden)
        helper()->initialShowSetup();
    m_taking->show();
    m_taking->raise();
    m_taking->activateWindow();
}

void Controller_::showDialogWrongPosition()
{
    trace("showDialogWrongPosition");
    // Empties m_wrongPosition along with the others, so the assignment below does not lose a
    // dialog that is still open.
    closeDialogs();
    m_wrongPosition = new dialog::WrongPosition();
    m_wrongPosition->show();
    m_wrongPosition->raise();
    m_wrongPosition->activateWindow();
}

// Shows the NoDesk dialog, not dialog::DeskError, which belongs to showDeskErrorDialog. Without a
// parent widget nothing is shown and the dialogs already open stay.
void Controller_::showDialogDeskError()
{
    trace("showDialogDeskError");
    auto *parentWidget = qobject_cast<QWidget *>(parent());
    if (!parentWidget)
        return;
    closeDialogs();
    m_noDesk = new dialog::NoDesk(parentWidget);
    m_noDesk->show();
    m_noDesk->raise();
    m_noDesk->activateWindow();
}

void Controller_::showDeskErrorDialog()
{
    trace("showDeskErrorDialog");
    // The reset action stays disabled while the dialog offers the same choice. onDeskErrorIgnored
    // or onResetDialogClosed enables it again if the desk still asks for a reset.
    setResetActionEnabled(false);
    closeResetDeskDialog();
    closeDeskErrorDialog();
    m_deskError = new dialog::DeskError();
    m_deskError->show();
    connect(m_deskError, &dialog::DeskError::deskErrorIgnored, this, &Controller_::onDeskErrorIgnored);
}

void Controller_::closeDeskErrorDialog()
{
    trace("closeDeskErrorDialog");
    if (m_deskError) {
        m_deskError->close();
        m_deskError->deleteLater();
    }
    m_deskError = nullptr;
}

void Controller_::closeResetDeskDialog()
{
    trace("closeResetDeskDialog");
    // One showing its success closes and deletes itself.
    if (m_resetDesk && !m_resetDesk->isAutoCloseActive()) {
        m_resetDesk->close();
        m_resetDesk->deleteLater();
    }
    // Emptied even when the dialog was left open to show its success. From then on it counts as
    // hidden for the controller and finishes on its own.
    m_resetDesk = nullptr;
}

void Controller_::showDialogSaveNewHeight(bool standing)
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::showDialogSaveNewHeight (const bool)"));
    helper()->warningTakingUserClose();
    // Moves the machine out of WRONG while the height question is open. The test is on the handle,
    // so a hidden wrong-position dialog that still exists counts too.
    if (m_wrongPosition)
        machine()->switchTo(S::WRONG_STANDBY);
    if (!m_saveNewHeight)
        m_saveNewHeight = new dialog::SaveNewHeight(standing);
    // A question already on screen is not changed, even if this call asks about the other height.
    if (!m_saveNewHeight->isVisible())
        m_saveNewHeight->showQuestion(standing);
    // UniqueConnection refuses a second identical connection and works only with a member function
    // as the slot, so a lambda cannot take its place. SingleShotConnection drops the connection
    // after the first delivery, and the next question makes it anew.
    connect(helper(), &utility::DeskHelper_::sitStandActionNotSaveHeight, this,
            &Controller_::onSitStandActionNotSaveHeight, kOnceOnly);
}

void Controller_::onSitStandActionNotSaveHeight()
{
    trace("onSitStandActionNotSaveHeight");
    // The handle is emptied only if the dialog was really closed; a hidden one stays for
    // showDialogSaveNewHeight to reuse. The position is checked in both cases.
    if (closeDialog(m_saveNewHeight, true))
        m_saveNewHeight = nullptr;
    checkDeskPosition();
}

// Blocks until the notice is answered and returns the QDialog result. Without a parent widget it
// returns 0, which equals QDialog::Rejected, so the caller sees the same value as for Cancel.
int Controller_::showDialogDeskAutoAdjustNotice()
{
    trace("showDialogDeskAutoAdjustNotice");
    auto *parentWidget = qobject_cast<QWidget *>(parent());
    if (!parentWidget)
        return 0;
    if (!m_autoAdjustNotice)
        m_autoAdjustNotice = new dialog::DeskAutoAdjustNotice(parentWidget);
    return m_autoAdjustNotice->exec();
}

// --- Take actions and desk helper requests -------------------------------------------------------

void Controller_::onTake()
{
    trace("onTake");
    // While the desk needs a reset, a take leads to the error dialog and the machine is not
    // advanced. Asking by hand also lifts an earlier Ignore, so that the dialog can appear again.
    if (isResetDeskAction()) {
        if (!visible(m_resetDesk) && !visible(m_deskError)) {
            m_deskErrorIgnored = false;
            showDeskErrorDialog();
        }
        return;
    }
    machine()->take();
}

void Controller_::onTakeAutoAdjust()
{
    trace("onTakeAutoAdjust");
    onTake();
    helper()->autoAdjustDesk();
}

void Controller_::onTakeResetDesk()
{
    trace("onTakeResetDesk");
    if (visible(m_resetDesk) || visible(m_deskError))
        return;
    m_deskErrorIgnored = false;
    showDeskErrorDialog();
}

void Controller_::onTakeDeskError()
{
    trace("onTakeDeskError");
    // A stored standing height above 0 means the desk was set up before, so the reconnect wizard
    // runs; otherwise the full configuration does. The configuration wizard's -1, already open,
    // counts as fixed, which keeps this call from switching the state under the open wizard.
    const bool fixed = HbDataStore_::instance()->setting<int>(HbSetting::STANDING_POSITION) > 0
                           ? onShowNoDeskWizard()
                           : showConfigurationWizard() != 0;
    if (!fixed)
        machine()->switchTo(S::ERROR_STANDBY);
}

void Controller_::onSitStandActionPauseOrNone()
{
    trace("onSitStandActionPauseOrNone");
    // A desk at rest between its heights that offers nothing has not moved: the dialog meant
    // for it stays until it is answered. A move (a pause offered) brings the prompt following it.
    if (visible(m_wrongPosition) && helper()->sitStandAction() == desk::HbSitStandAction::NONE)
        return;
    if (canPrompt())
        machine()->take();
}

void Controller_::onSitStandActionSaveSitting()
{
    trace("onSitStandActionSaveSitting");
    showDialogSaveNewHeight(false);
}

void Controller_::onSitStandActionSaveStanding()
{
    trace("onSitStandActionSaveStanding");
    showDialogSaveNewHeight(true);
}

void Controller_::onSitStandActionResetDesk()
{
    trace("onSitStandActionResetDesk");
    if (QAction *reset = actionById(HbAction::SITSTAND_RESET_DESK)) {
        reset->setVisible(true);
        reset->setEnabled(true);
    }
    // The guard avoids entering ERROR again when the request is repeated; the action above is
    // shown and enabled each time.
    if (machine()->currentStateId() != S::ERROR)
        machine()->switchTo(S::ERROR);
}

void Controller_::onSitStandActionNotResetDesk()
{
    trace("onSitStandActionNotResetDesk");
    QAction *reset = actionById(HbAction::SITSTAND_RESET_DESK);
    // The action's visibility doubles as the record that a reset was asked for. If it is hidden
    // there is nothing to undo, and repeated signals end here.
    if (!reset || !reset->isVisible())
        return;
    reset->setVisible(false);
    reset->setEnabled(false);
    if (visible(m_resetDesk)) {
        // The dialog goes on to show its success and closes itself, so the handle is dropped here
        // without closing it.
        m_resetDesk->showResetSuccessful();
        m_resetDesk = nullptr;
    }
    closeDeskErrorDialog();
    if (desk::Controller_::instance()->isConnected()) {
        onDeskPositionChanged();
        checkDeskPosition();
    }
    // The next reset request starts afresh: an Ignore given for this error does not silence it.
    m_deskErrorIgnored = false;
}

// Reached from the error dialog's own Reset button. closeDeskErrorDialog uses deleteLater, so that
// dialog outlives the click handler still running in it.
void Controller_::onResetDesk()
{
    trace("onResetDesk");
    closeDeskErrorDialog();
    closeResetDeskDialog();
    m_resetDesk = new dialog::ResetDesk();
    m_resetDesk->show();
    connect(m_resetDesk, &dialog::ResetDesk::closed, this, &Controller_::onResetDialogClosed);
}

void Controller_::onResetDialogClosed()
{
    trace("onResetDialogClosed");
    if (m_resetDesk)
        m_resetDesk->deleteLater();
    m_resetDesk = nullptr;
    // Enabled again only if the desk still asks for a reset, for instance when the dialog was
    // closed before the reset succeeded.
    setResetActionEnabled(isResetDeskAction());
}

void Controller_::onDeskErrorIgnored()
{
    trace("onDeskErrorIgnored");
    setResetActionEnabled(isResetDeskAction());
    // Keeps showStateDialog from bringing the dialog back on a later ERROR. A take action or the
    // end of the reset request clears it.
    m_deskErrorIgnored = true;
}

// --- Wizards -------------------------------------------------------------------------------------

QWidget *Controller_::wizardParent() const
{
    auto *parentWidget = qobject_cast<QWidget *>(parent());
    if (!parentWidget || HbEnvironment_::instance()->isDesktopRemote())
        return nullptr;
    return parentWidget;
}

// Returns 1 if accepted, 0 if cancelled or not possible, and -1 if a configuration wizard is
// already open.
int Controller_::showConfigurationWizard()
{
    trace("showConfigurationWizard");
    QWidget *parentWidget = wizardParent();
    if (!parentWidget)
        return 0;
    // The open wizard is a direct child of the parent and its event loop still delivers requests,
    // so a second call can arrive. Stopping here prevents a nested wizard and a second parking,
    // which would record DESK_CONFIGURATION as the state to return to.
    if (parentWidget->findChild<wizard::Configuration *>(QString(), Qt::FindDirectChildrenOnly))
        return -1;
    helper()->showUpDownControls();
    const bool accepted = runParked<wizard::Configuration>(parentWidget, [this](int left) {
        state::SitStandMachine_ *sitStand = machine();
        // The earlier state is restored only when there is a desk setup to work with: a manual
        // driver or a stored standing height. Otherwise the machine is not switched back and no
        // position check is requested.
        if (sitStand->currentStateId() != S::REMOTE_DESKTOP
            && (desk::Controller_::instance()->isManualDriver()
                || HbDataStore_::instance()->setting<int>(HbSetting::STANDING_POSITION) != 0)) {
            sitStand->switchTo(left);
            m_pendingPositionCheck = true;
        }
    });
    helper()->hideUpDownControls();
    triggerActionLater(HbAction::RELOAD_MAIN_DIALOG, 1);
    return accepted ? 1 : 0;
}

bool Controller_::showDeskAutoAdjustWizard()
{
    trace("showDeskAutoAdjustWizard");
    QWidget *parentWidget = wizardParent();
    if (!parentWidget)
        return false;
    const bool accepted = runParked<wizard::DeskAutoAdjust>(parentWidget);
    // Checked after a cancel as well, because the machine is out of DESK_CONFIGURATION again and
    // the desk may have moved meanwhile.
    checkDeskPosition();
    return accepted;
}

void Controller_::startHeightSetup()
{
    QWidget *parentWidget = wizardParent();
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("Controller_::startHeightSetup () -> parent: %1")
               .arg(parent() ? parent()->objectName() : QString()));
    if (!parentWidget)
        return;
    // Connected before the wizard blocks in exec(), so a signal sent while it is open is received.
    // kOnceOnly keeps repeated setups from stacking connections.
    connect(helper(), &utility::DeskHelper_::sitStandActionNotManualControl, this,
            &Controller_::onSitStandActionNotManualControl, kOnceOnly);
    runParked<wizard::DeskHeightSetup>(parentWidget);
    m_pendingPositionCheck = true;
    helper()->hideUpDownControls();
}

// Success is measured by the desk being connected afterwards, not by how the wizard was closed.
// Cancelling with a connected desk returns true, and accepting without one returns false.
bool Controller_::onShowNoDeskWizard()
{
    trace("onShowNoDeskWizard");
    QWidget *parentWidget = wizardParent();
    if (!parentWidget)
        return false;
    desk::Controller_ *desk = desk::Controller_::instance();
    runParked<wizard::DeskError>(parentWidget, [desk](int left) {
        state::SitStandMachine_ *sitStand = machine();
        // A connected desk starts over at START, because returning to the state before the wizard
        // could bring the error back. Without a desk the earlier state is restored.
        if (sitStand->currentStateId() != S::REMOTE_DESKTOP)
            sitStand->switchTo(desk->isConnected() ? int(S::START) : left);
    });
    if (!desk->isConnected())
        return false;
    onDeskPositionChanged();
    checkDeskPosition();
    return true;
}

} // namespace rvt::gui
