// SPDX-License-Identifier: MIT
#include "data/HbSitStandDailyUsageRecord.h"

// Describes how a day's usage record maps to its table: the table name, the two-part row key and
// the columns, which are named after the properties of the class.
const QString HbSitStandDailyUsageRecord::tableName = QStringLiteral("SitStandDailyUsage");
// One row per day and device; the date alone would make two devices used on the same day collide.
const QStringList HbSitStandDailyUsageRecord::primaryKeys = {
    QStringLiteral("Date"),
    QStringLiteral("DeviceId"),
};
// These names must stay identical to the Q_PROPERTY names, including the capitals in StandbyRDP.
const QStringList HbSitStandDailyUsageRecord::fields = {
    QStringLiteral("Date"),
    QStringLiteral("DeviceId"),
    QStringLiteral("BelowSitting"),
    QStringLiteral("ExactSitting"),
    QStringLiteral("AboveSitting"),
    QStringLiteral("InBetween"),
    QStringLiteral("BelowStanding"),
    QStringLiteral("ExactStanding"),
    QStringLiteral("AboveStanding"),
    QStringLiteral("Unknown"),
    QStringLiteral("Sitting"),
    QStringLiteral("Standing"),
    QStringLiteral("StandbyRDP"),
    QStringLiteral("Standby"),
    QStringLiteral("ManualSitting"),
    QStringLiteral("ManualStanding"),
    QStringLiteral("TotalSitting"),
    QStringLiteral("TotalStanding"),
    QStringLiteral("Total"),
    QStringLiteral("Synchronized"),
};

HbSitStandDailyUsageRecord::HbSitStandDailyUsageRecord() = default;
