// SPDX-License-Identifier: MIT
#include "data/HbBreaksUseRecord.h"

// Describes the BreaksUse table to HbDataStore_, with one row for each break event.
const QString HbBreaksUseRecord::tableName = QStringLiteral("BreaksUse");
// Two events of one device with the same timestamp share a key, even when their types differ.
const QStringList HbBreaksUseRecord::primaryKeys = {
    QStringLiteral("Timestamp"),
    QStringLiteral("DeviceId"),
};
const QStringList HbBreaksUseRecord::fields = {
    QStringLiteral("Timestamp"),
    QStringLiteral("DeviceId"),
    QStringLiteral("BreakType"),
    QStringLiteral("EventType"),
};

HbBreaksUseRecord::HbBreaksUseRecord() = default;
