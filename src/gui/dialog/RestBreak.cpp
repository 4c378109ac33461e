// SPDX-License-Identifier: MIT
#include "gui/dialog/RestBreak.h"

#include "HbState/HbBreakState.h"
#include "HbState/HbBreakStateMachine.h"
#include "HbState/HbBreakTimer.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbClock.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbScreenBlackout.h"
#include "gui/framework/HbScreenBlackoutEffect.h"
#include "gui/framework/HbSoundEffect.h"
#include "gui/framework/HbSoundManager.h"
#include "gui/framework/HbSvgButtonState.h"
#include "gui/framework/HbWidgetFactory.h"
#include "gui/widget/Exercises.h"
#include "recorder/HbRecorderEventType.h"
#include "state/MachineRestBreak.h"

#include <QAction>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace gui::dialog {

namespace {
// Runs the wellbeing break dialog: a small prompt while the break is announced, and a centred
// modal window with exercises or tips once it is due. The constructor picks the form from the
// machine's current state, so the machine must have changed state before the dialog is made. After
// that, machine updates move the progress and the countdown and, while the break insists, add up
// the user's activity until enforcement starts. When the exercises finish, tips take their place,
// and the Postpone and Ignore buttons move back from the exercise widget to the dialog.
const QString kCategory = QStringLiteral("gui.dialog.RestBreak");
// With the key values set in the constructor, the alert is on for 0.8 x 75 = 60 of each loop and
// off for the last 15.
constexpr int kAlertDuration = 75;
constexpr int kTipsInterval = 15000;        // ms between tips
constexpr int kActiveGraceMs = 2000;        // input keeps the user "active" this long
constexpr int kEnforceAfterMs = 60000;      // computer use while insisting before acting

void traceOperation(const char *operation)
{
    HB_TRACE(kCategory, QStringLiteral("RestBreak::%1 ()").arg(QLatin1String(operation)));
}

// Sets both flags together, because actionShown() counts an action as shown only if it is enabled
// and visible. An id without an action is passed over.
void showAction(int id, bool shown)
{
    if (QAction *action = actionById(id)) {
        action->setEnabled(shown);
        action->setVisible(shown);
    }
}

bool actionShown(int id)
{
    const QAction *action = actionById(id);
    return action && action->isEnabled() && action->isVisible();
}

HbScreenBlackoutEffect::Flag restBreakEffect()
{
    return HbScreenBlackoutEffect::Flag(HbDataStore_::instance()->setting<int>(HbSetting::SCREEN_EFFECT_RESTBREAK));
}
} // namespace

