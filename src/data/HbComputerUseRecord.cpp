// SPDX-License-Identifier: MIT
#include "data/HbComputerUseRecord.h"

// Gives the periods of the shared base class their own table, key and columns.
const QString HbComputerUseRecord::tableName = QStringLiteral("ComputerUse");
// Both ends belong to the key, so periods with the same start but different ends are separate
// rows.
const QStringList HbComputerUseRecord::primaryKeys = {
    QStringLiteral("DateStart"),
    QStringLiteral("DateStop"),
    QStringLiteral("DeviceId"),
};
// The order differs from the key's without effect on the SQL.
const QStringList HbComputerUseRecord::fields = {
    QStringLiteral("DateStart"),
    QStringLiteral("DeviceId"),
    QStringLiteral("DateStop"),
    QStringLiteral("DeskPosition"),
    QStringLiteral("ApplicationId"),
};

HbComputerUseRecord::HbComputerUseRecord() = default;
