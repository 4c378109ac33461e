// SPDX-License-Identifier: MIT
#pragma once

#include "data/presets/HbBreakPreset.h"
#include "data/presets/HbEnforcementPreset.h"
#include "data/presets/HbFrequencyPreset.h"

#include <QByteArray>
#include <QList>
#include <QSharedPointer>

// The break presets an organisation offers, read from the JSON text of BREAK_PRESETS.
// Copies share the three lists (fromJson on one copy changes what every copy sees);
// the six indexes belong to each copy.
class HbPresets
{
public:
    // Empty lists, all indexes 0.
    HbPresets();
    HbPresets(const HbPresets &) = default;
    HbPresets &operator=(const HbPresets &) = default;
    virtual ~HbPresets() = default;

    // Replaces the whole content from the text. Afterwards the object always holds a usable,
    // consistent set: the parsed one or the built-in one. False only when an element failed
    // its reader (the built-in set is then in place).
    bool fromJson(const QByteArray &text);
    // The whole set in the form fromJson reads, as indented JSON text.
    QByteArray toJson() const;

    // Lookups: an index outside the valid range is replaced by the default index.
    HbFrequencyPreset frequencyPreset(int index) const;
    HbEnforcementPreset enforcementPreset(int index) const;
    bool containsBreakPreset(int frequency, int enforcement) const;
    bool isValidFrequency(int index) const;
    bool isValidEnforcement(int index) const;

    QSharedPointer<QList<HbBreakPreset>> breakPresets;
    QSharedPointer<QList<HbEnforcementPreset>> enforcementPresets;
    QSharedPointer<QList<HbFrequencyPreset>> frequencyPresets;
    int defaultFrequencyIndex = 0;
    int lowestFrequencyIndex = 0;
    int highestFrequencyIndex = 0;
    int defaultEnforcementIndex = 0;
    int lowestEnforcementIndex = 0;
    int highestEnforcementIndex = 0;

private:
    // The consistency check: every break preset addresses existing presets, defaults in range.
    bool isValid() const;
    // Replaces everything with the built-in set.
    void loadDefaults();
};
Q_DECLARE_METATYPE(HbPresets)