RestBreak::RestBreak(QWidget *parent, HbBreakStateMachine *machine)
    : Break(QStringLiteral("DialogRestBreak"), parent)
    , m_activityUntil(HbClock::currentDateTime())
    , m_tipsTimer(new HbSignal(this))
{
    traceOperation("RestBreak");
    setTitle(tr("Wellbeing break"));

    HbBreakStateMachine *const shown = machine ? machine : state::MachineRestBreak_::instance();
    // Has to come before isTakingOrInsisting() and the setup methods, which reach the machine
    // through machine().
    m_machine = shown;
    HbStateMachine::connectUpdated(shown, this, SLOT(onStateMachineUpdated()));
    // Kept for updateIcons(), which goes by the state the dialog was made for.
    m_stateAtConstruction = shown->currentStateId();

    // With nothing to play (no clip allowed, or no body area chosen) the tips come at once.
    HbDataStore_ *store = HbDataStore_::instance();
    const auto areas = HbSettingExercise::Options(store->setting<int>(HbSetting::EXERCISES));
    m_exerciseDisplay = store->setting<bool>(HbSetting::EXERCISE_DISPLAY)
                        && store->setting<int>(HbSetting::EXERCISE_DISPLAY_COUNT) > 0
                        && !widget::Exercises::catalogue(areas).isEmpty();
    setAlertDuration(kAlertDuration);
    setAlertKeyValues({{0.0, 1.0}, {0.8, 1.0}, {0.801, 0.0}, {1.0, 0.0}});
    m_tipsTimer->callOnTimeout(this, [this] { onRefreshTips(); });

    m_postponeButton = HbWidgetFactory::createActionButton(QStringLiteral("ButtonPostpone"),
                                                           HbAction::DOVETREL_RESTBREAK_POSTPONE, this);
    m_ignoreButton = HbWidgetFactory::createActionButton(QStringLiteral("ButtonIgnore"),
                                                         HbAction::DOVETREL_RESTBREAK_IGNORE, this);
    connect(m_postponeButton, &QPushButton::clicked, this, &RestBreak::onButtonClicked);
    connect(m_ignoreButton, &QPushButton::clicked, this, &RestBreak::onButtonClicked);
    addButtonBoxWidget(m_postponeButton);
    addButtonBoxWidget(m_ignoreButton);
    showAction(HbAction::DOVETREL_RESTBREAK_POSTPONE, shown->canPostpone());
    showAction(HbAction::DOVETREL_RESTBREAK_IGNORE, shown->canIgnore());

    // Filled in the branches below and handed to the dialog by setContentLayout() at the end.
    m_layout = new QVBoxLayout;
    if (!isTakingOrInsisting()) {
        hideButtonBox();
        traceOperation("warningSetup");
        // The prompt can be closed only if the break can be postponed; the taking and insisting
        // form also accepts a break that can be ignored.
        setCloseButtonVisible(shown->canPostpone());
        setPositionPolicy(HbDialogPositionPolicy::Flag(store->setting<int>(HbSetting::BREAK_ALERT_POSITION)));
        showProgress();
    } else {
        setContentMargins(29, 0, 29, 29);
        m_layout->setContentsMargins(29, 29, 29, 29);
        // With exercises on, this already creates m_exercises: it ends in adjustToScreen(), which
        // needs the widget to work out the size. The loadExercises() call further down then
        // returns at once.
        insistingTakingSetup();
        // Hidden and shown again around the blackout, so that the dialog stays above it.
        m_hideBlackoutOnHide = false;
        hide();
        showBlackout(restBreakEffect(), false);
        show();
        m_hideBlackoutOnHide = true;
        if (m_exerciseDisplay) {
            // insistingTakingSetup() has turned the dialog's button box on, but the two buttons
            // now sit in the exercise widget.
            hideButtonBox();
            loadExercises();
            m_layout->addWidget(m_exercises);
            m_exercises->show();
            m_exercises->playVideo();
        } else {
            showTipsVariant();
        }
    }
    updateIcons();
    setContentLayout(m_layout);
}

RestBreak::~RestBreak() = default;

HbBreakStateMachine *RestBreak::machine() const
{
    return static_cast<HbBreakStateMachine *>(m_machine);
}

bool RestBreak::isTakingOrInsisting() const
{
    const int state = machine()->currentStateId();
    return state == HbBreakState::TAKING || state == HbBreakState::INSISTING;
}

// Runs once from the constructor and again when the exercises end. The second run gives the dialog
// its size for tips, since m_exerciseDisplay is false by then.
void RestBreak::insistingTakingSetup()
{
    traceOperation("insistingTakingSetup");
    setGeometrySaveEnabled(false);
    setCloseButtonVisible(machine()->canIgnore() || machine()->canPostpone());
    hideButtonBox();
    setFocus();
    setPositionPolicy(HbDialogPositionPolicy::CENTER);
    setProgressBackEnabled(false);
    // Qt applies a change of modality only when the window is next shown, so in the constructor
    // this has to come before the hide() and show() around the blackout.
    setModal(true);
    setWindowModality(Qt::ApplicationModal);
    setTitleLeftSpacing(29);
    setTitleTopSpacing(23);
    showTimer();
    showProgress();
    showButtonBox();
    scheduleSizeAndPositionCorrection();
    adjustToScreen();
}

void RestBreak::showTipsVariant()
{
    showButtonBox();
    setButtonBoxSpacing(15);
    setButtonBoxContentsMargins(0, 0, 30, 30);
    showTips();
    // An interval of 1 brings the first tips almost at once through the event loop;
    // onRefreshTips() then changes it to kTipsInterval, so the tips come at about 0, 15 and 30
    // seconds.
    m_tipsTimer->setInterval(1);
    m_tipsTimer->start();
}

void RestBreak::loadExercises()
{
    traceOperation("loadExercises");
    // The constructor and each adjustToScreen() may come here, but there must be only one widget,
    // with the buttons moved and the signal connected once.
    if (m_exercises)
        return;
    m_exercises = new widget::Exercises(this);
    m_exercises->setObjectName(QStringLiteral("WidgetExercises"));
    // Takes the buttons over from the dialog's own button box. unloadExercises() leaves them in
    // the hidden widget, so its caller has to add them to the dialog again.
    m_exercises->addButtonBoxWidget(m_postponeButton);
    m_exercises->addButtonBoxWidget(m_ignoreButton);
    connect(m_exercises, &widget::Exercises::exercisesFinished, this, &RestBreak::onExercisesFinished);
}

