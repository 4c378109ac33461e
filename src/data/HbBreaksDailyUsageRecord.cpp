// SPDX-License-Identifier: MIT
#include "data/HbBreaksDailyUsageRecord.h"

// Names the table, the key and the columns that HbDataStore_ turns into SQL for one day's break
// row; the values come from the record's properties of the same names.
const QString HbBreaksDailyUsageRecord::tableName = QStringLiteral("BreaksDailyUsage");
// One row per day and device. An update puts these columns in its WHERE clause and an upsert in ON
// CONFLICT, so neither changes them in a stored row.
const QStringList HbBreaksDailyUsageRecord::primaryKeys = {
    QStringLiteral("Date"),
    QStringLiteral("DeviceId"),
};
// Each name must match a property exactly, or a write binds an invalid value. The four Prompted
// sums have no setter: writes bind them and loads skip them. The order does not affect the SQL,
// because bindRecord collects the names in a sorted map.
const QStringList HbBreaksDailyUsageRecord::fields = {
    QStringLiteral("Date"),
    QStringLiteral("DeviceId"),
    QStringLiteral("MicropauseEnabled"),
    QStringLiteral("MicropauseInterval"),
    QStringLiteral("MicropauseDuration"),
    QStringLiteral("MicropauseWarningLevel"),
    QStringLiteral("MicropausesPrompted"),
    QStringLiteral("MicropausesTaken"),
    QStringLiteral("MicropausesIgnored"),
    QStringLiteral("MicropausesInsufficient"),
    QStringLiteral("RestBreakEnabled"),
    QStringLiteral("RestBreakInterval"),
    QStringLiteral("RestBreakDuration"),
    QStringLiteral("RestBreakWarningLevel"),
    QStringLiteral("RestBreaksPrompted"),
    QStringLiteral("RestBreaksTaken"),
    QStringLiteral("RestBreaksIgnored"),
    QStringLiteral("RestBreaksInsufficient"),
    QStringLiteral("RestBreaksTime"),
    QStringLiteral("DailyLimitEnabled"),
    QStringLiteral("DailyLimitInterval"),
    QStringLiteral("DailyLimitWarningLevel"),
    QStringLiteral("DailyLimitsPrompted"),
    QStringLiteral("DailyLimitsTaken"),
    QStringLiteral("DailyLimitsIgnored"),
    QStringLiteral("WeeklyLimitEnabled"),
    QStringLiteral("WeeklyLimitInterval"),
    QStringLiteral("WeeklyLimitWarningLevel"),
    QStringLiteral("WeeklyLimitsPrompted"),
    QStringLiteral("WeeklyLimitsTaken"),
    QStringLiteral("WeeklyLimitsIgnored"),
    QStringLiteral("Synchronized"),
};

HbBreaksDailyUsageRecord::HbBreaksDailyUsageRecord() = default;
