// SPDX-License-Identifier: MIT
#include "state/MachineDailyLimit.h"

#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "HbState/HbStateMachineType.h"
#include "core/HbClock.h"
#include "data/presets/HbBreakEnforcement.h"

namespace state {

namespace {
// Warning points, in seconds of use before the allowance is used up.
constexpr int kFirstWarning = 1800;
constexpr int kSecondWarning = 600;
constexpr int kLastWarning = 60;
// From this allowance on, warnings after the end come half as often.
constexpr int kLongAllowance = 21600;
constexpr int kShortRepeat = 1800;
constexpr int kLongRepeat = 3600;
// Use after a restore before an interrupted or imminent warning comes back.
constexpr int kRestoredWarningSeconds = 15;
}

MachineDailyLimit_ *MachineDailyLimit_::instance()
{
    static MachineDailyLimit_ *machine = new MachineDailyLimit_;
    return machine;
}

MachineDailyLimit_::MachineDailyLimit_(QObject *parent)
    : HbLimitStateMachine(HbStateMachineType::DAILYLIMIT, parent)
{
    addSerializedProperties({QStringLiteral("LastWarningUse")});
}

void MachineDailyLimit_::initialize()
{
    addState(HbBreakState::START, {}, [this] { onStartPulse(); }, {});
    addState(HbBreakState::INTERVAL, [this] { onIntervalEnter(); }, [this] { onIntervalPulse(); }, {});
    addState(HbBreakState::WARNING, [this] { onWarningEnter(); }, [this] { onWarningPulse(); }, {});
    addState(HbBreakState::INSISTING, [this] { onInsistingEnter(); }, [this] { onInsistingPulse(); }, {});

    addTransition(HbBreakState::START, HbBreakState::INTERVAL);
    for (const int to : {HbBreakState::START, HbBreakState::WARNING, HbBreakState::INSISTING})
        addTransition(HbBreakState::INTERVAL, to);
    for (const int to : {HbBreakState::START, HbBreakState::INTERVAL, HbBreakState::INSISTING})
        addTransition(HbBreakState::WARNING, to);
    for (const int to : {HbBreakState::START, HbBreakState::INTERVAL})
        addTransition(HbBreakState::INSISTING, to);

    addTimer(HbBreakTimer::ACTIVITY);
    addTimer(HbBreakTimer::WARNING);
    addTimer(HbBreakTimer::USAGE);

    setPeriodLength(24, 1);
    setIdleThreshold(30);
    setInterval(10800);
    setDuration(30);
    setWarningTimeout(30);
    setAlertsEnabled(true);
    setNumberOfAlerts(3);
    setNumberOfIgnores(3);
    setPulseInterval(1000);
    // Applied at the first START, or when the settings are.
    setEnforcement(HbBreakEnforcement::HIGH);
}

void MachineDailyLimit_::scheduleWarnings()
{
    const int allowance = interval();
    switch (currentStateId()) {
    case HbBreakState::START:
        setTimer(HbBreakTimer::USAGE, 0, allowance, false);
        setTimer(HbBreakTimer::ACTIVITY, 0, allowance - kFirstWarning, false);
        setTimer(HbBreakTimer::WARNING, 0, warningTimeout(), false);
        break;
    case HbBreakState::INTERVAL: {
        const int used = timerTicks(HbBreakTimer::USAGE);
        const bool secondWindow = allowance - kFirstWarning <= used && used < allowance - kSecondWarning;
        const bool last = allowance - kSecondWarning <= used && used < allowance - kLastWarning && !isOverdue();
        setTimerEnabled(HbBreakTimer::WARNING, false);
        m_repeatInterval = allowance < kLongAllowance ? kShortRepeat : kLongRepeat;
        setLastWarning(last);
        int next = m_lastWarningUse + m_repeatInterval;
        if (last)
            next = allowance - kLastWarning;
        else if (secondWindow)
            next = allowance - kSecondWarning;
        else if (used < allowance - kFirstWarning)
            next = allowance - kFirstWarning;
        // ACTIVITY counts with USAGE from one tick ahead. The end of the allowance is left
        // to the USAGE timeout, which only START sets: a new Interval moves the warnings
        // at once and the end from the next day.
        setTimer(HbBreakTimer::ACTIVITY, used + 1, next, false);
        break;
    }
    case HbBreakState::WARNING: {
        // The last warning before the end stays until the end or a postpone.
        const bool last = timerRemaining(HbBreakTimer::USAGE) < kSecondWarning && !isOverdue();
        setLastWarning(last);
        setTimer(HbBreakTimer::WARNING, 0, warningTimeout(), !last);
        break;
    }
    case HbBreakState::INSISTING:
        setTimer(HbBreakTimer::WARNING, 0, warningTimeout(), false);
        setTimer(HbBreakTimer::ACTIVITY, 0, 2 * warningTimeout(), true);
        break;
    default:
        break;
    }
}

void MachineDailyLimit_::afterDeserialize(const QDateTime &savedAt)
{
    HbLimitStateMachine::afterDeserialize(savedAt);
    setAlertsEnabled(true);
    // A restored state this machine does not have was restarted before this hook.
    if (needsReset()) {
        restart();
        return;
    }
    const int state = currentStateId();
    const bool prompting = state == HbBreakState::WARNING || state == HbBreakState::INSISTING;
    if (!prompting && timerRemaining(HbBreakTimer::ACTIVITY) >= kRestoredWarningSeconds)
        return;   // the restored timers go on
    switchTo(HbBreakState::INTERVAL);
    const int used = timerTicks(HbBreakTimer::USAGE);
    setTimer(HbBreakTimer::ACTIVITY, used, used + kRestoredWarningSeconds, false);
}

bool MachineDailyLimit_::checkLimit()
{
    if (needsReset()) {
        restart();   // START begins the new day
        return false;
    }
    const int state = currentStateId();
    if (isTimerExpired(HbBreakTimer::USAGE) && !isOverdue()) {
        setOverdue(true);
        switchTo(HbBreakState::INSISTING);
        m_lastWarningUse = timerTicks(HbBreakTimer::USAGE);
    }
    updateUsageTimers();
    return currentStateId() == state;
}

void MachineDailyLimit_::onStartPulse()
{
    resetCounters();
    setResetDate(HbClock::currentDate().addDays(1));
    applyEnforcement();
    scheduleWarnings();
    switchTo(HbBreakState::INTERVAL);
}

void MachineDailyLimit_::onIntervalEnter()
{
    scheduleWarnings();
}

void MachineDailyLimit_::onIntervalPulse()
{
    if (!checkLimit())
        return;
    if (isTimerExpired(HbBreakTimer::ACTIVITY))
        switchTo(HbBreakState::WARNING);
}

void MachineDailyLimit_::onWarningEnter()
{
    scheduleWarnings();
    emitSignal(HbBreakSignal::PROMPTED);
    setAlertsCount(alertsCount() + 1);
    m_lastWarningUse = timerTicks(HbBreakTimer::USAGE);
}

void MachineDailyLimit_::onWarningPulse()
{
    if (!checkLimit())
        return;
    if (!isTimerExpired(HbBreakTimer::WARNING))
        return;
    if (isOverdue())
        switchTo(HbBreakState::INSISTING);
    else
        postpone();   // reported as IGNORED
}

void MachineDailyLimit_::onInsistingEnter()
{
    scheduleWarnings();
    emitSignal(HbBreakSignal::PROMPTED);
}

void MachineDailyLimit_::onInsistingPulse()
{
    if (!checkLimit())
        return;
    if (isTimerExpired(HbBreakTimer::ACTIVITY))
        switchTo(HbBreakState::INTERVAL);
}

} // namespace state
