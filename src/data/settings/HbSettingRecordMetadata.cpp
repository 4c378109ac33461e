// SPDX-License-Identifier: MIT
#include "data/settings/HbSettingRecordMetadata.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {
// fromJson() and toJson() share these keys, so a change alters both what is read from existing
// rows and what is written. JSON keys are case-sensitive: "min" would count as absent.
const QString kLocked = QStringLiteral("Locked");
const QString kValue = QStringLiteral("Value");
const QString kFlags = QStringLiteral("Flags");
const QString kOptions = QStringLiteral("Options");
const QString kMin = QStringLiteral("Min");
const QString kMax = QStringLiteral("Max");

// Non-whole numbers (and anything but a number) count as 0.
QVariantList integerList(const QJsonValue &value)
{
    QVariantList list;
    // Anything but an array gives an empty list. "Flags": 3 therefore counts as present but empty,
    // and applySettingRules() then restricts nothing.
    const QJsonArray array = value.toArray();
    list.reserve(array.size());
    for (const QJsonValue &element : array)
        list.append(element.toInt(0));
    return list;
}

// Keeps the JSON type, so that true becomes a bool and 15 an int. A number that is not whole or
// does not fit an int becomes 0, which is a value like any other and is forced on the setting.
QVariant organisationValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toInt(0);
    case QJsonValue::String:
        return value.toString();
    default:
        return QVariant(); // null, array, object: forces nothing
    }
}

QJsonArray toArray(const QVariantList &list)
{
    QJsonArray array;
    for (const QVariant &entry : list)
        array.append(QJsonValue::fromVariant(entry));
    return array;
}
} // namespace

void HbSettingRecordMetadata::fromJson(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const QJsonObject object = document.object(); // empty for non-JSON and for non-objects

    const QJsonValue locked = object.value(kLocked);
    // Presence means that the key exists, whatever its value: "Min": null is present with the
    // number 0. The same test serves all six fields.
    m_hasLocked = !locked.isUndefined();
    // Only a JSON true locks; "Locked": 1 is present but reads as false.
    m_locked = locked.toBool(false);

    const QJsonValue value = object.value(kValue);
    m_hasValue = !value.isUndefined();
    // A JSON null leaves the field present with a null variant, which applySettingRules() passes
    // over.
    m_value = m_hasValue ? organisationValue(value) : QVariant();

    const QJsonValue options = object.value(kOptions);
    m_hasOptions = !options.isUndefined();
    m_options = integerList(options);

    const QJsonValue flags = object.value(kFlags);
    m_hasFlags = !flags.isUndefined();
    m_flags = integerList(flags);

    const QJsonValue min = object.value(kMin);
    m_hasMin = !min.isUndefined();
    m_min = min.toInt(0);

    const QJsonValue max = object.value(kMax);
    m_hasMax = !max.isUndefined();
    m_max = max.toInt(0);
}

// Writes from the fields and not from the text once read, so keys that fromJson() does not know
// are lost in a round trip.
QByteArray HbSettingRecordMetadata::toJson() const
{
    QJsonObject object;
    if (m_hasLocked)
        object.insert(kLocked, m_locked);
    if (m_hasValue)
        object.insert(kValue, QJsonValue::fromVariant(m_value));
    if (m_hasOptions)
        object.insert(kOptions, toArray(m_options));
    if (m_hasFlags)
        object.insert(kFlags, toArray(m_flags));
    if (m_hasMin)
        object.insert(kMin, m_min);
    if (m_hasMax)
        object.insert(kMax, m_max);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// The presence flag must go with the number: without it toJson() would drop the bound and the
// range rule would ignore it. This also makes 0 a real bound.
void HbSettingRecordMetadata::setMin(int min)
{
    m_min = min;
    m_hasMin = true;
}

void HbSettingRecordMetadata::setMax(int max)
{
    m_max = max;
    m_hasMax = true;
}

void HbSettingRecordMetadata::setValue(const QVariant &value)
{
    m_value = value;
    m_hasValue = true;
}

// Compares presence as well as content, so an absent Min differs from a Min of 0. The lists must
// match in order too: [1, 2] is not equal to [2, 1].
bool operator==(const HbSettingRecordMetadata &a, const HbSettingRecordMetadata &b)
{
    return a.m_hasLocked == b.m_hasLocked && a.m_locked == b.m_locked && a.m_hasValue == b.m_hasValue
           && a.m_value == b.m_value && a.m_hasFlags == b.m_hasFlags && a.m_flags == b.m_flags
           && a.m_hasOptions == b.m_hasOptions && a.m_options == b.m_options && a.m_hasMin == b.m_hasMin
           && a.m_min == b.m_min && a.m_hasMax == b.m_hasMax && a.m_max == b.m_max;
}
