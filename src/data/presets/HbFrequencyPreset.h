// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QMetaType>

// How often and for how long the micropause, the rest break and the daily and weekly
// limits apply. Times are in seconds; each field is named after its JSON key.
class HbFrequencyPreset
{
public:
    HbFrequencyPreset() = default;
    HbFrequencyPreset(const HbFrequencyPreset &) = default;
    HbFrequencyPreset &operator=(const HbFrequencyPreset &) = default;
    virtual ~HbFrequencyPreset() = default;

    // Fills every field from one element object, or logs the first missing key and
    // returns false without touching anything.
    [[nodiscard]] bool fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    friend bool operator==(const HbFrequencyPreset &a, const HbFrequencyPreset &b);
    friend bool operator!=(const HbFrequencyPreset &a, const HbFrequencyPreset &b) { return !(a == b); }

    bool micropauseEnabled = false;
    int micropauseInterval = 0;     // active time between micropauses
    int micropauseDuration = 0;
    bool restBreakEnabled = false;
    int restBreakInterval = 0;      // active time between rest breaks
    int restBreakDuration = 0;
    bool dailyLimitEnabled = false;
    int dailyLimitInterval = 0;     // computer use allowed per day
    bool weeklyLimitEnabled = false; // never switched on by a preset
    int weeklyLimitInterval = 0;    // computer use allowed per week
};
Q_DECLARE_METATYPE(HbFrequencyPreset)
