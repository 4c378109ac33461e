// SPDX-License-Identifier: MIT
#include "state/MachineRestBreak.h"

#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "HbState/HbStateMachineType.h"
#include "core/HbClock.h"
#include "data/HbDataStore.h"
#include "data/presets/HbBreakEnforcement.h"
#include "recorder/HbRecorderEventType.h"
#include "recorder/HbRecorderListenerDevice.h"

namespace state {

namespace {
// Work beyond a due break after which a break that cannot be prompted counts as ignored.
constexpr int kUnpromptedGraceSeconds = 300;
// A pause this long at the prompt means the user has stepped away.
constexpr int kSteppedAwaySeconds = 10;
// Each pulse with input while insisting moves the break back by this many ticks (one of
// them counted by the pulse itself).
constexpr int kInsistingPenaltyTicks = 4;
}

MachineRestBreak_ *MachineRestBreak_::instance()
{
    static MachineRestBreak_ *machine = new MachineRestBreak_;
    return machine;
}

MachineRestBreak_::MachineRestBreak_(QObject *parent)
    : HbBreakStateMachine(HbStateMachineType::RESTBREAK, parent)
    , m_lastLeftButton(HbRecorderEventButtonState::INVALID_VALUE)
    , m_lastRightButton(HbRecorderEventButtonState::INVALID_VALUE)
{
}

void MachineRestBreak_::initialize()
{
    addState(HbBreakState::START, {}, [this] { onStartPulse(); }, {});
    addState(HbBreakState::INTERVAL, [this] { onIntervalEnter(); }, [this] { onIntervalPulse(); }, {});
    addState(HbBreakState::WARNING, [this] { onWarningEnter(); }, [this] { onWarningPulse(); }, {});
    addState(HbBreakState::TAKING, [this] { onTakingEnter(); }, [this] { onTakingPulse(); }, {});
    addState(HbBreakState::INSISTING, [this] { onInsistingEnter(); }, [this] { onInsistingPulse(); }, {});

    addTransition(HbBreakState::START, HbBreakState::INTERVAL);
    for (const int to : {HbBreakState::START, HbBreakState::WARNING, HbBreakState::TAKING, HbBreakState::INSISTING})
        addTransition(HbBreakState::INTERVAL, to);
    for (const int to : {HbBreakState::START, HbBreakState::INTERVAL, HbBreakState::TAKING, HbBreakState::INSISTING})
        addTransition(HbBreakState::WARNING, to);
    for (const int to : {HbBreakState::START, HbBreakState::INTERVAL, HbBreakState::INSISTING})
        addTransition(HbBreakState::TAKING, to);
    for (const int to : {HbBreakState::START, HbBreakState::INTERVAL})
        addTransition(HbBreakState::INSISTING, to);

    addTimer(HbBreakTimer::ACTIVITY);
    addTimer(HbBreakTimer::IDLE);

    setIdleThreshold(10);
    setInterval(3000);
    setDuration(300);
    setDurationNatural(300);
    setDurationPostpone(5);
    setWarningTimeout(30);
    setAlertsEnabled(true);
    setNumberOfIgnores(10);
    setNumberOfAlerts(2);
    // The first pulse after enabling comes quickly and moves on to INTERVAL, which slows it.
    setPulseInterval(AlertPulseInterval);
}

bool MachineRestBreak_::canTake() const
{
    const int state = currentStateId();
    return state == HbBreakState::INTERVAL || state == HbBreakState::WARNING;
}

void MachineRestBreak_::take()
{
    if (!canTake())
        return;
    if (currentStateId() != HbBreakState::INTERVAL || isOverdue()) {
        switchTo(HbBreakState::INSISTING);
        return;
    }
    setManualTake(true);
    switchTo(HbBreakState::TAKING);
}

void MachineRestBreak_::applyTimers()
{
    if (currentStateId() != HbBreakState::INTERVAL)
        return;
    // Ticks are kept: a shorter interval can make the break due at once.
    setTimerTimeout(HbBreakTimer::ACTIVITY, isPostponing() ? durationPostpone() : interval());
    setTimerTimeout(HbBreakTimer::IDLE, duration());
}

void MachineRestBreak_::applyWarningLevel()
{
    switch (enforcement()) {
    case HbBreakEnforcement::MEDIUM:
        setNumberOfIgnores(1);
        break;
    case HbBreakEnforcement::MEDIUM_HIGH:
        setNumberOfIgnores(0);
        break;
    case HbBreakEnforcement::HIGH:
        setNumberOfAlerts(0);
        setNumberOfIgnores(0);
        break;
    default:
        break;
    }
}

void MachineRestBreak_::onActivity(const HbRecorderEventDevicePtr &event)
{
    if (currentStateId() != HbBreakState::INSISTING || countsWhileInsisting(event))
        HbBreakStateMachine::onActivity(event);
}

bool MachineRestBreak_::countsWhileInsisting(const HbRecorderEventDevicePtr &event)
{
    if (!event)
        return true;
    if (event->type() == HbRecorderEventType::KEYBOARD)
        return !isHotkeyPart(qSharedPointerDynamicCast<HbRecorderEventKeyboard>(event));
    if (event->type() != HbRecorderEventType::MOUSE)
        return true;
    const auto mouse = qSharedPointerDynamicCast<HbRecorderEventMouse>(event);
    if (!mouse)
        return true;
    // Only a press counts: the first mouse event after start never does, as no earlier
    // state is known, and moving the pointer never does.
    const bool pressed = (m_lastLeftButton == HbRecorderEventButtonState::UP
                          && mouse->leftButton() != HbRecorderEventButtonState::UP)
        || (m_lastRightButton == HbRecorderEventButtonState::UP
            && mouse->rightButton() != HbRecorderEventButtonState::UP);
    m_lastLeftButton = mouse->leftButton();
    m_lastRightButton = mouse->rightButton();
    return pressed;
}

bool MachineRestBreak_::isHotkeyPart(const HbRecorderEventKeyboardPtr &key)
{
    // Pressing the sit-stand hotkey during a break is not a return to work.
    HbDataStore_ *store = HbDataStore_::instance();
    if (!key || !store->setting<bool>(HbSetting::HOTKEY_ENABLED))
        return false;
    const QStringList parts = HbRecorderListenerDevice::splitHotkey(store->setting<QString>(HbSetting::HOTKEY));
    for (const QString &part : parts) {
        if (key->virtualKey() == HbRecorderListenerDevice::virtualKeyFromName(part))
            return true;
    }
    return false;
}

void MachineRestBreak_::afterDeserialize(const QDateTime &savedAt)
{
    HbBreakStateMachine::afterDeserialize(savedAt);
    setAlertsEnabled(true);
    // A restored state this machine does not have was restarted before this hook.
    // 0 when the time is unknown; a clock set back is no time away, and no more than a
    // natural break of it counts.
    const qint64 away = qBound(qint64(0), savedAt.secsTo(HbClock::currentDateTime()), qint64(durationNatural()));
    const int paused = timerTicksSeconds(HbBreakTimer::IDLE);
    const int state = currentStateId();
    if (away + paused >= durationNatural()) {
        // The time away completed the break.
        if (state == HbBreakState::WARNING || state == HbBreakState::INSISTING)
            emitSignal(HbBreakSignal::TAKEN);
        else if (state == HbBreakState::INTERVAL || state == HbBreakState::TAKING)
            emitSignal(HbBreakSignal::TAKEN_NATURAL);
        switchTo(HbBreakState::START);
        return;
    }
    if (!isAlerting())
        return;
    // The break goes on where it was, with the time away counted as pause.
    emit stateChanged();
    setTimerTicks(HbBreakTimer::IDLE, timerTicks(HbBreakTimer::IDLE) + secondsToTicks(int(away)));
}

void MachineRestBreak_::onStartPulse()
{
    resetCounters();
    setTimer(HbBreakTimer::ACTIVITY, 0, interval(), false);
    switchTo(HbBreakState::INTERVAL);
}

void MachineRestBreak_::onIntervalEnter()
{
    setPulseInterval(NormalPulseInterval);
    // An early break that was left gives the interval its progress back.
    if (isManualTake() && m_savedActivityTicks > 0)
        setTimerTicks(HbBreakTimer::ACTIVITY, m_savedActivityTicks);
    m_savedActivityTicks = 0;
    setManualTake(false);
    setTimer(HbBreakTimer::IDLE, 0, duration(), false);
}

void MachineRestBreak_::onIntervalPulse()
{
    if (isTimerExpired(HbBreakTimer::IDLE)) {
        // A pause of the break's length after some work, before any prompt.
        emitSignal(HbBreakSignal::TAKEN_NATURAL);
        switchTo(HbBreakState::START);
        return;
    }
    if (isTimerExpired(HbBreakTimer::ACTIVITY)) {
        if (alertsEnabled() && enforcement() > HbBreakEnforcement::QUIET) {
            switchTo(HbBreakState::WARNING);
            return;
        }
        // A break that may not be prompted counts as ignored after some more work.
        if (timerTicksSeconds(HbBreakTimer::ACTIVITY) - timerTimeout(HbBreakTimer::ACTIVITY)
            > kUnpromptedGraceSeconds) {
            ignore();
            setTimerTicks(HbBreakTimer::ACTIVITY, 0);
            setTimerTicks(HbBreakTimer::IDLE, 0);
        }
    } else if (hasActivity()) {
        // A pause of half a break leaves at least a quarter of the interval to the prompt.
        const int quarter = interval() / 4;
        if (timerTicksSeconds(HbBreakTimer::IDLE) >= duration() / 2
            && timerRemainingSeconds(HbBreakTimer::ACTIVITY) < quarter)
            setTimerTicks(HbBreakTimer::ACTIVITY, timerTimeout(HbBreakTimer::ACTIVITY) - secondsToTicks(quarter));
    }
    updateActivityTimers();
}

void MachineRestBreak_::onWarningEnter()
{
    // Every prompt counts, also one that follows a postpone.
    setAlertsCount(alertsCount() + 1);
    setPulseInterval(AlertPulseInterval);
    setOverdue(true);
    setPostponing(false);
    emitSignal(HbBreakSignal::PROMPTED);
    setTimer(HbBreakTimer::IDLE, 0, secondsToTicks(duration()), true);
    setTimer(HbBreakTimer::ACTIVITY, 0, secondsToTicks(warningTimeout()), false);
}

void MachineRestBreak_::onWarningPulse()
{
    if (isTimerExpired(HbBreakTimer::ACTIVITY)) {
        handleAlertTimeout();
        return;
    }
    if (timerTicks(HbBreakTimer::IDLE) >= secondsToTicks(kSteppedAwaySeconds)) {
        switchTo(HbBreakState::INSISTING);
        return;
    }
    updateActivityTimers();
}

void MachineRestBreak_::onTakingEnter()
{
    setPulseInterval(AlertPulseInterval);
    setPostponing(false);
    if (!isManualTake()) {
        m_savedActivityTicks = 0;
        return;
    }
    m_savedActivityTicks = timerTicks(HbBreakTimer::ACTIVITY);
    setTimer(HbBreakTimer::ACTIVITY, 0, secondsToTicks(warningTimeout()), false);
    setTimer(HbBreakTimer::IDLE, 0, secondsToTicks(duration()), true);
}

void MachineRestBreak_::onTakingPulse()
{
    // Input does not set the pause back: an early break runs its full duration.
    if (isTimerExpired(HbBreakTimer::IDLE)) {
        switchTo(HbBreakState::START);
        emitSignal(HbBreakSignal::TAKEN);
        return;
    }
    if (isTimerExpired(HbBreakTimer::ACTIVITY))
        handleAlertTimeout();
}

void MachineRestBreak_::onInsistingEnter()
{
    setPulseInterval(AlertPulseInterval);
    setPostponing(false);
    // The pause counted since the user stopped at the prompt goes on.
    if (previousStateId() == HbBreakState::WARNING)
        setTimerEnabled(HbBreakTimer::IDLE, true);
    else
        setTimer(HbBreakTimer::IDLE, 0, secondsToTicks(duration()), true);
}

void MachineRestBreak_::onInsistingPulse()
{
    const int paused = timerTicks(HbBreakTimer::IDLE);
    if (hasActivity() && paused >= kInsistingPenaltyTicks)
        setTimerTicks(HbBreakTimer::IDLE, paused - kInsistingPenaltyTicks);
    if (isTimerExpired(HbBreakTimer::IDLE)) {
        emitSignal(HbBreakSignal::TAKEN);
        switchTo(HbBreakState::START);
    }
}

} // namespace state
