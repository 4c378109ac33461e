// SPDX-License-Identifier: MIT
#include "data/HbDeviceIdRecord.h"

const QString HbDeviceIdRecord::tableName = QStringLiteral("DeviceIds");
const QStringList HbDeviceIdRecord::primaryKeys = {
    QStringLiteral("Id"),
};
const QStringList HbDeviceIdRecord::fields = {
    QStringLiteral("Id"),
    QStringLiteral("Name"),
    QStringLiteral("Description"),
};

HbDeviceIdRecord::HbDeviceIdRecord() = default;
