// SPDX-License-Identifier: MIT
#include "HbState/HbStateMachine.h"
#include "HbState/HbStateMachineType.h"
#include "HbState/detail/PulseBeat.h"
#include "HbState/detail/State.h"
#include "HbState/detail/Timer.h"

#include "core/HbLogger.h"

namespace {
const QString kCategory = QStringLiteral("state.Machine");
quint64 g_pulseOrder = 0;
}

HbStateMachine::HbStateMachine(int id, QObject *parent)
    : QObject(parent)
    , m_id(id)
    , m_pulseOrder(++g_pulseOrder)
{
    m_serializedProperties = {QStringLiteral("Id"), QStringLiteral("CurrentStateId"), QStringLiteral("Enabled"),
                              QStringLiteral("PulseInterval")};
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("%1 created.").arg(typeName()));
}

HbStateMachine::~HbStateMachine()
{
    detail::PulseBeat::leave(this);
}

QString HbStateMachine::typeName() const
{
    return HbStateMachineType::name(m_id);
}

void HbStateMachine::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        detail::PulseBeat::join(this, m_pulseInterval, m_pulseOrder);
    else
        detail::PulseBeat::leave(this);
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("%1 Status Change => %2.")
               .arg(typeName(), enabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled")));
}

void HbStateMachine::setPulseInterval(int msecs)
{
    // Stored data is outside input: a 0 ms pulse would spin, and ticks could not be converted.
    if (msecs <= 0) {
        HB_LOG(HbLogLevel::WARNING, kCategory,
               QStringLiteral("%1 pulse interval %2 refused => kept %3").arg(typeName()).arg(msecs).arg(m_pulseInterval));
        return;
    }
    if (msecs == m_pulseInterval)
        return;
    m_pulseInterval = msecs;
    if (m_enabled)
        detail::PulseBeat::join(this, m_pulseInterval, m_pulseOrder);
}

void HbStateMachine::renewPulseOrder()
{
    m_pulseOrder = ++g_pulseOrder;
    if (m_enabled)
        detail::PulseBeat::join(this, m_pulseInterval, m_pulseOrder);
}

int HbStateMachine::nextPulseIn() const
{
    return m_enabled ? detail::PulseBeat::remainingTime(this) : -1;
}

int HbStateMachine::pulseIntervalFor(int stateId) const
{
    Q_UNUSED(stateId)
    return m_pulseInterval;
}

void HbStateMachine::addState(int id, const Handler &enter, const Handler &pulse, const Handler &leave)
{
    auto *newState = new detail::State(id, this);
    if (enter)
        connect(newState, &detail::State::enter, this, enter);
    if (pulse)
        connect(newState, &detail::State::pulse, this, pulse);
    if (leave)
        connect(newState, &detail::State::leave, this, leave);
    if (detail::State *old = m_states.value(id))
        old->deleteLater();   // it may be the one whose handler is running
    m_states.insert(id, newState);
    if (m_states.size() == 1) {
        m_currentStateId = id;
        m_initialStateId = id;
    }
}

void HbStateMachine::addTransition(int from, int to)
{
    if (from != to)
        m_transitions[from].insert(to);
}

void HbStateMachine::addTimer(int id)
{
    if (!m_timers.contains(id))
        m_timers.insert(id, new detail::Timer(id, this));
}

void HbStateMachine::addCondition(const Predicate &predicate, const Handler &action)
{
    m_conditions.append({predicate, action});
}

void HbStateMachine::addSerializedProperties(const QStringList &names)
{
    m_serializedProperties.append(names);
}

int HbStateMachine::switchTo(int target)
{
    HB_TRACE(kCategory, QStringLiteral("HbStateMachine::switchTo ()"));
    if (!m_enabled)
        return m_currentStateId;
    detail::State *next = m_states.value(target);
    if (!next)
        return m_currentStateId;
    if (detail::State *current = m_states.value(m_currentStateId)) {
        if (target == m_currentStateId || !m_transitions.value(m_currentStateId).contains(target))
            return m_currentStateId;
        emit current->leave();
    }
    const int previous = m_currentStateId;
    m_previousStateId = previous;
    m_currentStateId = target;
    emit next->enter();
    onStateChanged(previous, target);
    emit stateChanged();
    return m_currentStateId;
}

int HbStateMachine::switchBack()
{
    HB_TRACE(kCategory, QStringLiteral("HbStateMachine::switchBack ()"));
    const int result = switchTo(m_previousStateId);
    m_previousStateId = 0;
    return result;
}

void HbStateMachine::onStateChanged(int previous, int current)
{
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("%1 state change => %2 to %3").arg(typeName()).arg(previous).arg(current));
}

