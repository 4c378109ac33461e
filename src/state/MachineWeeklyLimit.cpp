// SPDX-License-Identifier: MIT
#include "state/MachineWeeklyLimit.h"

#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "HbState/HbStateMachineType.h"
#include "core/HbClock.h"
#include "data/presets/HbBreakEnforcement.h"

namespace state {

namespace {
constexpr int kWeekDays = 7;
// Use before the end of the allowance at which the prewarning comes.
constexpr int kPrewarningBefore = 3600;
// Use between warnings once the allowance is used up.
constexpr int kRepeatSeconds = 1800;
// Use after a restore before an interrupted prompt comes back.
constexpr int kRestoredPromptSeconds = 15;
}

MachineWeeklyLimit_ *MachineWeeklyLimit_::instance()
{
    static MachineWeeklyLimit_ *machine = new MachineWeeklyLimit_;
    return machine;
}

MachineWeeklyLimit_::MachineWeeklyLimit_(QObject *parent)
    : HbLimitStateMachine(HbStateMachineType::WEEKLYLIMIT, parent)
{
}

void MachineWeeklyLimit_::initialize()
{
    addState(HbBreakState::START, {}, [this] { onStartPulse(); }, {});
    addState(HbBreakState::INTERVAL, [this] { onIntervalEnter(); }, [this] { onIntervalPulse(); }, {});
    addState(HbBreakState::PREWARNING, [this] { onPrewarningEnter(); }, [this] { onPrewarningPulse(); }, {});
    addState(HbBreakState::WARNING, [this] { onWarningEnter(); }, [this] { onWarningPulse(); }, {});
    addState(HbBreakState::INSISTING, {}, [this] { onInsistingPulse(); }, {});

    addTransition(HbBreakState::START, HbBreakState::INTERVAL);
    for (const int to : {HbBreakState::START, HbBreakState::PREWARNING, HbBreakState::WARNING})
        addTransition(HbBreakState::INTERVAL, to);
    for (const int to : {HbBreakState::START, HbBreakState::INTERVAL, HbBreakState::WARNING})
        addTransition(HbBreakState::PREWARNING, to);
    for (const int to : {HbBreakState::START, HbBreakState::INTERVAL, HbBreakState::INSISTING})
        addTransition(HbBreakState::WARNING, to);
    for (const int to : {HbBreakState::START, HbBreakState::INTERVAL})
        addTransition(HbBreakState::INSISTING, to);

    addTimer(HbBreakTimer::ACTIVITY);
    addTimer(HbBreakTimer::IDLE);   // reset, never counted
    addTimer(HbBreakTimer::USAGE);

    setPeriodLength(24 * kWeekDays, kWeekDays);
    setIdleThreshold(2);
    setInterval(10800);
    setDuration(30);
    setWarningTimeout(30);
    setAlertsEnabled(true);
    setNumberOfIgnores(1);
    setPulseInterval(1000);
    // Enforcement stays LOW until the settings are applied.
}

void MachineWeeklyLimit_::scheduleWarnings()
{
    if (currentStateId() != HbBreakState::INTERVAL)
        return;
    setTimerTimeout(HbBreakTimer::USAGE, interval());
    planPrompt();
}

void MachineWeeklyLimit_::planPrompt()
{
    if (isTimerExpired(HbBreakTimer::USAGE)) {
        // Ticks kept: the use counted during the last warning shortens the wait.
        setTimerEnabled(HbBreakTimer::ACTIVITY, false);
        setTimerTimeout(HbBreakTimer::ACTIVITY, kRepeatSeconds);
        return;
    }
    // Before the end the prompt timer runs with USAGE, towards the prewarning and, once
    // that point is passed, towards the end itself, where the prompt is the warning. (A
    // prompt timer left without a point reads as expired and would prompt every pulse.)
    const int used = timerTicks(HbBreakTimer::USAGE);
    const int allowance = timerTimeout(HbBreakTimer::USAGE);
    const int prewarning = allowance - kPrewarningBefore;
    setTimer(HbBreakTimer::ACTIVITY, used, used < prewarning ? prewarning : allowance,
             isTimerEnabled(HbBreakTimer::USAGE));
}

void MachineWeeklyLimit_::reportExceeded()
{
    if (ignoresCount() != 0)
        return;
    emitSignal(HbBreakSignal::IGNORED);
    setIgnoresCount(ignoresCount() + 1);
}

void MachineWeeklyLimit_::afterDeserialize(const QDateTime &savedAt)
{
    HbLimitStateMachine::afterDeserialize(savedAt);
    // A restored state this machine does not have was restarted before this hook.
    if (needsReset()) {
        restart();
        return;
    }
    const int state = currentStateId();
    if (state != HbBreakState::PREWARNING && state != HbBreakState::WARNING && state != HbBreakState::INSISTING)
        return;   // the restored timers go on
    switchTo(HbBreakState::INTERVAL);
    const int used = timerTicks(HbBreakTimer::USAGE);
    setTimer(HbBreakTimer::ACTIVITY, used, used + kRestoredPromptSeconds, false);
}

void MachineWeeklyLimit_::onStartPulse()
{
    resetCounters();
    setResetDate(HbClock::currentDate().addDays(kWeekDays));
    setTimer(HbBreakTimer::USAGE, 0, interval(), false);
    switchTo(HbBreakState::INTERVAL);
}

void MachineWeeklyLimit_::onIntervalEnter()
{
    setTimerEnabled(HbBreakTimer::USAGE, false);
    setTimerEnabled(HbBreakTimer::IDLE, false);
    planPrompt();
}

void MachineWeeklyLimit_::onIntervalPulse()
{
    if (needsReset()) {
        restart();
        return;
    }
    const bool exceeded = isTimerExpired(HbBreakTimer::USAGE);
    setOverdue(exceeded);
    if (isTimerExpired(HbBreakTimer::ACTIVITY) && alertsEnabled() && enforcement() > HbBreakEnforcement::QUIET) {
        // Within the idle threshold of the end the prompt is the warning.
        if (timerRemaining(HbBreakTimer::USAGE) < idleThreshold()) {
            if (alertsCount() < numberOfAlerts()) {
                switchTo(HbBreakState::WARNING);
                return;
            }
        } else {
            switchTo(HbBreakState::PREWARNING);
            return;
        }
    }
    if (exceeded)
        reportExceeded();
    updateUsageTimers();
}

void MachineWeeklyLimit_::onPrewarningEnter()
{
    // It stays for Duration seconds of use.
    setTimer(HbBreakTimer::ACTIVITY, 0, duration(), false);
}

void MachineWeeklyLimit_::onPrewarningPulse()
{
    if (isTimerExpired(HbBreakTimer::ACTIVITY)) {
        switchTo(HbBreakState::INTERVAL);
        return;
    }
    if (isTimerExpired(HbBreakTimer::USAGE)) {
        switchTo(HbBreakState::WARNING);
        return;
    }
    updateUsageTimers();
}

void MachineWeeklyLimit_::onWarningEnter()
{
    setTimer(HbBreakTimer::ACTIVITY, 0, duration(), false);
    setTimer(HbBreakTimer::IDLE, 0, duration(), false);
    setTimerEnabled(HbBreakTimer::USAGE, false);
    setOverdue(true);
    reportExceeded();
    setAlertsCount(alertsCount() + 1);
}

void MachineWeeklyLimit_::onWarningPulse()
{
    if (isTimerExpired(HbBreakTimer::ACTIVITY)) {
        switchTo(HbBreakState::INTERVAL);
        return;
    }
    updateUsageTimers();
}

void MachineWeeklyLimit_::onInsistingPulse()
{
    if (isTimerExpired(HbBreakTimer::ACTIVITY)) {
        switchTo(HbBreakState::INTERVAL);
        return;
    }
    updateUsageTimers();
}

} // namespace state
