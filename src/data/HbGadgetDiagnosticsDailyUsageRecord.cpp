// SPDX-License-Identifier: MIT
#include "data/HbGadgetDiagnosticsDailyUsageRecord.h"

const QString HbGadgetDiagnosticsDailyUsageRecord::tableName = QStringLiteral("GadgetDiagnosticsDailyUsage");
const QStringList HbGadgetDiagnosticsDailyUsageRecord::primaryKeys = {
    QStringLiteral("Date"),
    QStringLiteral("DeviceId"),
    QStringLiteral("MacAddress"),
};
const QStringList HbGadgetDiagnosticsDailyUsageRecord::fields = {
    QStringLiteral("Date"),
    QStringLiteral("DeviceId"),
    QStringLiteral("MacAddress"),
    QStringLiteral("Data"),
};

HbGadgetDiagnosticsDailyUsageRecord::HbGadgetDiagnosticsDailyUsageRecord() = default;