detail::Timer *HbStateMachine::timer(int id) const
{
    return m_timers.value(id);
}

void HbStateMachine::resetTimer(int id)
{
    setTimerTicks(id, 0);
}

void HbStateMachine::setTimerTicks(int id, int ticks)
{
    if (detail::Timer *t = timer(id))
        t->setTicks(ticks);
}

void HbStateMachine::setTimerTimeout(int id, int timeout)
{
    if (detail::Timer *t = timer(id))
        t->setTimeout(timeout);
}

void HbStateMachine::setTimerEnabled(int id, bool enabled)
{
    if (detail::Timer *t = timer(id))
        t->setEnabled(enabled);
}

void HbStateMachine::setTimer(int id, int ticks, int timeout, bool enabled)
{
    if (detail::Timer *t = timer(id)) {
        t->setTicks(ticks);
        t->setTimeout(timeout);
        t->setEnabled(enabled);
    }
}

int HbStateMachine::timerTicks(int id) const
{
    const detail::Timer *t = timer(id);
    return t ? t->ticks() : 0;
}

int HbStateMachine::timerTimeout(int id) const
{
    const detail::Timer *t = timer(id);
    return t ? t->timeout() : 0;
}

bool HbStateMachine::isTimerEnabled(int id) const
{
    const detail::Timer *t = timer(id);
    return t && t->isEnabled();
}

int HbStateMachine::timerRemaining(int id) const
{
    const detail::Timer *t = timer(id);
    return t ? t->remaining() : 0;
}

bool HbStateMachine::isTimerExpired(int id) const
{
    const detail::Timer *t = timer(id);
    return t && t->isExpired();
}

int HbStateMachine::timerTicksSeconds(int id) const
{
    return ticksToSeconds(timerTicks(id));
}

int HbStateMachine::timerRemainingSeconds(int id) const
{
    return ticksToSeconds(timerRemaining(id));
}

int HbStateMachine::secondsToTicks(int seconds) const
{
    const int perSecond = 1000 / m_pulseInterval;
    if (perSecond > 0)
        return seconds * perSecond;
    // Slower than one pulse a second: scale instead of multiplying by 0.
    return int(qint64(seconds) * 1000 / m_pulseInterval);
}

int HbStateMachine::ticksToSeconds(int ticks) const
{
    const int perSecond = 1000 / m_pulseInterval;
    if (perSecond > 0)
        return ticks / perSecond;
    return int(qint64(ticks) * m_pulseInterval / 1000);
}

void HbStateMachine::setIdleThreshold(int pulses)
{
    m_idleCounter = 0;
    m_idleThreshold = qMax(0, pulses);
}

bool HbStateMachine::idleThresholdReached()
{
    if (m_idleCounter < m_idleThreshold - 1) {
        ++m_idleCounter;
        return false;
    }
    m_idleCounter = 0;
    return true;
}

void HbStateMachine::emitSignal(int id)
{
    HB_TRACE(kCategory, QStringLiteral("HbStateMachine::emitSignal ()"));
    emit signal(id);
}

QMetaObject::Connection HbStateMachine::connectSignal(const HbStateMachine *machine, const QObject *receiver,
                                                      const char *slot)
{
    if (!machine || !receiver || !slot)
        return {};
    return connect(machine, SIGNAL(signal(int)), receiver, slot);
}

QMetaObject::Connection HbStateMachine::connectStateChanged(const HbStateMachine *machine, const QObject *receiver,
                                                            const char *slot)
{
    if (!machine || !receiver || !slot)
        return {};
    return connect(machine, SIGNAL(stateChanged()), receiver, slot);
}

QMetaObject::Connection HbStateMachine::connectUpdated(const HbStateMachine *machine, const QObject *receiver,
                                                       const char *slot)
{
    if (!machine || !receiver || !slot)
        return {};
    return connect(machine, SIGNAL(updated()), receiver, slot);
}

void HbStateMachine::onActivity(const HbRecorderEventDevicePtr &event)
{
    Q_UNUSED(event)
    m_activity = true;
    m_idleCounter = 0;
}

void HbStateMachine::onPulse()
{
    if (m_enabled) {
        // A copy: an action may add conditions; a later predicate sees what earlier actions did.
        const auto conditions = m_conditions;
        for (const auto &condition : conditions) {
            if (condition.first && condition.second && condition.first())
                condition.second();
        }
        for (detail::Timer *t : std::as_const(m_timers))
            t->tick();
        if (detail::State *current = m_states.value(m_currentStateId))
            emit current->pulse();
        emit updated();
    }
    m_activity = false;
}
