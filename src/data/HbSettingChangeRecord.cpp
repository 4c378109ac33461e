// SPDX-License-Identifier: MIT
#include "data/HbSettingChangeRecord.h"

const QString HbSettingChangeRecord::tableName = QStringLiteral("SettingChanges");
// Rows of this table are only inserted, read and deleted, never updated in place.
const QStringList HbSettingChangeRecord::primaryKeys = {};
const QStringList HbSettingChangeRecord::fields = {
    QStringLiteral("Timestamp"),
    QStringLiteral("DeviceId"),
    QStringLiteral("Setting"),
    QStringLiteral("OldValue"),
    QStringLiteral("NewValue"),
};

HbSettingChangeRecord::HbSettingChangeRecord() = default;
