// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// A named pair of one frequency preset and one enforcement preset, chosen by index.
class HbBreakPreset
{
public:
    // Both indexes 0, no name, both name lists filled.
    HbBreakPreset();
    HbBreakPreset(const HbBreakPreset &) = default;
    HbBreakPreset &operator=(const HbBreakPreset &) = default;
    virtual ~HbBreakPreset() = default;

    // Fills the indexes and the name from one element object (built-in names become their
    // translation), or logs the first missing key and returns false without touching anything.
    [[nodiscard]] bool fromJson(const QJsonObject &object);
    // Writes a translated built-in name back as its source text, so it translates again.
    QJsonObject toJson() const;

    friend bool operator==(const HbBreakPreset &a, const HbBreakPreset &b);
    friend bool operator!=(const HbBreakPreset &a, const HbBreakPreset &b) { return !(a == b); }

    int enforcementIndex = 0;       // into the enforcement presets
    int frequencyIndex = 0;         // into the frequency presets
    QString name;                   // display name
    QStringList builtInNames;       // the built-in preset names, in list order
    QStringList translatedNames;    // the same, in the user's language
};
Q_DECLARE_METATYPE(HbBreakPreset)
