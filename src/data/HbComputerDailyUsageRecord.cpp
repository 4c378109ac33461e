// SPDX-License-Identifier: MIT
#include "data/HbComputerDailyUsageRecord.h"

// Names the table, key and columns for a device's whole day of use, without a split by
// application; HbDataStore_ uses these names for its SQL and for the properties behind it.
const QString HbComputerDailyUsageRecord::tableName = QStringLiteral("ComputerDailyUsage");
// One row per day and device, so a second upsert for the same day replaces the first one's values
// instead of adding to them.
const QStringList HbComputerDailyUsageRecord::primaryKeys = {
    QStringLiteral("Date"),
    QStringLiteral("DeviceId"),
};
// A name added here needs a column in the table and a property on the record, since every name
// listed is bound on an insert.
const QStringList HbComputerDailyUsageRecord::fields = {
    QStringLiteral("Date"),
    QStringLiteral("DeviceId"),
    QStringLiteral("DayStart"),
    QStringLiteral("DayEnd"),
    QStringLiteral("ComputerUseStatic"),
    QStringLiteral("KeyboardUseStatic"),
    QStringLiteral("KeyboardUseDynamic"),
    QStringLiteral("MouseUseStatic"),
    QStringLiteral("Keystrokes"),
    QStringLiteral("TypingSpeed"),
    QStringLiteral("MouseClicksLeft"),
    QStringLiteral("MouseClicksRight"),
    QStringLiteral("MouseClicks"),
    QStringLiteral("MouseClicksDouble"),
    QStringLiteral("MouseDirectionChanges"),
    QStringLiteral("MouseDownTime"),
    QStringLiteral("MouseKiloPixel"),
    QStringLiteral("MouseWheelDown"),
    QStringLiteral("MouseWheelUp"),
    QStringLiteral("MouseWheel"),
    QStringLiteral("StandbyTime"),
    QStringLiteral("Synchronized"),
};

HbComputerDailyUsageRecord::HbComputerDailyUsageRecord() = default;
