// SPDX-License-Identifier: MIT
#include "rvt/gui/utility/DeskHelper.h"

#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingValues.h"
#include "gui/framework/HbNotificationManager.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDevice.h"
#include "rvt/desk/Controller.h"
#include "rvt/desk/DeskEvent.h"
#include "rvt/gui/Controller.h"
#include "rvt/state/HbSitStandDeskPosition.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/HbSitStandTimer.h"
#include "rvt/state/SitStandMachine.h"
#include "tessaron/HbTessaron.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaEnum>

namespace rvt::gui::utility {

namespace {
// Stands between the desk controller and the prompts: it turns the controller's current action
// into signals that tell a prompt what to offer, and turns buttons, keys, the hotkey and device
// input into moves and stops. The action is read from the controller at each use, while the helper
// keeps the grace flag, two timers, the origin of the last move and the position noted at show.
// initialShowSetup has to run before a prompt closes, because dialogClosed compares the final
// position with that note to choose the event and the next machine state.
const QString kCategory = QStringLiteral("rvt.gui.utility.DeskHelper");
constexpr int kGraceMs = 1000;          // input this soon after a move we started is the user letting go
constexpr int kAutoCloseMs = 1000;      // the prompt shows the reached position this long
constexpr int kVoluntaryTicks = 300;    // seconds in a position before a change counts as voluntary

// Desk events of a closing prompt
constexpr int kIgnored = 150;
// Voluntary means the position changed with no alert overdue; prompted means it changed while one
// was.
constexpr int kVoluntaryChange = 152;
constexpr int kPostponed = 153;
constexpr int kPromptedChange = 155;

void trace(const QString &message)
{
    HB_TRACE(kCategory, message);
}

state::SitStandMachine_ *machine()
{
    return state::SitStandMachine_::instance();
}

template<class Enum>
QString keyName(int value)
{
    // valueToKey returns null for a value the enum does not have, and fromLatin1 turns that into
    // an empty string, so an unknown value can still be logged.
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(value));
}

// Desk driver callbacks are optional.
void call(const DeskHelper_::Callback &callback)
{
    if (callback)
        callback();
}
} // namespace

DeskHelper_ *DeskHelper_::instance()
{
    // Built on first use, once even if two threads race to the first call, and not deleted at
    // exit.
    static DeskHelper_ *helper = new DeskHelper_();
    return helper;
}

// The virtual gadget test is stored as a callable, so onDeviceUse gets the current answer at each
// input instead of one frozen at construction.
DeskHelper_::DeskHelper_()
    : m_desk(desk::Controller_::instance())
    , m_graceTimer(new HbSignal(this))
    , m_autoCloseTimer(new HbSignal(this))
    , m_isVirtualGadget([] { return HbTessaron_::instance()->isVirtualGadget(); })
{
    m_graceTimer->setInterval(kGraceMs);
    m_graceTimer->callOnTimeout(this, [this] { onActivityGraceExpiry(); });
    m_autoCloseTimer->setInterval(kAutoCloseMs);
    m_autoCloseTimer->callOnTimeout(this, [this] { onClose(); });

    HbRecorder_ *recorder = HbRecorder_::instance();
    // eventDevice is overloaded; the empty qOverload picks the form without arguments.
    connect(recorder, qOverload<>(&HbRecorder_::eventDevice), this, &DeskHelper_::onDeviceUse);
    connect(recorder->deviceListener(), &HbRecorderListenerDevice::hotkey, this, &DeskHelper_::onHotkey);

    connect(m_desk, &desk::Controller_::driverChanged, this, &DeskHelper_::onDeskDriverChanged);
    connect(m_desk, &desk::Controller_::sitStandActionChanged, this, &DeskHelper_::onSitStandActionChanged);
    connect(m_desk, &desk::Controller_::deskCollisionDetectedChanged, this,
            &DeskHelper_::onDeskCollisionDetectedChanged);
    connect(m_desk, &desk::Controller_::connected, this, &DeskHelper_::onDeskControllerConnected);

    // The helper listens to its own error signals, so one emit both informs outside listeners and
    // raises the warning.
    connect(this, &DeskHelper_::errorAboveMax, this, &DeskHelper_::onErrorAboveMax);
    connect(this, &DeskHelper_::errorBelowMin, this, &DeskHelper_::onErrorBelowMin);
    connect(this, &DeskHelper_::errorWrongSide, this, &DeskHelper_::onErrorWrongSide);
    connect(this, &DeskHelper_::errorTooClose, this, &DeskHelper_::onErrorTooClose);
    connect(this, &DeskHelper_::errorCommunication, this, &DeskHelper_::onErrorCommunication);
}

