// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>

// Per settings section the hash the server last reported, when the client recorded it and
// why the section was set; kept as the JSON text of SETTINGS_STATUS_DATA.
class HbSettingsStatus
{
public:
    // Every timestamp unset, every hash null, every reason NONE.
    HbSettingsStatus() = default;
    HbSettingsStatus(const HbSettingsStatus &) = default;
    HbSettingsStatus &operator=(const HbSettingsStatus &) = default;
    virtual ~HbSettingsStatus() = default;

    // Loads the sections found in the text; sections it lacks keep their values.
    void fromJson(const QByteArray &text);
    // The whole status as indented JSON text.
    QByteArray toJson() const;

    // Set the section's hash and stamp it with the current local time; the reason stays.
    void setConfigurationHash(const QString &hash);
    void setBreaksHash(const QString &hash);
    void setSitStandHash(const QString &hash);
    void setPreferencesHash(const QString &hash);

    // Configuration
    QDateTime configurationTimestamp;
    QString configurationHash;
    int configurationReason = 0;
    // Breaks
    QDateTime breaksTimestamp;
    QString breaksHash;
    int breaksReason = 0;
    // SitStand
    QDateTime sitStandTimestamp;
    QString sitStandHash;
    int sitStandReason = 0;
    // Preferences
    QDateTime preferencesTimestamp;
    QString preferencesHash;
    int preferencesReason = 0;
};
Q_DECLARE_METATYPE(HbSettingsStatus)
