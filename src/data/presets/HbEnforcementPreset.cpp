// SPDX-License-Identifier: MIT
#include "data/presets/HbEnforcementPreset.h"

#include "core/HbLogger.h"
#include "data/presets/HbBreakEnforcement.h"

#include <QJsonValue>
#include <QMetaEnum>

namespace {
// Reads, writes and compares the enforcement levels and alert counts of a preset. Reading runs in
// two passes: the first rejects the object on a missing key or an unknown level, the second stores
// the fields, so a rejected object changes nothing. Levels must be valid to be accepted, while
// alert counts out of range are corrected instead of refused.
const QString kCategory = QStringLiteral("data.HbEnforcementPresets");

const QString kMicropauseEnforcement = QStringLiteral("MicropauseEnforcement");
const QString kRestBreakEnforcement = QStringLiteral("RestBreakEnforcement");
const QString kDailyLimitEnforcement = QStringLiteral("DailyLimitEnforcement");
const QString kWeeklyLimitEnforcement = QStringLiteral("WeeklyLimitEnforcement");
const QString kRestBreakAlertsCount = QStringLiteral("RestBreakAlertsCount");
const QString kDailyLimitAlertsCount = QStringLiteral("DailyLimitAlertsCount");
const QString kWeeklyLimitAlertsCount = QStringLiteral("WeeklyLimitAlertsCount");

// Alert counts are held to 1..3. The daily count follows the weekly one: nothing reads it,
// and the built-in presets give both the same values.
constexpr int kLowestAlertsCount = 1;
constexpr int kHighestAlertsCount = 3;

// A missing or non-numeric count reads as 0 and is then raised to the lowest: 0 gives 1, 2 stays 2
// and 7 gives 3.
int readAlertsCount(const QJsonObject &object, const QString &key)
{
    return qBound(kLowestAlertsCount, object.value(key).toInt(0), kHighestAlertsCount);
}
} // namespace

bool HbEnforcementPreset::fromJson(const QJsonObject &object)
{
    // The enum's meta-object supplies the list of valid levels, so a level added to the enum is
    // accepted here without further change.
    const QMetaEnum levels = QMetaEnum::fromType<HbBreakEnforcement::Flag>();
    const QStringList enforcementKeys{kMicropauseEnforcement, kRestBreakEnforcement,
                                      kDailyLimitEnforcement, kWeeklyLimitEnforcement};
    // Covers the level keys and the count keys in one pass; only the level keys get the enum check
    // below.
    for (const QString &key : enforcementKeys + QStringList{kRestBreakAlertsCount,
                                                            kDailyLimitAlertsCount,
                                                            kWeeklyLimitAlertsCount}) {
        // Must come before the level check: a missing key would read as 0, which is the valid
        // level QUIET.
        if (!object.contains(key)) {
            HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                       QStringLiteral("Value %1 undefined.").arg(key));
            return false;
        }
        // valueToKey returns null for a number without an enumerator: 3 is MEDIUM and passes, 6
        // has no name and rejects the whole object.
        if (enforcementKeys.contains(key) && !levels.valueToKey(object.value(key).toInt(0))) {
            HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                       QStringLiteral("Value %1 is not a valid break enforcement.").arg(key));
            return false;
        }
    }

    // From here on nothing can fail, so either all fields are replaced or none.
    micropauseEnforcement = object.value(kMicropauseEnforcement).toInt(0);
    restBreakAlertsCount = readAlertsCount(object, kRestBreakAlertsCount);
    restBreakEnforcement = object.value(kRestBreakEnforcement).toInt(0);
    dailyLimitAlertsCount = readAlertsCount(object, kDailyLimitAlertsCount);
    dailyLimitEnforcement = object.value(kDailyLimitEnforcement).toInt(0);
    weeklyLimitAlertsCount = readAlertsCount(object, kWeeklyLimitAlertsCount);
    weeklyLimitEnforcement = object.value(kWeeklyLimitEnforcement).toInt(0);
    return true;
}

// Writes the fields as they stand, without clamping. A default preset therefore writes alert
// counts of 0, which fromJson reads back as 1.
QJsonObject HbEnforcementPreset::toJson() const
{
    return QJsonObject{
        {kMicropauseEnforcement, micropauseEnforcement},
        {kRestBreakAlertsCount, restBreakAlertsCount},
        {kRestBreakEnforcement, restBreakEnforcement},
        {kDailyLimitAlertsCount, dailyLimitAlertsCount},
        {kDailyLimitEnforcement, dailyLimitEnforcement},
        {kWeeklyLimitAlertsCount, weeklyLimitAlertsCount},
        {kWeeklyLimitEnforcement, weeklyLimitEnforcement},
    };
}

// A new field must be added here too, as well as in fromJson and toJson, or presets that differ
// only in it will compare equal.
bool operator==(const HbEnforcementPreset &a, const HbEnforcementPreset &b)
{
    return a.micropauseEnforcement == b.micropauseEnforcement
        && a.restBreakAlertsCount == b.restBreakAlertsCount
        && a.restBreakEnforcement == b.restBreakEnforcement
        && a.dailyLimitAlertsCount == b.dailyLimitAlertsCount
        && a.dailyLimitEnforcement == b.dailyLimitEnforcement
        && a.weeklyLimitAlertsCount == b.weeklyLimitAlertsCount
        && a.weeklyLimitEnforcement == b.weeklyLimitEnforcement;
}