DeskHelper_::~DeskHelper_() = default;

// --- Queries ----------------------------------------------------------------------------

bool DeskHelper_::hasPositionControl() const
{
    return m_desk->hasFeature(desk::HbFeature::POSITION_CONTROL);
}

bool DeskHelper_::isManualDesk() const
{
    return m_desk->isManualDriver();
}

bool DeskHelper_::isSitting() const
{
    return m_desk->isSitting();
}

bool DeskHelper_::isStanding() const
{
    return m_desk->isStanding();
}

desk::HbSitStandAction::Flag DeskHelper_::sitStandAction() const
{
    return m_desk->sitStandAction();
}

bool DeskHelper_::sittingHeightSavable() const
{
    return m_desk->sittingHeightSavable();
}

bool DeskHelper_::standingHeightSavable() const
{
    return m_desk->standingHeightSavable();
}

bool DeskHelper_::isAutoCloseActive() const
{
    return m_autoCloseTimer->isActive();
}

bool DeskHelper_::hasLiveInput() const
{
    const HbRecorderListenerDevice *listener = HbRecorder_::instance()->deviceListener();
    return listener && listener->hasLiveInput();
}

// Gives the effective setting, not the stored one. MOVE holds only while live input is available,
// because input is what stops a moving desk in onDeviceUse. Without it MOVE comes back as CONFIRM,
// and autoAdjustDesk then does nothing. Other stored values pass through unchanged.
int DeskHelper_::deskAutoAdjust() const
{
    const int value = HbDataStore_::instance()->setting<int>(HbSetting::DESK_AUTO_ADJUST);
    if (value != HbSitStandSettingsDeskAutoAdjust::MOVE || hasLiveInput())
        return value;
    // The setting may be asked for often, so the flag keeps the warning from filling the log.
    if (!m_noInputLogged) {
        m_noInputLogged = true;
        HbLogger_::instance()->log(
            HbLogLevel::WARNING, kCategory,
            QStringLiteral("Global input is unavailable: the desk cannot be stopped by input, so automatic moves ask first."));
    }
    return HbSitStandSettingsDeskAutoAdjust::CONFIRM;
}

// --- Commands passed through ------------------------------------------------------------

void DeskHelper_::showUpDownControls()
{
    trace(QStringLiteral("DeskHelper_::showUpDownControls ()"));
    m_desk->showUpdownControls(true, {}, {});
}

void DeskHelper_::hideUpDownControls()
{
    trace(QStringLiteral("DeskHelper_::hideUpDownControls ()"));
    m_desk->showUpdownControls(false, {}, {});
}

void DeskHelper_::updateGadgetDisplayUnits(int units)
{
    trace(QStringLiteral("DeskHelper_::updateGadgetDisplayUnits (%1)").arg(units));
    // Passing -1 asks for the stored unit. Any other value is sent as given, and nothing is sent
    // while the desk is disconnected.
    if (units == -1)
        units = HbDataStore_::instance()->setting<int>(HbSetting::DISPLAY_UNIT);
    if (m_desk->isConnected())
        m_desk->setDisplayUnits(desk::HbHeightDisplayUnits::Flag(units), {}, {});
}

void DeskHelper_::resetMove()
{
    trace(QStringLiteral("DeskHelper_::resetMove ()"));
    // The action is checked again at the moment of the call, so a late button event cannot start a
    // reset the desk no longer offers.
    if (sitStandAction() == desk::HbSitStandAction::RESET_DESK)
        m_desk->moveReset({}, {});
}

void DeskHelper_::resetStop()
{
    trace(QStringLiteral("DeskHelper_::resetStop ()"));
    // Checks for RESET_DESK where stopDesk checks for PAUSE, and leaves grace and origin alone
    // because resetMove does not set them.
    if (sitStandAction() == desk::HbSitStandAction::RESET_DESK)
        m_desk->stop({}, {});
}

