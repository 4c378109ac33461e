// SPDX-License-Identifier: MIT
// The sit-stand GUI controller's lifecycle, settings and desk wiring; its prompts, dialogs
// and wizards are in ControllerPrompts.cpp.
#include "rvt/gui/Controller.h"
#include "rvt/gui/detail/ControllerParts.h"

#include "analysis/HbAnalysisListener.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbClock.h"
#include "core/HbConfiguration.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingValues.h"
#include "gui/framework/HbSoundEffect.h"
#include "gui/framework/HbSoundManager.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDesk.h"
#include "recorder/HbRecorderListenerDevice.h"
#include "rvt/desk/Controller.h"
#include "rvt/desk/DeskEvent.h"
#include "rvt/gui/Actions.h"
#include "rvt/gui/Images.h"
#include "rvt/gui/utility/DeskHelper.h"
#include "rvt/state/HbSitStandCustomSignal.h"
#include "rvt/state/HbSitStandDeskPosition.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/HbSitStandTimer.h"
#include "rvt/state/SitStandMachine.h"
#include "tessaron/HbTessaron.h"

#include <QAction>

namespace rvt::gui {

namespace {
const QString kCategory = detail::controllerCategory();
// Quiet time after the last height report before a move counts as finished in monitor-only mode.
// Reports at 0, 500 and 900 ms restart the wait each time, so a single event is recorded at about
// 2900 ms.
constexpr int kMonitorOnlyTrackerMs = 2000;
// Delay between activate() and onStartComplete(). The machine's START stays held at least this
// long, and longer if the saved heights are still on their way to the desk.
constexpr int kStartCompleteMs = 100;

// Desk events of this controller
constexpr int kDesktopLocal = 120;
constexpr int kDesktopRemote = 121;
constexpr int kStartedWithoutDesk = 130;
constexpr int kStartedWithDesk = 131;
constexpr int kDeskLost = 140;
constexpr int kDeskFound = 141;
constexpr int kVoluntaryChange = 152;

using S = HbSitStandState;
using P = HbSitStandDeskPosition;
using detail::helper;
using detail::machine;
using detail::trace;

desk::Controller_ *deskController()
{
    return desk::Controller_::instance();
}

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

bool desktopRemote()
{
    return HbEnvironment_::instance()->isDesktopRemote();
}

void ignore() {}
} // namespace

// The first call has side effects: it runs the constructor, which initialises the desk controller,
// registers the tray actions and may write configured values into the settings.
Controller_ *Controller_::instance()
{
    static Controller_ *controller = new Controller_();
    return controller;
}

Controller_::Controller_()
{
    m_monitorOnlyDeskTracker = new HbSignal(this);
    m_monitorOnlyDeskTracker->setInterval(kMonitorOnlyTrackerMs);
    m_monitorOnlyDeskTracker->connectTimeout(this, SLOT(onTimerMonitorOnlyDeskTrackerTimeout()));

    desk::Controller_ *desk = deskController();
    desk->initialize();
    // These constructor connections stay for the object's lifetime, whether the feature is active
    // or not. Qt calls slots in the order they were connected, so on a height report the machine
    // is brought in line first and the recorder's position class is updated second.
    connect(desk, &desk::Controller_::heightChanged, this, &Controller_::onDeskPositionChanged);
    connect(desk, &desk::Controller_::heightChanged, this, &Controller_::followDeskAtRest);
    connect(desk, &desk::Controller_::sitStandActionChanged, this, &Controller_::followDeskAtRest);

    utility::DeskHelper_ *deskHelper = helper();
    connect(deskHelper, &utility::DeskHelper_::sitStandActionSaveSitting, this, &Controller_::onSitStandActionSaveSitting);
    connect(deskHelper, &utility::DeskHelper_::sitStandActionSaveStanding, this,
            &Controller_::onSitStandActionSaveStanding);
    connect(deskHelper, &utility::DeskHelper_::sitStandActionPause, this, &Controller_::onSitStandActionPauseOrNone);
    connect(deskHelper, &utility::DeskHelper_::sitStandActionNone, this, &Controller_::onSitStandActionPauseOrNone);
    connect(deskHelper, &utility::DeskHelper_::sitStandActionResetDesk, this, &Controller_::onSitStandActionResetDesk);
    connect(deskHelper, &utility::DeskHelper_::sitStandActionNotReset, this, &Controller_::onSitStandActionNotResetDesk);
    connect(deskHelper, &utility::DeskHelper_::sitStandActionChanged, this, &Controller_::onSitStandActionChanged);

    registerImages();
    Actions::initialize(this);
    loadSettings();
}

// --- Activation ----------------------------------------------------------------------------

bool Controller_::configurationNeeded() const
{
    desk::Controller_ *desk = deskController();
    const int progress = store()->currentState<int>(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS);
    // Progress 101 asks for the set-up once a driver other than the manual one is present. Without
    // such a driver 101 is treated like 100 and 102, and the saved heights below decide; any other
    // value needs the configuration at once.
    if (progress == 101 && desk->hasDriver() && !desk->isManualDriver())
        return true;
    if (progress != 100 && progress != 101 && progress != 102)
        return true;
    // A manual driver has its heights in separate display settings, where a 0 in either one means
    // it is still to be entered.
    if (desk->hasDriver() && desk->isManualDriver()) {
        return store()->setting<int>(HbSetting::SITTING_POSITION_DISPLAY) == 0
               || store()->setting<int>(HbSetting::STANDING_POSITION_DISPLAY) == 0;
    }
    // Without a manual driver the two tests differ: a sitting position of 0 is accepted and only a
    // negative one counts as missing, while a standing position of 0 means none was saved. Other
    // methods here use the same standing test.
    return store()->setting<int>(HbSetting::SITTING_POSITION) < 0
           || store()->setting<int>(HbSetting::STANDING_POSITION) == 0;
}

// Brings up the desk first, then the configuration, the machine, and last the input and desktop
// signals. When it returns false, the desk controller stays activated and its signals stay
// connected; the unique connections keep a later call from doubling them.
bool Controller_::activate()
{
    trace("activate");
    if (m_active || m_busy)
        return true;
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Activating sit stand."));
    // While this is set, onDeskDriverChanged() returns at once, so a driver found during
    // activation does not push heights or open a wizard of its own next to the steps below. Each
    // way out of this method has to clear it.
    m_busy = true;

    desk::Controller_ *desk = deskController();
    connect(desk, &desk::Controller_::driverChanged, this, &Controller_::onDeskDriverChanged, Qt::UniqueConnection);
    // heightChanged: the constructor's connection serves; a second one would run every report twice.
    connect(desk, &desk::Controller_::connected, this, &Controller_::onDeskConnected, Qt::UniqueConnection);
    connect(desk, &desk::Controller_::disconnected, this, &Controller_::onDeskDisconnected, Qt::UniqueConnection);
    connect(desk, &desk::Controller_::standingHeightChanged, this, &Controller_::onDeskStandingHeightChanged,
            Qt::UniqueConnection);
    connect(desk, &desk::Controller_::sittingHeightChanged, this, &Controller_::onDeskSittingHeightChanged,
            Qt::UniqueConnection);
    // Once: one change of units is stored once, however often the feature was activated.
    connect(desk, &desk::Controller_::displayUnitsChanged, this, &Controller_::onDeskDisplayUnitsChanged,
            Qt::UniqueConnection);
    // Before its first tick: a user of a gadget desk that has not linked yet gets no driver,
    // never the manual one, whose heights would ask this user for the set-up.
    applyDeskControllerSettings();
    // Clears what an earlier start may have left. onStartComplete() sets it again if there is
    // still no desk by then.
    m_startAwaitsDesk = false;
    desk->activate();

    if (configurationNeeded()) {
        applyDeskControllerSettings();
        initialiseDeskControllerHeights();
        // Without forced configuration no wizard is opened: activation just fails, and the caller
        // learns it from the false.
        if (!HbConfiguration_::instance()->forceConfiguration()) {
            m_busy = false;
            return false;
        }
        // Acceptance alone is not enough. A result of 1 with the stored progress at 101, for
        // example, still ends the activation, because only progress 100 counts as completed.
        const int result = showConfigurationWizard();
        if (result == 0 || result == -1
            || store()->currentState<int>(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS) != 100) {
            m_busy = false;
            return false;
        }
    }

    // Goes before the two apply steps, since it may overwrite the stored durations, timer mode and
    // connected-desk setting that they read.
    loadSettings();
    applyStateMachineSettings();
    applyDeskControllerSettings();
    initialiseDeskControllerHeights();

    state::SitStandMachine_ *sitStand = machine();
    const int current = sitStand->currentStateId();
    // With a manual driver there is no desk to ask for its position, so a machine already in
    // SITTING or STANDING keeps that state. Every other case begins again from START with the
    // position unknown.
    if (!(desk->isManualDriver() && (current == S::SITTING || current == S::STANDING))) {
        sitStand->setDeskPosition(P::WRONG);
        sitStand->switchTo(S::START);
    }
    // WRONG stands in for a position not found yet: the machine's pulse, which may come
    // before the start completes, must not take it for the desk's.
    sitStand->holdStart();
    m_startPending = true;
    // applyStateMachineSettings() may have enabled the machine already. It is kept off while its
    // signals and the input sources are connected, and comes on again below only with a local
    // desktop and outside monitor-only mode.
    sitStand->setEnabled(false);

    connect(sitStand, &state::SitStandMachine_::stateChanged, this, &Controller_::onStateChanged, Qt::UniqueConnection);
    connect(sitStand, &state::SitStandMachine_::signal, this, &Controller_::onStateSignal, Qt::UniqueConnection);
    connect(sitStand, &state::SitStandMachine_::ignored, this, &Controller_::onAlertIgnored, Qt::UniqueConnection);
    // The only place the machine hears of input: unique, so a repeated activation counts
    // every input once.
    HbRecorder_ *recorder = HbRecorder_::instance();
    connect(recorder, qOverload<>(&HbRecorder_::eventDevice), this, &Controller_::onComputerUse, Qt::UniqueConnection);
    connect(recorder, qOverload<const HbRecorderEventDevicePtr &>(&HbRecorder_::eventDevice), sitStand,
            &HbStateMachine::onActivity, Qt::UniqueConnection);
    HbRecorderListenerDevice *device = recorder->deviceListener();
    connect(device, &HbRecorderListenerDevice::hotkey, this, &Controller_::onHotkey, Qt::UniqueConnection);
    // With the hotkey switched off an empty string is registered, the same value deactivate() uses
    // to drop the hotkey.
    device->registerHotkey(store()->setting<bool>(HbSetting::HOTKEY_ENABLED) ? store()->setting<QString>(HbSetting::HOTKEY)
                                                                             : QString());

    HbEnvironment_ *environment = HbEnvironment_::instance();
    connect(environment, &HbEnvironment_::desktopLocal, this, &Controller_::onDesktopLocal, Qt::UniqueConnection);
    connect(environment, &HbEnvironment_::desktopRemote, this, &Controller_::onDesktopRemote, Qt::UniqueConnection);
    if (environment->isDesktopRemote())
        environment->checkDesktopType();

    if (!isMonitorOnly() && !environment->isDesktopRemote())
        sitStand->setEnabled(true);

    // The rest of the start happens in onStartComplete(), which ends the pending start set above.
    // By then this method has returned, with m_active set and m_busy cleared.
    HbSignal::singleShot(kStartCompleteMs, this, SLOT(onStartComplete()));
    m_active = true;
    m_busy = false;
    return true;
}

// Persists the analysis data before anything is taken down. The machine is then put back to START
// while its signals are still connected, and the dialogs are closed only after those signals are
// cut, so no state change can open a new one.
bool Controller_::deactivate()
{
    trace("deactivate");
    if (!m_active)
        return true;
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Deactivating sit stand."));
    m_busy = true;
    HbAnalysisListener_::instance()->persist();

    state::SitStandMachine_ *sitStand = machine();
    sitStand->setDeskPosition(P::WRONG);
    sitStand->switchTo(S::START);
    // Without the controller nothing would end the hold of a start under way.
    sitStand->releaseStart();
    m_startPending = false;
    sitStand->setEnabled(false);

    disconnect(sitStand, &state::SitStandMachine_::stateChanged, this, &Controller_::onStateChanged);
    disconnect(sitStand, &state::SitStandMachine_::signal, this, &Controller_::onStateSignal);
    disconnect(sitStand, &state::SitStandMachine_::ignored, this, &Controller_::onAlertIgnored);
    closeDialogs();
    // The prompts are gone: what they paused goes on.
    setNotificationsPaused(false);
    desk::Controller_ *desk = deskController();
    desk->deactivate();

    HbRecorder_ *recorder = HbRecorder_::instance();
    disconnect(recorder, qOverload<>(&HbRecorder_::eventDevice), this, &Controller_::onComputerUse);
    disconnect(recorder, qOverload<const HbRecorderEventDevicePtr &>(&HbRecorder_::eventDevice), sitStand,
               &HbStateMachine::onActivity);
    HbRecorderListenerDevice *device = recorder->deviceListener();
    disconnect(device, &HbRecorderListenerDevice::hotkey, this, &Controller_::onHotkey);
    device->registerHotkey(QString());

    // The connections for sitting height, standing height and display units are not cut here, so
    // such changes are still stored while the feature is inactive. The next activate() finds them
    // in place and adds no second ones.
    disconnect(desk, &desk::Controller_::driverChanged, this, &Controller_::onDeskDriverChanged);
    disconnect(desk, &desk::Controller_::connected, this, &Controller_::onDeskConnected);
    disconnect(desk, &desk::Controller_::disconnected, this, &Controller_::onDeskDisconnected);
    HbEnvironment_ *environment = HbEnvironment_::instance();
    disconnect(environment, &HbEnvironment_::desktopLocal, this, &Controller_::onDesktopLocal);
    disconnect(environment, &HbEnvironment_::desktopRemote, this, &Controller_::onDesktopRemote);

    hideAction(HbAction::SITSTAND_TAKE_DESKERROR);
    m_active = false;
    m_busy = false;
    return true;
}

// --- Settings ------------------------------------------------------------------------------

void Controller_::loadSettings()
{
    trace("loadSettings");
    const HbConfiguration_ *config = HbConfiguration_::instance();
    HbDataStore_ *data = store();
    // A choice the configuration withholds from the user is overwritten on every load, even when
    // the test below leaves the other settings alone.
    if (!config->allowTimerMode())
        data->setSetting(HbSetting::TIMER_MODE, config->timerMode());
    if (!config->allowDeskAutoAdjust())
        data->setSetting(HbSetting::DESK_AUTO_ADJUST, config->deskAutoAdjust());
    // The user's stored values survive only if both configured durations are positive and the
    // settings are not locked. With 45 and 15, unlocked, the method stops here; with a standing
    // duration of 0, or with locked settings, the whole group below is replaced from the
    // configuration.
    if (config->sittingDuration() > 0 && config->standingDuration() > 0 && !config->settingsLocked())
        return;
    data->setSetting(HbSetting::CONNECTED_DESK, config->connectedDesk());
    data->setSetting(HbSetting::SITTING_DURATION, config->sittingDuration());
    data->setSetting(HbSetting::STANDING_DURATION, config->standingDuration());
    data->setSetting(HbSetting::POSTPONES, config->postpones());
    data->setSetting(HbSetting::POSTPONE_DURATION, config->postponeDuration());
    data->setSetting(HbSetting::DESK_BASE_HEIGHT, config->deskBaseHeight());
    data->setSetting(HbSetting::START_POSITION, config->startPosition());
    data->setSetting(HbSetting::TIMER_MODE, config->timerMode());
    data->setSetting(HbSetting::DESK_AUTO_ADJUST, config->deskAutoAdjust());
}

void Controller_::applyStateMachineSettings()
{
    trace("applyStateMachineSettings");
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Applying settings to the state machine."));
    state::SitStandMachine_ *sitStand = machine();
    // Monitor-only mode and a remote desktop both keep the machine off. As onSynchronized() comes
    // through here too, the start completion decides this afresh.
    sitStand->setEnabled(!isMonitorOnly() && !desktopRemote());
    HbDataStore_ *data = store();
    // Durations are stored in minutes and the machine takes seconds: 45 becomes 2700.
    sitStand->setSittingDuration(data->setting<int>(HbSetting::SITTING_DURATION) * 60);
    sitStand->setStandingDuration(data->setting<int>(HbSetting::STANDING_DURATION) * 60);
    sitStand->setPostponeDuration(data->setting<int>(HbSetting::POSTPONE_DURATION) * 60);
    sitStand->setMaximumPostpones(data->setting<int>(HbSetting::POSTPONES));
    sitStand->setStartPosition(data->setting<int>(HbSetting::START_POSITION));
    const int mode = data->setting<int>(HbSetting::TIMER_MODE);
    // Modes above 1 fall back to 0, so 1 stays 1 and 2 becomes 0.
    sitStand->setTimerMode(mode > 1 ? 0 : mode);
    sitStand->applyTimerDurations();
}

void Controller_::applyDeskControllerSettings()
{
    trace("applyDeskControllerSettings");
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Applying settings to the desk controller."));
    deskController()->setAllowManualDriver(!store()->setting<bool>(HbSetting::CONNECTED_DESK));
}

bool Controller_::isMonitorOnly() const
{
    const HbConfiguration_ *config = HbConfiguration_::instance();
    // Any reminder level other than NONE rules out monitor-only mode, whatever the end date says.
    if (config->reminderLevel() != quint32(HbSitStandSettingsReminderLevel::NONE))
        return false;
    const QDate end = config->monitorOnlyEndDate();
    // The end date itself is already outside the period: with the 10th as end, the 9th is still
    // monitor-only and the 10th is not. Without a valid date the period has no end.
    return !end.isValid() || end > HbClock::currentDateTime().date();
}

void Controller_::initialiseDeskControllerHeights()
{
    trace("initialiseDeskControllerHeights");
    desk::Controller_ *desk = deskController();
    HbDataStore_ *data = store();
    // A standing position of 0 means no heights were saved, so there is nothing to send.
    // m_heightsPushPending then stays as it is and no callback will come.
    if (!desk->isConnected() || data->setting<int>(HbSetting::STANDING_POSITION) == 0)
        return;
    const bool manual = desk->isManualDriver();
    const int sitting = data->setting<int>(manual ? HbSetting::SITTING_POSITION_DISPLAY : HbSetting::SITTING_POSITION);
    const int standing = data->setting<int>(manual ? HbSetting::STANDING_POSITION_DISPLAY : HbSetting::STANDING_POSITION);
    helper()->setSittingHeight(sitting);
    // Set before the call, so that a callback arriving at once finds the flag and clears it. Set
    // afterwards, it would stay true and endStartHold() would never release the machine. Only the
    // standing height, sent last, reports back.
    m_heightsPushPending = true;
    helper()->setStandingHeight(standing, {}, {}, [this] { onDeskHeightsPushed(); });
}

void Controller_::onDeskHeightsPushed()
{
    trace("onDeskHeightsPushed");
    // Set first because findStartPosition() clears it when it can check the position now. If it
    // cannot, the flag stays and the next change of the desk's action does the check. The hold
    // ends last, so the machine has its position before it is released.
    m_pendingPositionCheck = true;
    m_heightsPushPending = false;
    findStartPosition();
    endStartHold();
}

void Controller_::endStartHold()
{
    // The start completion and the answer to the height push can come in either order, and only
    // the later one releases. If the push is answered after 40 ms, that call does nothing and the
    // one from onStartComplete() at 100 ms lets go.
    if (!m_startPending && !m_heightsPushPending)
        machine()->releaseStart();
}

void Controller_::findStartPosition()
{
    trace("findStartPosition");
    // A desk at rest offers no new action, so the check would wait for the next move: a
    // machine that has not found the desk's position yet gets it now, once the heights
    // the position is worked out from are known.
    desk::Controller_ *desk = deskController();
    const state::SitStandMachine_ *sitStand = machine();
    const int current = sitStand->currentStateId();
    if (sitStand->isEnabled() && (current == S::START || current == S::WRONG) && desk->isConnected()
        && !desk->isManualDriver() && desk->heightsKnown()) {
        // Cleared before the check, so a change of action that follows does not run the same check
        // a second time.
        m_pendingPositionCheck = false;
        checkDeskPosition();
    }
}

void Controller_::checkDeskPosition()
{
    trace("checkDeskPosition");
    desk::Controller_ *desk = deskController();
    // Without a saved standing height the desk's sitting and standing reports have nothing to be
    // measured against, so the machine's state is left alone.
    if (desk->isConnected() && store()->setting<int>(HbSetting::STANDING_POSITION) == 0)
        return;
    state::SitStandMachine_ *sitStand = machine();
    const int current = sitStand->currentStateId();
    // A configured start position applies only while the machine is still in START. From any other
    // state, or with LAST, the machine simply follows where the desk is.
    if (current == S::START && sitStand->startPosition() != HbSitStandSettingsStartPosition::LAST) {
        applyStartPosition();
        return;
    }
    if (desk->isSitting()) {
        if (current != S::SITTING)
            sitStand->switchTo(S::SITTING);
    } else if (desk->isStanding()) {
        if (current != S::STANDING)
            sitStand->switchTo(S::STANDING);
    } else {
        // The desk is at neither saved height. The position is marked before the switch, so it is
        // already WRONG when the machine enters that state.
        sitStand->setDeskPosition(P::WRONG);
        sitStand->switchTo(S::WRONG);
    }
}

void Controller_::applyStartPosition()
{
    trace("applyStartPosition");
    state::SitStandMachine_ *sitStand = machine();
    const int start = sitStand->startPosition();
    // Any other value has no wanted position, so the machine remains in the state it was in.
    if (start != HbSitStandSettingsStartPosition::SITTING && start != HbSitStandSettingsStartPosition::STANDING)
        return;
    const bool wantStanding = start == HbSitStandSettingsStartPosition::STANDING;
    const int wanted = wantStanding ? S::STANDING : S::SITTING;
    const int other = wantStanding ? S::SITTING : S::STANDING;
    // The machine first enters the opposite position, even if the desk is already at the wanted
    // one; in that case it moves on to the wanted state straight away and its timer is not
    // advanced.
    sitStand->switchTo(other);

    desk::Controller_ *desk = deskController();
    if (wantStanding ? desk->isStanding() : desk->isSitting()) {
        sitStand->switchTo(wanted);
        return;
    }
    int target = other;
    // Between the two heights, the next action tells which position the desk counts as having: a
    // desk about to go to sitting is treated as standing, and the reverse. With any other action
    // the method ends here, leaving the machine in the opposite position with its timer untouched.
    if (!(wantStanding ? desk->isSitting() : desk->isStanding())) {
        switch (helper()->sitStandAction()) {
        case desk::HbSitStandAction::TO_SITTING:
            target = S::STANDING;
            break;
        case desk::HbSitStandAction::TO_STANDING:
            target = S::SITTING;
            break;
        default:
            return;
        }
    }
    sitStand->switchTo(target);
    // After the switch and its enter handler, which reset the position's timers.
    QMetaObject::invokeMethod(
        this,
        [sitStand, target] {
            // Puts the activity timer one tick short of the full duration. With STANDING wanted
            // and the desk sitting, the target is SITTING, and a 45-minute sitting time (2700
            // seconds) is used up except for its last tick.
            const bool standing = target == S::STANDING;
            const int duration = standing ? sitStand->standingDuration() : sitStand->sittingDuration();
            sitStand->setTimerTicks(standing ? HbSitStandTimer::STANDING_ACTIVITY : HbSitStandTimer::SITTING_ACTIVITY,
                                    sitStand->secondsToTicks(duration) - 1);
        },
        Qt::QueuedConnection);
}

bool Controller_::isSetupActionVisible() const
{
    desk::Controller_ *desk = deskController();
    // Set-up counts as done only with a connected desk, a driver other than the manual one and a
    // saved standing position. If one of these is missing, the Setup action is offered, provided
    // HbTessaron allows it.
    const bool setUp = desk->isConnected() && !desk->isManualDriver()
                       && store()->setting<int>(HbSetting::STANDING_POSITION) != 0;
    return HbTessaron_::instance()->isAllowed() && !setUp;
}

bool Controller_::isResetDeskAction() const
{
    return helper()->sitStandAction() == desk::HbSitStandAction::RESET_DESK;
}

QString Controller_::applicationDisplayName() const
{
    return store()->setting<QString>(HbSetting::APPLICATION_DISPLAY_NAME);
}

void Controller_::updateActionToolTips()
{
    trace("updateActionToolTips");
    Actions::updateTooltips();
}

void Controller_::updateSetupAction()
{
    if (QAction *action = actionById(HbAction::SITSTAND_TAKE_DESKERROR))
        action->setVisible(isSetupActionVisible());
}

// --- Start, desk and desktop -----------------------------------------------------------------

void Controller_::onStartComplete()
{
    trace("onStartComplete");
    m_startPending = false;
    desk::Controller_ *desk = deskController();
    desk->stop(ignore, ignore);
    if (desk->isConnected()) {
        desk->stop(ignore, ignore);
        desk::recordDeskEvent(kStartedWithDesk);
        onSynchronized();
    } else {
        desk::recordDeskEvent(kStartedWithoutDesk);
        // Lets onDeskConnected() treat the first desk that turns up as part of this start, rather
        // than as one coming back after an error.
        m_startAwaitsDesk = true;
        // The settings go in before the missing desk is handled: they switch the machine on or
        // off, and applied afterwards they would come on top of the ERROR state that
        // onDeskDisconnected() may set.
        onSynchronized();
        onDeskDisconnected();
    }
    updateSetupAction();
    endStartHold();
}

void Controller_::onSynchronized()
{
    trace("onSynchronized");
    applyStateMachineSettings();
    applyDeskControllerSettings();
}

void Controller_::onDeskPositionChanged()
{
    trace("onDeskPositionChanged");
    if (!canPrompt())
        return;
    // Monitor-only mode never moves the machine. Each report restarts the tracker, whose timeout
    // records the whole move as one voluntary change.
    if (isMonitorOnly()) {
        m_monitorOnlyDeskTracker->stop();
        m_monitorOnlyDeskTracker->start();
        return;
    }
    desk::Controller_ *desk = deskController();
    // While the desk is between its two heights neither test holds, and the machine keeps its
    // state until the desk arrives at one of them.
    if (desk->isSitting())
        machine()->switchTo(S::SITTING);
    else if (desk->isStanding())
        machine()->switchTo(S::STANDING);
}

void Controller_::followDeskAtRest()
{
    trace("followDeskAtRest");
    // Input is tagged with where the desk rests, whoever moved it: a move with the desk's own
    // controls changes no state of the machine, which is when the class is set otherwise.
    desk::Controller_ *desk = deskController();
    // During a move the recorder keeps the earlier position class; it changes only once the desk
    // has stopped.
    if (desk->isAtRest())
        HbRecorder_::instance()->deskListener()->setPosition(desk::currentDeskPosition());
}

void Controller_::onDeskConnected()
{
    trace("onDeskConnected");
    if (isMonitorOnly()) {
        desk::recordDeskEvent(kDeskFound);
        return;
    }
    desk::Controller_ *desk = deskController();
    desk->stop(ignore, ignore);
    state::SitStandMachine_ *sitStand = machine();
    const int current = sitStand->currentStateId();
    // Only a machine that had given up on the desk needs to recover. In any other state the
    // connection changes nothing, and no found event is recorded either.
    if (current != S::ERROR && current != S::ERROR_STANDBY)
        return;
    desk::recordDeskEvent(kDeskFound);
    if (!m_startAwaitsDesk) {
        // A desk that comes back between its two heights puts the machine in TAKING, not in WRONG
        // as checkDeskPosition() would.
        sitStand->switchTo(desk->isSitting() ? S::SITTING : desk->isStanding() ? S::STANDING : S::TAKING);
        return;
    }
    // The first desk of a start that had none: its position is found as at a start with it.
    // The position the desk reports is measured from the heights it holds, so it counts once
    // they are the user's; otherwise the push under way ends with the check.
    m_startAwaitsDesk = false;
    sitStand->switchTo(S::START);
    // The hold of the original start may have ended when no desk was found, so it is taken again
    // for as long as the push runs. onDeskHeightsPushed() then finds the position and releases it.
    if (m_heightsPushPending)
        sitStand->holdStart();
    HbDataStore_ *data = store();
    if (desk->sittingHeight() == data->setting<int>(HbSetting::SITTING_POSITION)
        && desk->standingHeight() == data->setting<int>(HbSetting::STANDING_POSITION))
        findStartPosition();
}

void Controller_::onDeskDisconnected()
{
    trace("onDeskDisconnected");
    // With a remote desktop the loss is neither recorded nor shown, and onDesktopLocal() comes
    // back here if the desk is still missing.
    if (desktopRemote())
        return;
    // The machine goes to ERROR only for users whose settings say they have a connected desk; for
    // others just the event is recorded.
    if (!isMonitorOnly() && store()->setting<bool>(HbSetting::CONNECTED_DESK))
        machine()->switchTo(S::ERROR);
    desk::recordDeskEvent(kDeskLost);
    // A push to a desk that is gone gets no answer.
    m_heightsPushPending = false;
    endStartHold();
}

void Controller_::onDeskDriverChanged()
{
    trace("onDeskDriverChanged");
    if (m_busy)
        return;
    applyDeskControllerSettings();
    // Does nothing for a connected desk without a saved standing position; that case reaches the
    // wizard below.
    initialiseDeskControllerHeights();
    desk::Controller_ *desk = deskController();
    if (desk->isManualDriver()) {
        triggerActionLater(HbAction::SITSTAND_TAKE, 1);
    } else if (desk->isConnected() && store()->setting<int>(HbSetting::STANDING_POSITION) == 0
               && machine()->currentStateId() != S::ERROR) {
        const int result = showConfigurationWizard();
        // Accepted (1) leaves the position check to the next change of action. Rejected (0) parks
        // the machine in ERROR_STANDBY, and -1, a wizard already open, leaves the state alone.
        // Both of the latter return before settingsUpdated is emitted and the desk dialogs are
        // closed.
        if (result == 1) {
            m_pendingPositionCheck = true;
        } else {
            if (result == 0)
                machine()->switchTo(S::ERROR_STANDBY);
            updateSetupAction();
            return;
        }
    }
    updateSetupAction();
    emit settingsUpdated();
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Desk driver switched to %1.").arg(desk->driverName()));
    closeDeskErrorDialog();
    closeResetDeskDialog();
    // onHotkey() gives an enabled reset action priority, so leaving it on after a driver change
    // would keep turning the hotkey into a desk reset.
    if (QAction *reset = actionById(HbAction::SITSTAND_RESET_DESK)) {
        reset->setEnabled(false);
        reset->setVisible(false);
    }
}

void Controller_::onDeskSittingHeightChanged()
{
    trace("onDeskSittingHeightChanged");
    // The desk is the source here: its new height replaces the saved one. As the current position
    // may now be judged differently, a check is left for the next change of action.
    store()->setSetting(HbSetting::SITTING_POSITION, deskController()->sittingHeight());
    emit savedSittingPositionUpdated();
    m_pendingPositionCheck = true;
}

void Controller_::onDeskStandingHeightChanged()
{
    trace("onDeskStandingHeightChanged");
    store()->setSetting(HbSetting::STANDING_POSITION, deskController()->standingHeight());
    emit savedStandingPositionUpdated();
    m_pendingPositionCheck = true;
}

void Controller_::onDeskDisplayUnitsChanged(desk::HbHeightDisplayUnits::Flag units)
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onDeskDisplayUnitsChanged (%1)").arg(int(units)));
    // Every unit other than INCH is stored as METRIC.
    store()->setSetting(HbSetting::DISPLAY_UNIT, units == desk::HbHeightDisplayUnits::INCH
                                                     ? int(HbSitStandSettingsDisplayUnit::IMPERIAL)
                                                     : int(HbSitStandSettingsDisplayUnit::METRIC));
    emit settingsUpdated();
}

