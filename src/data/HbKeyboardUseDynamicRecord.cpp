// SPDX-License-Identifier: MIT
#include "data/HbKeyboardUseDynamicRecord.h"

const QString HbKeyboardUseDynamicRecord::tableName = QStringLiteral("KeyboardUseDynamic");
const QStringList HbKeyboardUseDynamicRecord::primaryKeys = {
    QStringLiteral("DateStart"),
    QStringLiteral("DateStop"),
    QStringLiteral("DeviceId"),
};
const QStringList HbKeyboardUseDynamicRecord::fields = {
    QStringLiteral("DateStart"),
    QStringLiteral("DeviceId"),
    QStringLiteral("DateStop"),
    QStringLiteral("DeskPosition"),
    QStringLiteral("ApplicationId"),
    QStringLiteral("Data"),
};

HbKeyboardUseDynamicRecord::HbKeyboardUseDynamicRecord() = default;