void DeskHelper_::setSittingHeight(int height, Callback success, Callback failure, Callback completion)
{
    trace(QStringLiteral("DeskHelper_::setSittingHeight (%1)").arg(height));
    // Completion runs after success or failure, whichever comes. The callbacks are captured by
    // value, so they stay valid if the driver answers after this method has returned.
    m_desk->setSittingHeight(
        height, [success, completion] { call(success); call(completion); },
        [failure, completion] { call(failure); call(completion); });
}

void DeskHelper_::setStandingHeight(int height, Callback success, Callback failure, Callback completion)
{
    trace(QStringLiteral("DeskHelper_::setStandingHeight (%1)").arg(height));
    m_desk->setStandingHeight(
        height, [success, completion] { call(success); call(completion); },
        [failure, completion] { call(failure); call(completion); });
}

void DeskHelper_::cancelSaveHeight(Callback success, Callback failure)
{
    trace(QStringLiteral("DeskHelper_::cancelSaveHeight ()"));
    m_desk->respondToSave(desk::HbSitStandSaveResponse::CANCEL_SAVE, [success] { call(success); },
                          [failure] { call(failure); });
}

void DeskHelper_::sendSaveCurrentHeightResponse(bool standing, Callback success, Callback failure,
                                                Callback completion)
{
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("DeskHelper_::sendSaveCurrentHeightResponse (%1)")
               .arg(standing ? QStringLiteral("standing") : QStringLiteral("sitting")));
    const desk::HbSitStandSaveReason::Flag reason =
        standing ? m_desk->standingHeightSaveReason() : m_desk->sittingHeightSaveReason();
    // A reason other than NONE means the height cannot be saved, so the desk is not asked at all.
    // With TOO_CLOSE, for example, errorTooClose is emitted and no response is sent.
    if (reason != desk::HbSitStandSaveReason::NONE) {
        trace(QStringLiteral("DeskHelper_::emitSavingHeightError (%1)")
                  .arg(keyName<desk::HbSitStandSaveReason::Flag>(reason)));
        switch (reason) {
        case desk::HbSitStandSaveReason::ABOVE_MAX:
            emit errorAboveMax();
            break;
        case desk::HbSitStandSaveReason::BELOW_MIN:
            emit errorBelowMin();
            break;
        case desk::HbSitStandSaveReason::WRONG_SIDE:
            emit errorWrongSide();
            break;
        case desk::HbSitStandSaveReason::TOO_CLOSE:
            emit errorTooClose();
            break;
        case desk::HbSitStandSaveReason::DISCONNECTED:
            emit errorCommunication();
            break;
        default:
            break;
        }
        call(failure);
        return;
    }
    const auto response = standing ? desk::HbSitStandSaveResponse::SAVE_STANDING
                                   : desk::HbSitStandSaveResponse::SAVE_SITTING;
    m_desk->respondToSave(
        response, [success, completion] { call(success); call(completion); },
        [this, failure, completion] {
            // The reason was NONE before sending, so a failure at this point is reported as a
            // communication problem.
            emit errorCommunication();
            call(failure);
            call(completion);
        });
}

// --- Moves ------------------------------------------------------------------------------

void DeskHelper_::moveDesk(HbDeskMovementTarget::Flag target, HbDeskMovementOrigin::Flag origin, int grace)
{
    trace(QStringLiteral("DeskHelper_::moveDesk (%1, %2, %3)").arg(target).arg(origin).arg(grace));
    // A positive grace shields the move from the very input that started it, since onDeviceUse
    // ignores activity until the timer fires. With a grace of 1000, input after 400 ms is ignored
    // and input after 1200 ms stops the desk. The flag is set before the move is sent, so there is
    // no gap. Zero or less leaves a running grace as it is.
    if (grace > 0) {
        m_graceActive = true;
        m_graceTimer->setInterval(grace);
        m_graceTimer->start();
    }
    m_origin = origin;
    if (target == HbDeskMovementTarget::MOVE_TO_SITTING)
        m_desk->moveToSitting({}, {});
    else if (target == HbDeskMovementTarget::MOVE_TO_STANDING)
        m_desk->moveToStanding({}, {});
}

