// SPDX-License-Identifier: MIT
#include "data/HbDeskUseRecord.h"

const QString HbDeskUseRecord::tableName = QStringLiteral("DeskUse");
const QStringList HbDeskUseRecord::primaryKeys = {
    QStringLiteral("Timestamp"),
    QStringLiteral("DeviceId"),
    QStringLiteral("EventType"),
};
const QStringList HbDeskUseRecord::fields = {
    QStringLiteral("Timestamp"),
    QStringLiteral("DeviceId"),
    QStringLiteral("EventType"),
    QStringLiteral("Controller"),
    QStringLiteral("Method"),
    QStringLiteral("Position"),
    QStringLiteral("PositionHeight"),
};

HbDeskUseRecord::HbDeskUseRecord() = default;
