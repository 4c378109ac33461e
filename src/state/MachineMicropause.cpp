// SPDX-License-Identifier: MIT
#include "state/MachineMicropause.h"

#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "HbState/HbStateMachineType.h"
#include "core/HbClock.h"
#include "data/presets/HbBreakEnforcement.h"

namespace state {

namespace {
// Work beyond a due break after which a break that cannot be prompted counts as ignored.
constexpr int kUnpromptedGraceSeconds = 30;
// Work after a restore before an interrupted prompt comes back.
constexpr int kRestoredPromptSeconds = 5;
}

MachineMicropause_ *MachineMicropause_::instance()
{
    static MachineMicropause_ *machine = new MachineMicropause_;
    return machine;
}

MachineMicropause_::MachineMicropause_(QObject *parent)
    : HbBreakStateMachine(HbStateMachineType::MICROPAUSE, parent)
{
}

void MachineMicropause_::initialize()
{
    addState(HbBreakState::START, {}, [this] { onStartPulse(); }, {});
    addState(HbBreakState::INTERVAL, [this] { onIntervalEnter(); }, [this] { onIntervalPulse(); }, {});
    addState(HbBreakState::WARNING, [this] { onWarningEnter(); }, [this] { onWarningPulse(); }, {});
    addState(HbBreakState::TAKING, {}, [this] { onTakingPulse(); }, {});   // the IDLE timer runs on from WARNING
    addState(HbBreakState::INSISTING, [this] { onInsistingEnter(); }, [this] { onInsistingPulse(); }, {});

    addTransition(HbBreakState::START, HbBreakState::INTERVAL);
    for (const int to : {HbBreakState::START, HbBreakState::WARNING})
        addTransition(HbBreakState::INTERVAL, to);
    for (const int to : {HbBreakState::START, HbBreakState::INTERVAL, HbBreakState::TAKING, HbBreakState::INSISTING})
        addTransition(HbBreakState::WARNING, to);
    for (const int to : {HbBreakState::START, HbBreakState::INTERVAL, HbBreakState::INSISTING})
        addTransition(HbBreakState::TAKING, to);
    for (const int to : {HbBreakState::START, HbBreakState::INTERVAL})
        addTransition(HbBreakState::INSISTING, to);

    addTimer(HbBreakTimer::ACTIVITY);
    addTimer(HbBreakTimer::IDLE);

    setIdleThreshold(2);
    setInterval(300);
    setDuration(8);
    setDurationNatural(8);
    setWarningTimeout(15);
    setAlertsEnabled(true);
    setNumberOfIgnores(1);
    // The first pulse after enabling comes quickly and moves on to INTERVAL, which slows it.
    setPulseInterval(AlertPulseInterval);
}

void MachineMicropause_::applyTimers()
{
    if (currentStateId() != HbBreakState::INTERVAL)
        return;
    // Ticks are kept: a shorter interval can make the break due at once.
    setTimerTimeout(HbBreakTimer::ACTIVITY, interval());
    setTimerTimeout(HbBreakTimer::IDLE, duration());
}

void MachineMicropause_::applyWarningLevel()
{
    switch (enforcement()) {
    case HbBreakEnforcement::MEDIUM:
        setNumberOfIgnores(2);
        break;
    case HbBreakEnforcement::MEDIUM_HIGH:
        setNumberOfIgnores(1);
        break;
    case HbBreakEnforcement::HIGH:
        setNumberOfIgnores(0);
        break;
    default:
        setNumberOfIgnores(3);
        break;
    }
}

void MachineMicropause_::afterDeserialize(const QDateTime &savedAt)
{
    HbBreakStateMachine::afterDeserialize(savedAt);
    setAlertsEnabled(true);
    // A restored state this machine does not have was restarted before this hook.
    const qint64 away = savedAt.secsTo(HbClock::currentDateTime());   // 0 when the time is unknown
    if (away > durationNatural()) {
        switchTo(HbBreakState::START);   // the time away was a break; nothing is reported
        return;
    }
    if (!isAlerting())
        return;   // START and INTERVAL go on with their restored timers
    // Read before the switch: entering INTERVAL clears it.
    const bool manualTake = isManualTake();
    switchTo(HbBreakState::INTERVAL);
    if (!manualTake)
        setTimerTimeout(HbBreakTimer::ACTIVITY, kRestoredPromptSeconds);
}

void MachineMicropause_::onStartPulse()
{
    resetCounters();
    switchTo(HbBreakState::INTERVAL);
}

void MachineMicropause_::onIntervalEnter()
{
    setPulseInterval(NormalPulseInterval);
    setManualTake(false);
    setTimer(HbBreakTimer::ACTIVITY, 0, interval(), false);
    setTimer(HbBreakTimer::IDLE, 0, duration(), false);
}

void MachineMicropause_::onIntervalPulse()
{
    if (isTimerExpired(HbBreakTimer::IDLE)) {
        // A pause of the break's length after some work, before any prompt.
        emitSignal(HbBreakSignal::TAKEN_NATURAL);
        switchTo(HbBreakState::START);
        return;
    }
    if (isTimerExpired(HbBreakTimer::ACTIVITY)) {
        const bool quiet = enforcement() <= HbBreakEnforcement::QUIET;
        if (alertsEnabled() && !isYielding() && !quiet) {
            switchTo(HbBreakState::WARNING);
            return;
        }
        // A break that may not be prompted counts as ignored after some more work. A due
        // break of a yielding machine waits here.
        if ((!alertsEnabled() || quiet)
            && timerTicksSeconds(HbBreakTimer::ACTIVITY) - timerTimeout(HbBreakTimer::ACTIVITY)
                   > kUnpromptedGraceSeconds) {
            ignore();
            setTimerTicks(HbBreakTimer::ACTIVITY, 0);
            setTimerTicks(HbBreakTimer::IDLE, 0);
        }
    }
    updateActivityTimers();
}

void MachineMicropause_::onWarningEnter()
{
    setPulseInterval(AlertPulseInterval);
    setTimer(HbBreakTimer::ACTIVITY, 0, secondsToTicks(warningTimeout()), false);
    // This IDLE timer completes the break: the pause is measured from the last input on,
    // through WARNING and TAKING.
    setTimer(HbBreakTimer::IDLE, 0, secondsToTicks(duration()), true);
    if (!isManualTake()) {
        setAlertsCount(alertsCount() + 1);
        setOverdue(true);
        emitSignal(HbBreakSignal::PROMPTED);
    }
}

void MachineMicropause_::onWarningPulse()
{
    if (isYielding()) {
        switchTo(HbBreakState::START);
        return;
    }
    // The idle threshold, read as seconds: the user has stopped.
    if (timerTicks(HbBreakTimer::IDLE) >= secondsToTicks(idleThreshold())) {
        switchTo(HbBreakState::TAKING);
        return;
    }
    if (isTimerExpired(HbBreakTimer::ACTIVITY)) {
        handleAlertTimeout();
        return;
    }
    updateActivityTimers();
}

void MachineMicropause_::onTakingPulse()
{
    if (isYielding()) {
        switchTo(HbBreakState::START);
        return;
    }
    if (isTimerExpired(HbBreakTimer::IDLE)) {
        emitSignal(HbBreakSignal::TAKEN);
        switchTo(HbBreakState::START);
        return;
    }
    if (isTimerExpired(HbBreakTimer::ACTIVITY)) {
        handleAlertTimeout();
        return;
    }
    updateActivityTimers();
}

void MachineMicropause_::onInsistingEnter()
{
    setTimerEnabled(HbBreakTimer::IDLE, true);
    setTimerEnabled(HbBreakTimer::ACTIVITY, false);
}

void MachineMicropause_::onInsistingPulse()
{
    if (isTimerExpired(HbBreakTimer::IDLE)) {
        emitSignal(HbBreakSignal::TAKEN);
        switchTo(HbBreakState::START);
        return;
    }
    if (!isYielding())
        updateActivityTimers();
    else
        switchTo(HbBreakState::START);
}

} // namespace state