void DeskHelper_::stopDesk()
{
    trace(QStringLiteral("DeskHelper_::tryStopDesk ()"));
    // Without PAUSE on offer there is no move to stop, so grace and origin keep their values.
    if (sitStandAction() != desk::HbSitStandAction::PAUSE)
        return;
    m_desk->stop({}, {});
    m_graceActive = false;
    m_graceTimer->stop();
    m_origin = HbDeskMovementOrigin::NONE;
}

void DeskHelper_::tryStopDesk()
{
    stopDesk();
}

void DeskHelper_::takeSitStandAction()
{
    trace(QStringLiteral("DeskHelper_::takeSitStandAction ()"));
    // On arrival the action already offers the way back. A second press while the reached position
    // is still shown would send the desk off again, so it is dropped.
    if (isAutoCloseActive())
        return;
    switch (sitStandAction()) {
    case desk::HbSitStandAction::TO_SITTING:
        moveDesk(HbDeskMovementTarget::MOVE_TO_SITTING, HbDeskMovementOrigin::MOVING_FROM_SITSTANDBUTTON_PRESS,
                 kGraceMs);
        break;
    case desk::HbSitStandAction::TO_STANDING:
        moveDesk(HbDeskMovementTarget::MOVE_TO_STANDING, HbDeskMovementOrigin::MOVING_FROM_SITSTANDBUTTON_PRESS,
                 kGraceMs);
        break;
    case desk::HbSitStandAction::PAUSE:
        stopDesk();
        break;
    default:
        break;
    }
}

void DeskHelper_::autoAdjustDesk()
{
    trace(QStringLiteral("DeskHelper_::autoAdjustDesk ()"));
    // Asks for the effective setting, so a stored MOVE without live input ends here.
    if (deskAutoAdjust() != HbSitStandSettingsDeskAutoAdjust::MOVE || !hasPositionControl())
        return;
    // The notice opens only when the stored state asks for it, and an answer of 0 gives up the
    // move.
    if (HbDataStore_::instance()->currentState<bool>(HbCurrentState::SIT_STAND_DESK_AUTO_ADJUST_NOTICE_DISPLAY)
        && rvt::gui::Controller_::instance()->showDialogDeskAutoAdjustNotice() == 0)
        return;
    // Read after the notice has returned, so the move follows what the desk offers by then. PAUSE
    // falls to the default, so this method does not stop a moving desk.
    switch (sitStandAction()) {
    case desk::HbSitStandAction::TO_SITTING:
        moveDesk(HbDeskMovementTarget::MOVE_TO_SITTING, HbDeskMovementOrigin::MOVING_FROM_AUTO_ADJUST, kGraceMs);
        break;
    case desk::HbSitStandAction::TO_STANDING:
        moveDesk(HbDeskMovementTarget::MOVE_TO_STANDING, HbDeskMovementOrigin::MOVING_FROM_AUTO_ADJUST, kGraceMs);
        break;
    default:
        break;
    }
}

void DeskHelper_::onDeviceUse()
{
    // Activity counts only while PAUSE is offered, the grace has ended and the gadget is not
    // virtual. takeSitStandAction then finds PAUSE and goes to stopDesk.
    if (sitStandAction() != desk::HbSitStandAction::PAUSE || m_graceActive || m_isVirtualGadget())
        return;
    takeSitStandAction();
}

void DeskHelper_::onActivityGraceExpiry()
{
    trace(QStringLiteral("DeskHelper_::onActivityGraceExpiry ()"));
    m_graceActive = false;
}

// --- Keys and buttons -------------------------------------------------------------------

void DeskHelper_::keyPress(QKeyEvent *event)
{
    trace(QStringLiteral("DeskHelper_::keyPress (evt)"));
    if (!event)
        return;
    // Space works like the position button but does nothing on a manual desk. Escape asks the
    // prompt to close whatever the desk is doing.
    if (event->key() == Qt::Key_Space) {
        if (!isManualDesk())
            takeSitStandAction();
    } else if (event->key() == Qt::Key_Escape) {
        warningTakingUserClose();
    }
}

void DeskHelper_::keyRelease(QKeyEvent *)
{
    trace(QStringLiteral("DeskHelper_::keyRelease (evt)"));
}

void DeskHelper_::warningTakingUserClose()
{
    trace(QStringLiteral("DeskHelper_::warningTakingUserClose ()"));
    emit closeDialog();
}

