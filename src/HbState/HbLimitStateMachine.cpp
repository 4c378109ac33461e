// SPDX-License-Identifier: MIT
#include "HbState/HbLimitStateMachine.h"
#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"

#include "core/HbClock.h"
#include "data/presets/HbBreakEnforcement.h"

#include <QtGlobal>

namespace {
constexpr int kSecondsPerHour = 3600;
}

HbLimitStateMachine::HbLimitStateMachine(int id, QObject *parent)
    : HbStateMachine(id, parent)
    , m_enforcement(HbBreakEnforcement::LOW)
{
    // The last two name no property: they are always saved as null.
    addSerializedProperties({QStringLiteral("Overdue"), QStringLiteral("AlertsCount"), QStringLiteral("IgnoresCount"),
                             QStringLiteral("AlertsEnabled"), QStringLiteral("ResetDate"),
                             QStringLiteral("PreAlertsCount"), QStringLiteral("NumberOfPreAlerts")});
}

int HbLimitStateMachine::allowanceInForce() const
{
    const int timeout = timerTimeout(HbBreakTimer::USAGE);
    return timeout > 0 ? ticksToSeconds(timeout) : m_interval;
}

bool HbLimitStateMachine::canPostpone() const
{
    switch (currentStateId()) {
    case HbBreakState::INSISTING:
        return true;
    case HbBreakState::WARNING:
        // The last warning before the end stays from MEDIUM_LOW on.
        return !(m_lastWarning && m_enforcement >= HbBreakEnforcement::MEDIUM_LOW);
    default:
        return false;
    }
}

void HbLimitStateMachine::postpone()
{
    if (!canPostpone())
        return;
    ++m_ignoresCount;
    emitSignal(HbBreakSignal::IGNORED);
    switchTo(HbBreakState::INTERVAL);
}

void HbLimitStateMachine::applyEnforcement()
{
    switch (m_enforcement) {
    case HbBreakEnforcement::QUIET:
        m_numberOfAlerts = 0;
        m_numberOfIgnores = 0;
        break;
    case HbBreakEnforcement::LOW:
        m_numberOfAlerts = 3;
        m_numberOfIgnores = 3;
        break;
    case HbBreakEnforcement::MEDIUM_LOW:
        m_numberOfAlerts = 10;
        m_numberOfIgnores = 10;
        break;
    default:
        // MEDIUM and above keep the ignore allowance they had.
        m_numberOfAlerts = 10;
        break;
    }
}

bool HbLimitStateMachine::mustInsist() const
{
    return m_enforcement >= HbBreakEnforcement::MEDIUM_LOW;
}

void HbLimitStateMachine::restart()
{
    switchTo(HbBreakState::START);
}

void HbLimitStateMachine::resetCounters()
{
    m_alertsCount = 0;
    m_ignoresCount = 0;
    m_overdue = false;
}

bool HbLimitStateMachine::needsReset() const
{
    const QDate today = HbClock::currentDate();
    if (!m_resetDate.isValid() || today >= m_resetDate)
        return true;
    if (timerTicksSeconds(HbBreakTimer::ACTIVITY) / kSecondsPerHour > m_maximumHours)
        return true;
    if (timerTicksSeconds(HbBreakTimer::USAGE) / kSecondsPerHour > m_maximumHours)
        return true;
    // The clock was moved back.
    return qAbs(today.daysTo(m_resetDate)) > m_maximumDays;
}

void HbLimitStateMachine::updateUsageTimers()
{
    if (hasActivity()) {
        setTimerEnabled(HbBreakTimer::ACTIVITY, true);
        setTimerEnabled(HbBreakTimer::USAGE, true);
    } else if (idleThresholdReached()) {
        setTimerEnabled(HbBreakTimer::ACTIVITY, false);
        setTimerEnabled(HbBreakTimer::USAGE, false);
    }
}

void HbLimitStateMachine::setPeriodLength(int maximumHours, int maximumDays)
{
    m_maximumHours = maximumHours;
    m_maximumDays = maximumDays;
}