void RestBreak::unloadExercises()
{
    traceOperation("unloadExercises");
    if (!m_exercises)
        return;
    // A late end of a clip must not turn the tips on a second time.
    disconnect(m_exercises, &widget::Exercises::exercisesFinished, this, &RestBreak::onExercisesFinished);
    m_exercises->pauseVideo();
    m_exercises->setRemainingVideos(0);
    m_exercises->hide();
    // Makes the next adjustToScreen() choose the size for tips; if it stayed true, that call would
    // create the exercises anew.
    m_exerciseDisplay = false;
    // Only the pointer is dropped. The widget stays hidden inside the dialog, and Qt deletes it
    // with its parent.
    m_exercises = nullptr;
}

void RestBreak::updateIcons()
{
    traceOperation("updateIcons");
    // Only a dialog made for the warning gets an icon that takes the break and changes under the
    // mouse. One made for taking or insisting has action 0 and the same drawing for default,
    // hover, down and busy; for other states the icon is left as it is.
    if (m_stateAtConstruction == HbBreakState::WARNING) {
        setIconAction(HbAction::DOVETREL_RESTBREAK_TAKE);
        setIconStates({
            {HbSvgButtonState::DEFAULT, QStringLiteral(":/images/button-restbreak.svg")},
            {HbSvgButtonState::HOVER, QStringLiteral(":/images/button-restbreak-hover.svg")},
            {HbSvgButtonState::DOWN, QStringLiteral(":/images/button-restbreak-pressed.svg")},
            {HbSvgButtonState::BUSY, QStringLiteral(":/images/button-restbreak-busy.svg")},
            {HbSvgButtonState::SUCCESS, QStringLiteral(":/images/yes.svg")},
            {HbSvgButtonState::FAIL, QStringLiteral(":/images/no.svg")},
        });
    } else if (m_stateAtConstruction == HbBreakState::TAKING || m_stateAtConstruction == HbBreakState::INSISTING) {
        setIconAction(0);
        const QString icon = QStringLiteral(":/images/button-restbreak.svg");
        setIconStates({
            {HbSvgButtonState::DEFAULT, icon},
            {HbSvgButtonState::HOVER, icon},
            {HbSvgButtonState::DOWN, icon},
            {HbSvgButtonState::BUSY, icon},
            {HbSvgButtonState::SUCCESS, QStringLiteral(":/images/yes.svg")},
            {HbSvgButtonState::FAIL, QStringLiteral(":/images/no.svg")},
        });
    }
}

void RestBreak::adjustToScreen()
{
    traceOperation("adjustToScreen");
    // The warning keeps its own size, so this does nothing until the machine is taking or
    // insisting.
    if (!isTakingOrInsisting())
        return;
    if (m_exerciseDisplay) {
        loadExercises();
        // The exercise widget works out the size from the screen type and the space available, and
        // the dialog is fixed to it.
        setFixedSize(m_exercises->adjustToScreen(screenType(), targetRect().size()));
        m_exercises->hideVideoWidget();
    } else {
        // Takes the smaller value in each direction: a target of 1024 x 500 gives 800 x 500.
        setFixedSize(QSize(800, 600).boundedTo(targetRect().size()));
    }
}

// Looks

void RestBreak::showWarning()
{
    traceOperation("showWarning");
    HbSoundManager_::instance()->playEffect(HbSoundEffect::RESTBREAK_START);
    setStickyEdgePolicy(HbDialogStickyEdgePolicy::ENABLE);
    Break::showWarning();
    setContentMargins(20, 0, 20, 20);
}

void RestBreak::showTaking()
{
    traceOperation("showTaking");
    HbSoundManager_::instance()->playEffect(HbSoundEffect::RESTBREAK_START);
    setStickyEdgePolicy(HbDialogStickyEdgePolicy::DISABLE);
    setGeometrySaveEnabled(false);
    setPositionPolicy(HbDialogPositionPolicy::CENTER);
    Break::showTaking();
    // Goes by the machine's state, not by the look just set, so it changes the size only if the
    // machine is already taking or insisting.
    adjustToScreen();
    setContentMargins(29, 0, 29, 29);
}

