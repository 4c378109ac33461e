// SPDX-License-Identifier: MIT
#include "data/HbDovetrelDailyDatesRecord.h"

const QString HbDovetrelDailyDatesRecord::tableName = QStringLiteral("DovetrelDailyDates");
const QStringList HbDovetrelDailyDatesRecord::primaryKeys = {
    QStringLiteral("Date"),
};
const QStringList HbDovetrelDailyDatesRecord::fields = {
    QStringLiteral("Date"),
};

HbDovetrelDailyDatesRecord::HbDovetrelDailyDatesRecord() = default;
