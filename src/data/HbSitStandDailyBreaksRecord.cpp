// SPDX-License-Identifier: MIT
#include "data/HbSitStandDailyBreaksRecord.h"

// Describes how a day's break record maps to its table: the table name, the key that identifies a
// row and the columns, whose names match the properties the class declares.
const QString HbSitStandDailyBreaksRecord::tableName = QStringLiteral("SitStandDailyBreaks");
// Both columns together identify a row: two devices on one day give two rows, as does one device
// on two days.
const QStringList HbSitStandDailyBreaksRecord::primaryKeys = {
    QStringLiteral("Date"),
    QStringLiteral("DeviceId"),
};
// Spelling must equal the Q_PROPERTY names, because Qt looks properties up by exact,
// case-sensitive name.
const QStringList HbSitStandDailyBreaksRecord::fields = {
    QStringLiteral("Date"),
    QStringLiteral("DeviceId"),
    QStringLiteral("Breaks"),
    QStringLiteral("Prompts"),
    QStringLiteral("ChangesPrompted"),
    QStringLiteral("ChangesVoluntary"),
    QStringLiteral("ChangesPostural"),
    QStringLiteral("ChangesHardware"),
    QStringLiteral("ChangesSoftware"),
    QStringLiteral("ChangesUnknown"),
    QStringLiteral("ChangesNoAutoMove"),
    QStringLiteral("ChangesAutoMove"),
    QStringLiteral("ChangesShortcut"),
    QStringLiteral("ChangesTotal"),
    QStringLiteral("ChangesAvgPerHour"),
    QStringLiteral("ChangesAvgTimeBetween"),
    QStringLiteral("Calories"),
    QStringLiteral("Ignores"),
    QStringLiteral("QuitCount"),
    QStringLiteral("ReminderLevel"),
    QStringLiteral("Synchronized"),
};

HbSitStandDailyBreaksRecord::HbSitStandDailyBreaksRecord() = default;
