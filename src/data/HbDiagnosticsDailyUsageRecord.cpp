// SPDX-License-Identifier: MIT
#include "data/HbDiagnosticsDailyUsageRecord.h"

const QString HbDiagnosticsDailyUsageRecord::tableName = QStringLiteral("DiagnosticsDailyUsage");
const QStringList HbDiagnosticsDailyUsageRecord::primaryKeys = {
    QStringLiteral("Date"),
    QStringLiteral("DeviceId"),
};
const QStringList HbDiagnosticsDailyUsageRecord::fields = {
    QStringLiteral("Date"),
    QStringLiteral("DeviceId"),
    QStringLiteral("Data"),
};

HbDiagnosticsDailyUsageRecord::HbDiagnosticsDailyUsageRecord() = default;