void Controller_::onSitStandActionChanged()
{
    trace("onSitStandActionChanged");
    // The flag makes this a one-time check: it runs on the first change of action after a height
    // change, a height push or an accepted wizard, and later changes pass by until the flag is set
    // again.
    if (!m_pendingPositionCheck)
        return;
    m_pendingPositionCheck = false;
    // A prompt on screen stays while the desk moves (the first change of action is often the
    // user's own move from it); its closing brings the machine in line with the desk.
    if (isPromptVisible())
        return;
    checkDeskPosition();
}

void Controller_::onSitStandActionNotManualControl()
{
    trace("onSitStandActionNotManualControl");
    checkDeskPosition();
}

void Controller_::onDesktopRemote()
{
    trace("onDesktopRemote");
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Remote desktop detected."));
    desk::recordDeskEvent(kDesktopRemote);
    helper()->tryStopDesk();
    state::SitStandMachine_ *sitStand = machine();
    // The machine is enabled just for the switch and then turned off, so it rests in
    // REMOTE_DESKTOP until onDesktopLocal() enables it again and puts it back to START.
    sitStand->setEnabled(true);
    sitStand->switchTo(S::REMOTE_DESKTOP);
    sitStand->setEnabled(false);
}

void Controller_::onDesktopLocal()
{
    trace("onDesktopLocal");
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Local desktop detected."));
    desk::recordDeskEvent(kDesktopLocal);
    helper()->tryStopDesk();
    state::SitStandMachine_ *sitStand = machine();
    sitStand->setEnabled(true);
    sitStand->switchTo(S::START);
    // A desk lost during the remote session was passed over by onDeskDisconnected(), so its
    // handling is caught up on here. Otherwise the machine takes the desk's present position.
    if (sitStand->alertsEnabled() && !deskController()->isConnected())
        onDeskDisconnected();
    else
        onDeskPositionChanged();
}

