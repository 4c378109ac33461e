// SPDX-License-Identifier: MIT
#include "data/HbDiagnosticsUseRecord.h"

const QString HbDiagnosticsUseRecord::tableName = QStringLiteral("DiagnosticsUse");
// Rows of this table are only inserted, read and deleted, never updated in place.
const QStringList HbDiagnosticsUseRecord::primaryKeys = {};
const QStringList HbDiagnosticsUseRecord::fields = {
    QStringLiteral("Timestamp"),
    QStringLiteral("DeviceId"),
    QStringLiteral("EventType"),
    QStringLiteral("Event"),
    QStringLiteral("Data"),
};

HbDiagnosticsUseRecord::HbDiagnosticsUseRecord() = default;