void DeskHelper_::onHotkey()
{
    trace(QStringLiteral("DeskHelper_::onHotkey ()"));
    // The stored setting is enough here: deskAutoAdjust only turns MOVE into CONFIRM, and this
    // test looks for DISABLED alone.
    if (HbDataStore_::instance()->setting<int>(HbSetting::DESK_AUTO_ADJUST) != HbSitStandSettingsDeskAutoAdjust::DISABLED
        && rvt::gui::Controller_::instance()->isPromptVisible())
        warningChangePositionPressed();
}

void DeskHelper_::warningChangePositionPressed()
{
    trace(QStringLiteral("DeskHelper_::warningChangePositionPressed ()"));
    if (isAutoCloseActive())
        return;
    // The machine enters TAKING before the desk is touched, and a press while already there does
    // not take again.
    if (machine()->currentStateId() != HbSitStandState::TAKING)
        machine()->take();
    // A manual desk gets the opposite of its current position. One that is neither sitting nor
    // standing fails the isSitting test and is sent to sitting.
    if (isManualDesk()) {
        if (isSitting())
            standSelected();
        else
            sitSelected();
    } else {
        takeSitStandAction();
    }
}

void DeskHelper_::sitSelected()
{
    trace(QStringLiteral("DeskHelper_::sitSelected ()"));
    selectPosition(false);
}

void DeskHelper_::standSelected()
{
    trace(QStringLiteral("DeskHelper_::standSelected ()"));
    selectPosition(true);
}

void DeskHelper_::selectPosition(bool standing)
{
    const bool there = standing ? isStanding() : isSitting();
    // Nothing to move here for a desk that is not manual or is already in place. onClose then
    // closes the prompt or refreshes its offer.
    if (!isManualDesk() || there) {
        onClose();
        return;
    }
    if (standing)
        m_desk->moveToStanding({}, {});
    else
        m_desk->moveToSitting({}, {});
    // Started directly because onSitStandActionChanged returns early for manual desks and would
    // not begin the countdown.
    closeWhenPositionReached();
}

void DeskHelper_::closeWhenPositionReached()
{
    trace(QStringLiteral("DeskHelper_::closeWhenPositionReached ()"));
    m_autoCloseTimer->setInterval(kAutoCloseMs);
    // A manual desk that reports neither position is announced as sitting. Any other desk between
    // its heights emits nothing, but the countdown starts all the same.
    if (isStanding())
        emit standing();
    else if (isSitting() || isManualDesk())
        emit sitting();
    m_autoCloseTimer->start();
}

void DeskHelper_::onClose()
{
    trace(QStringLiteral("DeskHelper::onClose ()"));
    // selectPosition calls this directly as well as the timer, so a countdown still running is
    // stopped before it can close again.
    m_autoCloseTimer->stop();
    if (!rvt::gui::Controller_::instance()->isPromptVisible())
        return;
    // Between the saved heights the prompt stays open and gets a fresh offer instead.
    if (isSitting() || isStanding())
        emit closeDialog();
    else
        emitSitStandAction();
}

// --- What the dialogs offer -------------------------------------------------------------

void DeskHelper_::emitManualSitStandAction()
{
    // The offer comes from the position alone; the controller's action plays no part for a manual
    // desk.
    if (isSitting())
        emit sitStandActionToStandingManual();
    else if (isStanding())
        emit sitStandActionToSittingManual();
    else
        emit sitStandActionNoneManual();
}

// Tells a prompt what to show and what to drop, in a fixed order: save, reset, manual control,
// then the action itself. TO_SITTING, for example, emits sitStandActionNotSaveHeight,
// sitStandActionNotReset, sitStandActionNotManualControl and sitStandActionToSitting. The save
// actions and MANUAL_CONTROL end early, after two signals each.
void DeskHelper_::emitSitStandAction()
{
    using Action = desk::HbSitStandAction;
    const Action::Flag action = sitStandAction();
    if (action == Action::SAVE_SITTING) {
        emit sitStandActionSaveSitting();
        emit sitStandActionNotReset();
        return;
    }
    if (action == Action::SAVE_STANDING) {
        emit sitStandActionSaveStanding();
        emit sitStandActionNotReset();
        return;
    }
    emit sitStandActionNotSaveHeight();
    if (action == Action::RESET_DESK) {
        emit sitStandActionResetDesk();
    } else {
        emit sitStandActionNotReset();
        if (action == Action::MANUAL_CONTROL)
            return;
    }
    emit sitStandActionNotManualControl();
    switch (action) {
    case Action::NONE:
        emit sitStandActionNone();
        break;
    case Action::TO_SITTING:
        emit sitStandActionToSitting();
        break;
    case Action::TO_STANDING:
        emit sitStandActionToStanding();
        break;
    case Action::PAUSE:
        emit sitStandActionPause();
        // The direction follows the pause signal, so a prompt opened in the middle of a move also
        // learns which way the desk is going.
        if (m_desk->motion() == desk::HbMotion::UP)
            emit deskMovedUpward();
        else if (m_desk->motion() == desk::HbMotion::DOWN)
            emit deskMovedDownward();
        break;
    default:
        break;
    }
}

