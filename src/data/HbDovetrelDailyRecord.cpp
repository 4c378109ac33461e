// SPDX-License-Identifier: MIT
#include "data/HbDovetrelDailyRecord.h"

const QString HbDovetrelDailyRecord::tableName = QStringLiteral("DovetrelDaily");
const QStringList HbDovetrelDailyRecord::primaryKeys = {
    QStringLiteral("Date"),
    QStringLiteral("DeviceId"),
};
const QStringList HbDovetrelDailyRecord::fields = {
    QStringLiteral("Date"),
    QStringLiteral("DeviceId"),
    QStringLiteral("Data"),
    QStringLiteral("Synchronized"),
};

HbDovetrelDailyRecord::HbDovetrelDailyRecord() = default;