void Controller_::onHotkey()
{
    trace("onHotkey");
    QAction *reset = actionById(HbAction::SITSTAND_RESET_DESK);
    // A pending reset comes first: while its action is enabled, the hotkey resets the desk instead
    // of starting a change of position.
    if (reset && reset->isEnabled()) {
        onTakeResetDesk();
        return;
    }
    // A change of position is already under way, so pressing the hotkey again does not queue
    // another.
    if (machine()->currentStateId() == S::TAKING)
        return;
    // As the desk helper follows the setting: without live input a move asks first.
    triggerActionLater(helper()->deskAutoAdjust() == HbSitStandSettingsDeskAutoAdjust::MOVE
                           ? HbAction::SITSTAND_TAKE_AUTOADJUSTDESK
                           : HbAction::SITSTAND_TAKE,
                       1);
}

void Controller_::onTimerMonitorOnlyDeskTrackerTimeout()
{
    trace("onTimerMonitorOnlyDeskTrackerTimeout");
    // Stopped here so that one move gives one event; the next height report starts the tracker
    // again.
    m_monitorOnlyDeskTracker->stop();
    desk::recordDeskEvent(kVoluntaryChange);
}

void Controller_::onStateSignal(int id)
{
    trace("onStateSignal");
    // Only these two signals are recorded, with the signal's id serving directly as the desk
    // event's number.
    if (id == HbSitStandCustomSignal::BREAK || id == HbSitStandCustomSignal::PROMPTEDRESET)
        desk::recordDeskEvent(id);
}

void Controller_::onAlertIgnored()
{
    trace("onAlertIgnored");
    HbSoundManager_::instance()->playEffect(HbSoundEffect::SITSTAND_IGNORE);
}

void Controller_::onComputerUse() {}

void Controller_::onActionUpdateState()
{
    trace("onActionUpdateState");
}

} // namespace rvt::gui