void RestBreak::showInsisting()
{
    traceOperation("showInsisting");
    HbSoundManager_::instance()->playEffect(HbSoundEffect::RESTBREAK_INSIST);
    setStickyEdgePolicy(HbDialogStickyEdgePolicy::DISABLE);
    setGeometrySaveEnabled(false);
    setPositionPolicy(HbDialogPositionPolicy::CENTER);
    Break::showInsisting();
    adjustToScreen();
    setContentMargins(29, 0, 29, 29);
}

// Input on the dialog

void RestBreak::mouseReleaseEvent(QMouseEvent *event)
{
    // A click anywhere on the warning starts the break, unless the position policy is RESTORE,
    // when the base class handles the release. The event is accepted even if the machine cannot
    // take the break now, so it goes no further.
    if (positionPolicy() != HbDialogPositionPolicy::RESTORE && property("state").toString() == QLatin1String("warning")) {
        if (machine()->canTake())
            machine()->take();
        event->accept();
        return;
    }
    Break::mouseReleaseEvent(event);
}

void RestBreak::resizeEvent(QResizeEvent *event)
{
    Break::resizeEvent(event);
    if (m_reposition) {
        // Cleared before the move, so that one request from onExercisesFinished() leads to one
        // move, even if moving causes another resize.
        m_reposition = false;
        moveToPolicyPosition();
    }
}

void RestBreak::onButtonClicked()
{
    traceOperation("onButtonClicked");
    // Only hides the dialog; this slot does not tell the machine anything about postponing or
    // ignoring.
    hide();
}

void RestBreak::closeClickedEvent()
{
    traceOperation("closeClickedEvent");
    // Postpone comes first, and Ignore is the fallback without a check of its own. The choice
    // follows the actions as they are shown now, not a new question to the machine.
    if (actionShown(HbAction::DOVETREL_RESTBREAK_POSTPONE))
        triggerActionLater(HbAction::DOVETREL_RESTBREAK_POSTPONE, 1);
    else
        triggerActionLater(HbAction::DOVETREL_RESTBREAK_IGNORE, 1);
    HbDialog::closeClickedEvent();
}

// Tips and the end of the exercises

void RestBreak::onRefreshTips()
{
    traceOperation("onRefreshTips");
    refreshTips();
    m_tipsTimer->setInterval(kTipsInterval);
    m_tipsTimer->start();
}

void RestBreak::onExercisesFinished()
{
    traceOperation("onExercisesFinished");
    // Set before the setup below, because its setFixedSize() causes the resize in which
    // resizeEvent() moves the dialog back to the centre.
    m_reposition = true;
    // Must come before insistingTakingSetup(): it clears m_exerciseDisplay, on which the new size
    // depends, and the buttons can then be taken back from the hidden widget.
    unloadExercises();
    addButtonBoxWidget(m_postponeButton);
    addButtonBoxWidget(m_ignoreButton);
    setButtonBoxSpacing(15);
    setButtonBoxContentsMargins(0, 0, 30, 30);
    insistingTakingSetup();
    showTips();
    m_tipsTimer->setInterval(1);
    m_tipsTimer->start();
}

// Progress and enforcement

