// SPDX-License-Identifier: MIT
#include "data/HbComputerUseApplicationRecord.h"

const QString HbComputerUseApplicationRecord::tableName = QStringLiteral("ComputerUseApplications");
// Rows of this table are only inserted, read and deleted, never updated in place.
const QStringList HbComputerUseApplicationRecord::primaryKeys = {};
const QStringList HbComputerUseApplicationRecord::fields = {
    QStringLiteral("Id"),
    QStringLiteral("Name"),
    QStringLiteral("Description"),
};

HbComputerUseApplicationRecord::HbComputerUseApplicationRecord() = default;
