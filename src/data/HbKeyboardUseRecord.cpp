// SPDX-License-Identifier: MIT
#include "data/HbKeyboardUseRecord.h"

const QString HbKeyboardUseRecord::tableName = QStringLiteral("KeyboardUse");
const QStringList HbKeyboardUseRecord::primaryKeys = {
    QStringLiteral("DateStart"),
    QStringLiteral("DateStop"),
    QStringLiteral("DeviceId"),
};
const QStringList HbKeyboardUseRecord::fields = {
    QStringLiteral("DateStart"),
    QStringLiteral("DeviceId"),
    QStringLiteral("DateStop"),
    QStringLiteral("DeskPosition"),
    QStringLiteral("ApplicationId"),
    QStringLiteral("Data"),
};

HbKeyboardUseRecord::HbKeyboardUseRecord() = default;
