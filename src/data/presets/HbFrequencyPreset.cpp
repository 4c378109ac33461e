// SPDX-License-Identifier: MIT
#include "data/presets/HbFrequencyPreset.h"

#include "core/HbLogger.h"

#include <QJsonValue>

namespace {
// Reads, writes and compares the break intervals, durations and limits of a preset. Reading
// demands that the keys are present before it touches a field, then pulls each number into its own
// range instead of rejecting it. A preset that was read can therefore differ from its JSON, and
// writing it out gives the corrected values.
const QString kCategory = QStringLiteral("data.HbFrequencyPresets");

const QString kMicropauseEnabled = QStringLiteral("MicropauseEnabled");
const QString kMicropauseInterval = QStringLiteral("MicropauseInterval");
const QString kMicropauseDuration = QStringLiteral("MicropauseDuration");
const QString kRestBreakEnabled = QStringLiteral("RestBreakEnabled");
const QString kRestBreakInterval = QStringLiteral("RestBreakInterval");
const QString kRestBreakDuration = QStringLiteral("RestBreakDuration");
const QString kDailyLimitEnabled = QStringLiteral("DailyLimitEnabled");
const QString kDailyLimitInterval = QStringLiteral("DailyLimitInterval");
const QString kWeeklyLimitEnabled = QStringLiteral("WeeklyLimitEnabled");
const QString kWeeklyLimitInterval = QStringLiteral("WeeklyLimitInterval");

// A missing or non-integer value counts as 0 before clamping, so it ends at the lowest bound when
// that is positive. With the bounds 30 and 2700, 10 gives 30, 600 stays 600 and 5000 gives 2700.
int readClamped(const QJsonObject &object, const QString &key, int lowest, int highest)
{
    return qBound(lowest, object.value(key).toInt(0), highest);
}
} // namespace

bool HbFrequencyPreset::fromJson(const QJsonObject &object)
{
    // Only presence is tested; a value of the wrong type passes and falls back to a default below.
    for (const QString &key : {kMicropauseEnabled, kMicropauseInterval, kMicropauseDuration,
                               kRestBreakEnabled, kRestBreakInterval, kRestBreakDuration,
                               kDailyLimitEnabled, kDailyLimitInterval, kWeeklyLimitEnabled,
                               kWeeklyLimitInterval}) {
        if (!object.contains(key)) {
            HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                       QStringLiteral("Value %1 undefined.").arg(key));
            return false;
        }
    }

    // Only a JSON boolean counts: 1 or the text "true" reads as false.
    micropauseEnabled = object.value(kMicropauseEnabled).toBool(false);
    // Clamped even when the micropause is disabled, so the stored interval is in range if it is
    // switched on later.
    micropauseInterval = readClamped(object, kMicropauseInterval, 30, 2700);
    micropauseDuration = readClamped(object, kMicropauseDuration, 5, 60);
    restBreakEnabled = object.value(kRestBreakEnabled).toBool(false);
    restBreakInterval = readClamped(object, kRestBreakInterval, 600, 7200);
    restBreakDuration = readClamped(object, kRestBreakDuration, 60, 3600);
    dailyLimitEnabled = object.value(kDailyLimitEnabled).toBool(false);
    dailyLimitInterval = readClamped(object, kDailyLimitInterval, 1800, 43200);
    // The key must be there, but presets never switch the weekly limit on.
    weeklyLimitEnabled = false;
    // Still read and kept in range although the weekly limit stays off, so the number survives
    // being written back.
    weeklyLimitInterval = readClamped(object, kWeeklyLimitInterval, 1800, 216000);
    return true;
}

// Writes the same keys that fromJson requires, including those of disabled breaks; leaving one out
// would make the result unreadable. An object read with WeeklyLimitEnabled true is written back
// with false.
QJsonObject HbFrequencyPreset::toJson() const
{
    return QJsonObject{
        {kMicropauseEnabled, micropauseEnabled},
        {kMicropauseInterval, micropauseInterval},
        {kMicropauseDuration, micropauseDuration},
        {kRestBreakEnabled, restBreakEnabled},
        {kRestBreakInterval, restBreakInterval},
        {kRestBreakDuration, restBreakDuration},
        {kDailyLimitEnabled, dailyLimitEnabled},
        {kDailyLimitInterval, dailyLimitInterval},
        {kWeeklyLimitEnabled, weeklyLimitEnabled},
        {kWeeklyLimitInterval, weeklyLimitInterval},
    };
}

// Works on the stored, already corrected values: two objects that differ only in a
// MicropauseInterval of 10 and 30 give equal presets, as both are stored as 30. A field left out
// here would let differing presets pass as equal.
bool operator==(const HbFrequencyPreset &a, const HbFrequencyPreset &b)
{
    return a.micropauseEnabled == b.micropauseEnabled
        && a.micropauseInterval == b.micropauseInterval
        && a.micropauseDuration == b.micropauseDuration
        && a.restBreakEnabled == b.restBreakEnabled
        && a.restBreakInterval == b.restBreakInterval
        && a.restBreakDuration == b.restBreakDuration
        && a.dailyLimitEnabled == b.dailyLimitEnabled
        && a.dailyLimitInterval == b.dailyLimitInterval
        && a.weeklyLimitEnabled == b.weeklyLimitEnabled
        && a.weeklyLimitInterval == b.weeklyLimitInterval;
}
