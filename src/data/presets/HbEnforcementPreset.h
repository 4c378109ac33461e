// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QMetaType>

// How firmly each break and limit is enforced (HbBreakEnforcement::Flag values) and how
// many alerts are given. Each field is named after its JSON key.
class HbEnforcementPreset
{
public:
    HbEnforcementPreset() = default;
    HbEnforcementPreset(const HbEnforcementPreset &) = default;
    HbEnforcementPreset &operator=(const HbEnforcementPreset &) = default;
    virtual ~HbEnforcementPreset() = default;

    // Fills every field from one element object, or logs the first missing key or
    // unknown enforcement level and returns false without touching anything.
    [[nodiscard]] bool fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    friend bool operator==(const HbEnforcementPreset &a, const HbEnforcementPreset &b);
    friend bool operator!=(const HbEnforcementPreset &a, const HbEnforcementPreset &b) { return !(a == b); }

    int micropauseEnforcement = 0;
    int restBreakAlertsCount = 0;
    int restBreakEnforcement = 0;
    int dailyLimitAlertsCount = 0;
    int dailyLimitEnforcement = 0;
    int weeklyLimitAlertsCount = 0;
    int weeklyLimitEnforcement = 0;
};
Q_DECLARE_METATYPE(HbEnforcementPreset)
