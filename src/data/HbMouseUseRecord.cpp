// SPDX-License-Identifier: MIT
#include "data/HbMouseUseRecord.h"

const QString HbMouseUseRecord::tableName = QStringLiteral("MouseUse");
const QStringList HbMouseUseRecord::primaryKeys = {
    QStringLiteral("DateStart"),
    QStringLiteral("DateStop"),
    QStringLiteral("DeviceId"),
};
const QStringList HbMouseUseRecord::fields = {
    QStringLiteral("DateStart"),
    QStringLiteral("DeviceId"),
    QStringLiteral("DateStop"),
    QStringLiteral("DeskPosition"),
    QStringLiteral("ApplicationId"),
    QStringLiteral("Data"),
};

HbMouseUseRecord::HbMouseUseRecord() = default;
