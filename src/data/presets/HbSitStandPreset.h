// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// A named pair of sitting and standing minutes for the sit-stand timer.
class HbSitStandPreset
{
public:
    // No name, both minute counts 0, both name lists filled.
    HbSitStandPreset();
    HbSitStandPreset(const HbSitStandPreset &) = default;
    HbSitStandPreset &operator=(const HbSitStandPreset &) = default;
    virtual ~HbSitStandPreset() = default;

    // Reads one element (built-in names become their translation), or logs the first
    // missing key and returns false without touching anything.
    [[nodiscard]] bool fromJson(const QJsonObject &object);
    // Writes a translated built-in name back as its source text, so it translates again.
    QJsonObject toJson() const;

    friend bool operator==(const HbSitStandPreset &a, const HbSitStandPreset &b);
    friend bool operator!=(const HbSitStandPreset &a, const HbSitStandPreset &b) { return !(a == b); }

    QString name;                   // display name
    int sittingMinutes = 0;
    int standingMinutes = 0;
    QStringList builtInNames;       // the built-in preset names, in list order
    QStringList translatedNames;    // the same, in the user's language
};
Q_DECLARE_METATYPE(HbSitStandPreset)
