// SPDX-License-Identifier: MIT
#include "data/HbComputerApplicationDailyUsageRecord.h"

// Names the table, key and columns for one application's use on one day and device; HbDataStore_
// builds its statements from them and reads the values through the matching properties.
const QString HbComputerApplicationDailyUsageRecord::tableName = QStringLiteral("ComputerApplicationDailyUsage");
// ApplicationId is part of the key, so a day has as many rows per device as applications were
// recorded.
const QStringList HbComputerApplicationDailyUsageRecord::primaryKeys = {
    QStringLiteral("Date"),
    QStringLiteral("DeviceId"),
    QStringLiteral("ApplicationId"),
};
// MouseClicks and MouseWheel are written as sums but skipped on loading, since their properties
// are read-only. The other columns go both ways.
const QStringList HbComputerApplicationDailyUsageRecord::fields = {
    QStringLiteral("Date"),
    QStringLiteral("DeviceId"),
    QStringLiteral("ApplicationId"),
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
    QStringLiteral("Synchronized"),
};

HbComputerApplicationDailyUsageRecord::HbComputerApplicationDailyUsageRecord() = default;
