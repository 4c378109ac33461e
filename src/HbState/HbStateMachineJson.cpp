// SPDX-License-Identifier: MIT
// Saving a machine as one JSON object and applying such an object back.
#include "HbState/HbStateMachine.h"
#include "HbState/HbAppliedSettings.h"
#include "HbState/detail/PropertyJson.h"
#include "HbState/detail/Timer.h"

#include "core/HbClock.h"
#include "core/HbLogger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kCategory = QStringLiteral("state.Machine");
const QString kTimestamp = QStringLiteral("Timestamp");
const QString kTimers = QStringLiteral("Timers");
const QString kId = QStringLiteral("Id");
const QString kEnabled = QStringLiteral("Enabled");
const QString kTicks = QStringLiteral("Ticks");
const QString kTimeout = QStringLiteral("Timeout");
const QString kPulseInterval = QStringLiteral("PulseInterval");
const QString kAppliedSettings = QStringLiteral("AppliedSettings");
// No machine plans its timers from more settings than this.
constexpr qsizetype kMaxAppliedSettings = 8;
// Restored counts stay far from the int limits, so that adding time away cannot overflow.
constexpr int kMaxRestoredTicks = 1 << 30;

int restoredCount(const QJsonValue &value)
{
    return qBound(0, detail::jsonToInt(value), kMaxRestoredTicks);
}

// Anything but a short array of whole numbers is unknown (empty).
QList<int> restoredAppliedSettings(const QJsonValue &value)
{
    const QJsonArray array = value.toArray();
    if (array.isEmpty() || array.size() > kMaxAppliedSettings)
        return {};
    QList<int> values;
    for (const QJsonValue &element : array) {
        const double number = element.toDouble(-1);
        if (!element.isDouble() || number != double(detail::jsonToInt(element)))
            return {};
        values.append(detail::jsonToInt(element));
    }
    return values;
}
}

QByteArray HbStateMachine::serialize() const
{
    HB_TRACE(kCategory, QStringLiteral("HbStateMachine::serialize ()"));
    QJsonObject object;
    object.insert(kTimestamp, detail::dateTimeToText(HbClock::currentDateTime()));
    for (const QString &name : m_serializedProperties)
        object.insert(name, detail::propertyToJson(this, name));
    QJsonArray timers;
    for (const detail::Timer *t : m_timers) {
        timers.append(QJsonObject{{kId, t->id()},
                                  {kEnabled, t->isEnabled()},
                                  {kTicks, t->ticks()},
                                  {kTimeout, t->timeout()}});
    }
    object.insert(kTimers, timers);
    const QList<int> appliedSettings = HbAppliedSettings::of(this);
    if (!appliedSettings.isEmpty()) {
        QJsonArray applied;
        for (const int value : appliedSettings)
            applied.append(value);
        object.insert(kAppliedSettings, applied);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

void HbStateMachine::deserialize(const QByteArray &data)
{
    HB_TRACE(kCategory, QStringLiteral("HbStateMachine::deserialize ()"));
    if (!m_restoreEnabled)
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (!document.isObject()) {
        // Applying an empty object would reset and stop the machine: keep what it has.
        HB_LOG(HbLogLevel::WARNING, kCategory,
               QStringLiteral("%1 stored data is damaged => ignored (%2)")
                   .arg(typeName(), error.error == QJsonParseError::NoError ? QStringLiteral("not an object")
                                                                            : error.errorString()));
        return;
    }
    const QJsonObject object = document.object();
    const QDateTime savedAt = detail::dateTimeFromText(object.value(kTimestamp).toString());

    for (const QString &name : std::as_const(m_serializedProperties)) {
        // The type id is what the machine is, and the pulse follows from the state: stored
        // data changes neither.
        if (name == kId || name == kPulseInterval)
            continue;
        detail::propertyFromJson(this, name, object.value(name));
    }

    const QJsonArray timers = object.value(kTimers).toArray();
    for (const QJsonValue &element : timers) {
        const QJsonObject stored = element.toObject();
        const QJsonValue id = stored.value(kId);
        detail::Timer *t = id.isDouble() ? timer(detail::jsonToInt(id)) : nullptr;
        if (!t)
            continue;
        t->setEnabled(stored.value(kEnabled).toBool(false));
        t->setTicks(restoredCount(stored.value(kTicks)));
        t->setTimeout(restoredCount(stored.value(kTimeout)));
    }
    // The record belongs to the timers just restored, whatever was applied in this run.
    HbAppliedSettings::set(this, restoredAppliedSettings(object.value(kAppliedSettings)));

    // A state this machine does not have would leave it without any pulse handler for good.
    if (!m_states.isEmpty() && !m_states.contains(m_currentStateId)) {
        HB_LOG(HbLogLevel::WARNING, kCategory,
               QStringLiteral("%1 restored state %2 is unknown => restart").arg(typeName()).arg(m_currentStateId));
        restart();
        // A disabled machine refuses the switch: start it from its first state, as built.
        if (!m_states.contains(m_currentStateId))
            m_currentStateId = m_initialStateId;
    }
    setPulseInterval(pulseIntervalFor(m_currentStateId));

    afterDeserialize(savedAt);
}

void HbStateMachine::afterDeserialize(const QDateTime &savedAt)
{
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("%1 deserialized => %2").arg(typeName(), savedAt.toString(Qt::ISODate)));
}
