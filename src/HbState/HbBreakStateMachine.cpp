// SPDX-License-Identifier: MIT
#include "HbState/HbBreakStateMachine.h"
#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"

#include "data/presets/HbBreakEnforcement.h"

HbBreakStateMachine::HbBreakStateMachine(int id, QObject *parent)
    : HbStateMachine(id, parent)
    , m_enforcement(HbBreakEnforcement::LOW)
{
    addSerializedProperties({QStringLiteral("Overdue"), QStringLiteral("Postponing"), QStringLiteral("MustInsist"),
                             QStringLiteral("AlertsCount"), QStringLiteral("IgnoresCount"),
                             QStringLiteral("AlertsEnabled"), QStringLiteral("ManualTake")});
}

bool HbBreakStateMachine::isAlerting() const
{
    const int state = currentStateId();
    return state == HbBreakState::WARNING || state == HbBreakState::TAKING || state == HbBreakState::INSISTING;
}

void HbBreakStateMachine::setAlertsEnabled(bool enabled)
{
    const bool wasEnabled = m_alertsEnabled;
    m_alertsEnabled = enabled;
    if (wasEnabled && !enabled && isAlerting()) {
        if (canPostpone())
            postpone();
        else
            ignore();
    }
}

void HbBreakStateMachine::setYielding(bool yielding)
{
    if (yielding == m_yielding)
        return;
    m_yielding = yielding;
    emit yieldChanged();
}

bool HbBreakStateMachine::canTake() const
{
    return currentStateId() == HbBreakState::INTERVAL && !m_yielding;
}

void HbBreakStateMachine::take()
{
    if (!canTake())
        return;
    m_manualTake = true;
    switchTo(HbBreakState::WARNING);
}

bool HbBreakStateMachine::canPostpone() const
{
    return !m_manualTake && m_alertsCount < m_numberOfAlerts && isAlerting();
}

void HbBreakStateMachine::postpone()
{
    if (!canPostpone())
        return;
    if (!m_manualTake)
        emitSignal(HbBreakSignal::POSTPONED);
    setTimer(HbBreakTimer::ACTIVITY, 0, m_durationPostpone, false);
    switchTo(HbBreakState::INTERVAL);
    // After the switch: the INTERVAL enter handler still sees the cycle's own value.
    m_postponing = true;
}

bool HbBreakStateMachine::canIgnore() const
{
    if (m_manualTake || !m_alertsEnabled)
        return true;
    const int state = currentStateId();
    if (state != HbBreakState::INTERVAL && !isAlerting())
        return false;
    // Ignores are counted and limited only from MEDIUM on.
    const bool allowanceUsed = m_enforcement >= HbBreakEnforcement::MEDIUM && m_ignoresCount >= m_numberOfIgnores;
    return !allowanceUsed;
}

void HbBreakStateMachine::ignore()
{
    if (!canIgnore())
        return;
    if (!m_manualTake) {
        m_alertsCount = 0;
        if (m_enforcement > HbBreakEnforcement::MEDIUM_LOW)
            ++m_ignoresCount;
        emitSignal(HbBreakSignal::IGNORED);
    }
    setTimer(HbBreakTimer::ACTIVITY, 0, m_interval, false);
    switchTo(HbBreakState::INTERVAL);
}

bool HbBreakStateMachine::mustInsist() const
{
    const int state = currentStateId();
    return !m_manualTake && (state == HbBreakState::WARNING || state == HbBreakState::TAKING)
        && m_enforcement >= HbBreakEnforcement::MEDIUM_LOW;
}

int HbBreakStateMachine::pulseIntervalFor(int stateId) const
{
    return stateId == HbBreakState::INTERVAL ? NormalPulseInterval : AlertPulseInterval;
}

void HbBreakStateMachine::restart()
{
    switchTo(HbBreakState::START);
    setYielding(false);
}

void HbBreakStateMachine::resetCounters()
{
    m_alertsCount = 0;
    m_ignoresCount = 0;
    m_overdue = false;
    m_manualTake = false;
    m_postponing = false;
}

void HbBreakStateMachine::handleAlertTimeout()
{
    if (m_manualTake)
        ignore();
    else if (mustInsist())
        switchTo(HbBreakState::INSISTING);
    else if (canPostpone())
        postpone();
    else if (canIgnore())
        ignore();
    else
        switchTo(HbBreakState::START);   // a new cycle, without any signal
}

void HbBreakStateMachine::updateActivityTimers()
{
    if (hasActivity()) {
        setTimerEnabled(HbBreakTimer::ACTIVITY, true);
        setTimerTicks(HbBreakTimer::IDLE, 0);
        setTimerEnabled(HbBreakTimer::IDLE, false);
        return;
    }
    // The pause starts counting with the first pulse without input.
    if (isTimerEnabled(HbBreakTimer::ACTIVITY))
        setTimerEnabled(HbBreakTimer::IDLE, true);
    if (idleThresholdReached())
        setTimerEnabled(HbBreakTimer::ACTIVITY, false);
}