void DeskHelper_::onSitStandActionChanged()
{
    using Action = desk::HbSitStandAction;
    const Action::Flag action = sitStandAction();
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("SitStandAction -> %1").arg(keyName<Action::Flag>(action)));
    if (isManualDesk()) {
        emitManualSitStandAction();
        return;
    }
    emit sitStandActionChanged();
    // Reaching a saved height offers the way back: that is when the prompt may close.
    const bool reached = (isSitting() && action == Action::TO_STANDING) || (isStanding() && action == Action::TO_SITTING);
    // Any other change cancels the countdown, so the prompt does not close in the middle of a new
    // move. A standing desk on its way down reports PAUSE and is not reached; once it is sitting
    // and offers TO_STANDING, it is, and the 1000 ms begin.
    if (!reached) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("SitStand auto close canceled"));
        m_autoCloseTimer->stop();
    }
    emitSitStandAction();
    // After a collision the stop signal is held back, so it does not follow the collision report
    // as if the desk had halted normally.
    if (action != Action::PAUSE && m_desk->collisionDetected() == desk::HbCollision::NONE)
        emit deskStopped();
    if (reached) {
        // Comes after the offer signals, so the arrival is the last of them a prompt hears.
        closeWhenPositionReached();
        return;
    }
    QString caption = tr("Cancel");
    // The caption follows what dialogClosed does with an unchanged position: an overdue alert is
    // postponed if the machine allows it and otherwise may be ignored.
    if (machine()->isOverdue())
        caption = machine()->canPostpone() ? tr("Postpone") : tr("Ignore");
    emit updateButtonCloseString(caption);
}

void DeskHelper_::onDeskControllerConnected()
{
    trace(QStringLiteral("DeskHelper_::onDeskControllerConnected ()"));
    emitSitStandAction();
}

void DeskHelper_::onDeskCollisionDetectedChanged(desk::HbCollision::Flag collision)
{
    trace(QStringLiteral("DeskHelper_::onDeskCollisionDetectedChanged (%1)").arg(collision));
    // Only a collision is passed on; its clearing back to NONE sends no signal.
    if (collision != desk::HbCollision::NONE)
        emit collisionDetected(collision);
}

void DeskHelper_::initialShowSetup()
{
    trace(QStringLiteral("DeskHelper_::initialShowSetup ()"));
    // dialogClosed measures against this position, so it has to be noted before the desk can move.
    m_positionAtShow = machine()->deskPosition();
}

void DeskHelper_::onDeskDriverChanged()
{
    trace(QStringLiteral("DeskHelper_::onDeskDriverChanged ()"));
    // Another driver may report another position. Noting it again keeps the swap itself from
    // looking like a change made by the user.
    initialShowSetup();
    emit deskDriverChanged();
    if (m_desk->isConnected())
        m_desk->setDisplayUnits(
            desk::HbHeightDisplayUnits::Flag(HbDataStore_::instance()->setting<int>(HbSetting::DISPLAY_UNIT)), {}, {});
}

// --- A prompt opens and closes ----------------------------------------------------------

void DeskHelper_::dialogShown()
{
    trace(QStringLiteral("DeskHelper_::dialogShown ()"));
    if (isManualDesk()) {
        // With the overdue mark cleared, dialogClosed finds no alert to postpone or ignore for a
        // manual desk in neither position.
        if (!isSitting() && !isStanding())
            machine()->setOverdue(false);
        emitManualSitStandAction();
        return;
    }
    // Sent before the offer, so an overdue prompt starts from rest and a move in progress can
    // still override that.
    if (machine()->isOverdue())
        emit deskStopped();
    emitSitStandAction();
}

