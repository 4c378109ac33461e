// SPDX-License-Identifier: MIT
#include "data/presets/HbSettingsStatus.h"

#include "core/HbClock.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {
// Keeps a timestamp, a hash and a reason for each of four settings sections and converts them to
// and from JSON. fromJson() goes through a table that ties each section key to its three fields
// and hands them to readSection(); toJson() does the reverse through writeSection(). The setters
// change one section at a time and stamp it with the time from HbClock. Loading merges by section:
// a section missing from the text is left alone, one that is present is overwritten completely.
const QString kConfiguration = QStringLiteral("Configuration");
const QString kBreaks = QStringLiteral("Breaks");
const QString kSitStand = QStringLiteral("SitStand");
const QString kPreferences = QStringLiteral("Preferences");

const QString kTimestamp = QStringLiteral("Timestamp");
const QString kHash = QStringLiteral("Hash");
const QString kReason = QStringLiteral("Reason");

QDateTime readTimestamp(const QJsonValue &value)
{
    // Anything but ISO 8601 text leaves the timestamp unset.
    if (!value.isString())
        return QDateTime();
    const QDateTime timestamp = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return timestamp.isValid() ? timestamp : QDateTime();
}

// Assigns all three outputs, so a key missing inside a section resets its field instead of keeping
// the old value: the timestamp becomes unset and the reason 0.
void readSection(const QJsonObject &section, QDateTime *timestamp, QString *hash, int *reason)
{
    *timestamp = section.contains(kTimestamp) ? readTimestamp(section.value(kTimestamp)) : QDateTime();
    *hash = section.value(kHash).toString(QString(QLatin1String("")));
    *reason = section.value(kReason).toInt(0);
}

QJsonObject writeSection(const QDateTime &timestamp, const QString &hash, int reason)
{
    // An unset timestamp is written as JSON null. readTimestamp() accepts only strings, so it
    // comes back as unset.
    const QJsonValue time = timestamp.isValid() ? QJsonValue(timestamp.toString(Qt::ISODateWithMs))
                                                : QJsonValue(QJsonValue::Null);
    return QJsonObject{
        {kTimestamp, time},
        {kHash, hash.isNull() ? QStringLiteral("") : hash},
        {kReason, reason},
    };
}
} // namespace

void HbSettingsStatus::fromJson(const QByteArray &text)
{
    // Anything that is not a JSON object reads as an object without keys.
    const QJsonObject root = QJsonDocument::fromJson(text).object();

    // Points straight at the members of this object, so readSection() can fill any section without
    // knowing which one it is.
    struct Section
    {
        const QString &key;
        QDateTime *timestamp;
        QString *hash;
        int *reason;
    };
    const Section sections[] = {
        {kConfiguration, &configurationTimestamp, &configurationHash, &configurationReason},
        {kBreaks, &breaksTimestamp, &breaksHash, &breaksReason},
        {kSitStand, &sitStandTimestamp, &sitStandHash, &sitStandReason},
        {kPreferences, &preferencesTimestamp, &preferencesHash, &preferencesReason},
    };
    // A key whose value is not an object still counts as present: it reads as an object without
    // keys and resets the section. Text that cannot be parsed has no keys at all and changes
    // nothing.
    for (const Section &section : sections) {
        if (root.contains(section.key))
            readSection(root.value(section.key).toObject(), section.timestamp, section.hash, section.reason);
    }
}

QByteArray HbSettingsStatus::toJson() const
{
    const QJsonObject root{
        {kConfiguration, writeSection(configurationTimestamp, configurationHash, configurationReason)},
        {kBreaks, writeSection(breaksTimestamp, breaksHash, breaksReason)},
        {kSitStand, writeSection(sitStandTimestamp, sitStandHash, sitStandReason)},
        {kPreferences, writeSection(preferencesTimestamp, preferencesHash, preferencesReason)},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The time is stamped on each call, even when the hash is the same as before, so it tells when the
// hash was last recorded, not when it last changed.
void HbSettingsStatus::setConfigurationHash(const QString &hash)
{
    configurationHash = hash;
    configurationTimestamp = HbClock::currentDateTime();
}

void HbSettingsStatus::setBreaksHash(const QString &hash)
{
    breaksHash = hash;
    breaksTimestamp = HbClock::currentDateTime();
}

void HbSettingsStatus::setSitStandHash(const QString &hash)
{
    sitStandHash = hash;
    sitStandTimestamp = HbClock::currentDateTime();
}

void HbSettingsStatus::setPreferencesHash(const QString &hash)
{
    preferencesHash = hash;
    preferencesTimestamp = HbClock::currentDateTime();
}