void RestBreak::onStateMachineUpdated()
{
    const HbBreakStateMachine *shown = machine();
    const int idle = shown->timerTicks(HbBreakTimer::IDLE);
    const int idleTimeout = shown->timerTimeout(HbBreakTimer::IDLE);
    switch (shown->currentStateId()) {
    case HbBreakState::WARNING:
        // The warning has no countdown, so the timer text gets 0 here, where the other states pass
        // the idle seconds left.
        setTimerText(0);
        setProgressBackEnabled(true);
        updateProgress(idle, idleTimeout, shown->timerTicks(HbBreakTimer::ACTIVITY),
                       shown->timerTimeout(HbBreakTimer::ACTIVITY));
        break;
    case HbBreakState::TAKING:
        updateProgress(idle, idleTimeout, shown->timerTicks(HbBreakTimer::ACTIVITY),
                       shown->timerTimeout(HbBreakTimer::ACTIVITY));
        setTimerText(shown->timerRemainingSeconds(HbBreakTimer::IDLE));
        break;
    case HbBreakState::INSISTING: {
        const QDateTime now = HbClock::currentDateTime();
        // Input extends the active period to two seconds from now, while m_activeTime grows by one
        // pulse per update with activity. It is a total, not a streak: quiet updates do not lower
        // it.
        if (shown->hasActivity()) {
            m_activityUntil = now.addMSecs(kActiveGraceMs);
            m_activeTime += shown->pulseInterval();
        }
        // The comparison is strict, so after activity at 10:00:00 an update at 10:00:02 still
        // counts as active. Once quiet, the front bar shows the idle time and the back bar is off.
        if (m_activityUntil < now) {
            setProgressBackEnabled(false);
            updateProgress(idle, idleTimeout, 0, 1);
        } else {
            setProgressBackEnabled(true);
            // While the user is active, the front bar drops to zero and the idle time reached so
            // far moves to the back bar.
            updateProgress(0, idleTimeout, idle, idleTimeout);
        }
        setTimerText(shown->timerRemainingSeconds(HbBreakTimer::IDLE));
        // With a pulse of 1000 ms this is reached after 60 updates with activity. It then stays
        // true, so enforce() runs on each further insisting update and has to cope with being
        // repeated.
        if (m_activeTime >= kEnforceAfterMs)
            enforce();
        break;
    }
    default:
        break;
    }
}

void RestBreak::enforce()
{
    // Goes from the mildest measure to the strongest: postpone if allowed, else ignore, and blur
    // the screen only when the machine permits neither.
    if (machine()->canPostpone()) {
        triggerActionLater(HbAction::DOVETREL_RESTBREAK_POSTPONE, 1);
        return;
    }
    if (machine()->canIgnore()) {
        triggerActionLater(HbAction::DOVETREL_RESTBREAK_IGNORE, 1);
        return;
    }
    // A blackout with another effect is taken down first to make way for the blur. Whether it is
    // still active afterwards decides if the blur can go up.
    HbScreenBlackout_ *blackout = HbScreenBlackout_::instance();
    if (blackout->isActive() && blackout->effect() != HbScreenBlackoutEffect::BLUR)
        hideBlackout(true);
    if (blackout->isActive())
        return;   // another dialog holds it, or it is blurred already
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Break enforced => screen blurred"));
    setAlertMessage(tr("Screen has been blurred to enforce break. Please take overdue break now."));
    setAlertMessageVisible(true);
    // No blackout is active at this point, so m_hideBlackoutOnHide can stay as it is, unlike in
    // the constructor. Showing the dialog after the blur keeps it on top.
    hide();
    showBlackout(HbScreenBlackoutEffect::BLUR, true);
    show();
    raise();
}

void RestBreak::onComputerUse(const HbRecorderEventDevicePtr &event)
{
    Break::onComputerUse(event);
    // The base class has had the event by now; only the beep and the flash are limited to the
    // insisting state.
    if (!event || machine()->currentStateId() != HbBreakState::INSISTING)
        return;
    if (event->type() == HbRecorderEventType::MOUSE) {
        const auto *mouse = static_cast<const HbRecorderEventMouse *>(event.data());
        // Has to be asked before storeMouseButtons() overwrites the previous state. Moving the
        // mouse or holding a button neither beeps nor flashes here; only a new press does.
        const bool pressed = isNewPress(mouse->leftButton(), mouse->rightButton());
        if (pressed) {
            emit beepRequest();
            startAlertAnimation();
        }
        storeMouseButtons(mouse->leftButton(), mouse->rightButton());
    } else if (event->type() == HbRecorderEventType::KEYBOARD) {
        // The cast keeps shared ownership and gives null if the event is of another class, which
        // the check below catches. Returning there also leaves m_lastKeyState alone, so hotkey
        // presses do not affect how the next key is judged.
        const auto key = qSharedPointerDynamicCast<HbRecorderEventKeyboard>(event);
        // The sit-stand hotkey stays usable during the break.
        if (!key || state::MachineRestBreak_::isHotkeyPart(key))
            return;
        // Auto-repeat sends further downs for a held key; only the first one, after a different
        // state, beeps and flashes. A release is just stored, so that the next press counts as
        // new.
        if (key->keyState() == HbRecorderEventButtonState::DOWN && m_lastKeyState != HbRecorderEventButtonState::DOWN) {
            emit beepRequest();
            startAlertAnimation();
        }
        m_lastKeyState = key->keyState();
    }
}

} // namespace gui::dialog