void DeskHelper_::dialogClosed()
{
    trace(QStringLiteral("DeskHelper_::dialogClosed ()"));
    // The grace ends with its timer: a desk still moving stops at the next input.
    m_graceTimer->stop();
    m_graceActive = false;
    state::SitStandMachine_ *m = machine();
    const int now = isSitting() ? HbSitStandDeskPosition::SITTING
                    : isStanding() ? HbSitStandDeskPosition::STANDING
                                   : HbSitStandDeskPosition::WRONG;
    // Same position as at show: an overdue alert is postponed or ignored, and the return leaves
    // the next state to those calls. With nothing overdue, control falls through to the switch at
    // the end.
    if (now == m_positionAtShow) {
        if (m->isOverdue()) {
            if (m->canPostpone()) {
                desk::recordDeskEvent(kPostponed);
                m->postpone();
            } else if (m->canIgnore()) {
                desk::recordDeskEvent(kIgnored);
                m->ignore();
            }
            return;
        }
    } else {
        // Picks the timer of the position just left: on reaching standing, the sitting timer tells
        // how long the user sat. With no alert overdue, 301 ticks record a voluntary change and
        // 300 record nothing. Any end other than standing reads the standing timer.
        const int timer = now == HbSitStandDeskPosition::STANDING ? HbSitStandTimer::SITTING_ACTIVITY
                                                                  : HbSitStandTimer::STANDING_ACTIVITY;
        const unsigned ticks = unsigned(m->timerTicks(timer));
        if (m->isOverdue())
            desk::recordDeskEvent(kPromptedChange);
        else if (ticks > unsigned(kVoluntaryTicks))
            desk::recordDeskEvent(kVoluntaryChange);
        // Cleared only after the event above has been chosen from it.
        m->setOverdue(false);
        m->setAlertsCount(0);
    }

    if (now == HbSitStandDeskPosition::SITTING) {
        m->switchTo(HbSitStandState::SITTING);
    } else if (now == HbSitStandDeskPosition::STANDING) {
        m->switchTo(HbSitStandState::STANDING);
    } else if (isManualDesk()) {
        // A manual desk in neither position is treated as sitting, and desk and machine are both
        // told so to keep them in agreement.
        m_origin = HbDeskMovementOrigin::MOVING_FROM_CLOSED;
        m_desk->moveToSitting({}, {});
        m->switchTo(HbSitStandState::SITTING);
    } else {
        m->switchTo(HbSitStandState::WRONG);
    }
}

// --- Save errors ------------------------------------------------------------------------

void DeskHelper_::showSaveError(const QString &text)
{
    // The five save errors share this warning, so a change to its type or buttons affects them
    // all.
    HbNotificationManager_::instance()->showWarning(HbNotificationType::TESSARON_ERROR, text,
                                                    HbNotificationCustom::CLOSE_BUTTON | HbNotificationCustom::OK_BUTTON);
}

void DeskHelper_::onErrorAboveMax()
{
    // tr() looks translations up by the source text, so rewording a message here drops its
    // existing translations.
    showSaveError(tr("The current height cannot be saved:\nThe workstation is above its maximum height. "
                     "Move your workstation down."));
}

void DeskHelper_::onErrorBelowMin()
{
    showSaveError(tr("The current height cannot be saved:\nThe workstation is below its minimum height. "
                     "Move your workstation up."));
}

void DeskHelper_::onErrorWrongSide()
{
    showSaveError(tr("The current height cannot be saved:\nStanding height has to be greater than sitting height."));
}

void DeskHelper_::onErrorTooClose()
{
    // The 20cm is plain text. The check itself is the controller's TOO_CLOSE reason, so a new
    // limit there needs new wording here.
    showSaveError(
        tr("The current height cannot be saved:\nStanding height has to be at least 20cm away from sitting height."));
}

void DeskHelper_::onErrorCommunication()
{
    // Shown for a desk known to be disconnected before sending and also for a failed save
    // response, so the wording has to fit both.
    showSaveError(tr("The current height cannot be saved:\nCheck the connection between your computer and the "
                     "Tessaron device and try again.If the problem persist, please contact support."));
}

} // namespace rvt::gui::utility
