// SPDX-License-Identifier: MIT
#include "data/HbSettingRecord.h"

const QString HbSettingRecord::tableName = QStringLiteral("Settings");
const QStringList HbSettingRecord::primaryKeys = {
    QStringLiteral("Id"),
};
const QStringList HbSettingRecord::fields = {
    QStringLiteral("Id"),
    QStringLiteral("Name"),
    QStringLiteral("Value"),
    QStringLiteral("Modified"),
    QStringLiteral("Metadata"),
};

HbSettingRecord::HbSettingRecord() = default;

QVariant HbSettingRecord::value() const
{
    return m_value;
}

void HbSettingRecord::setValue(const QVariant &value)
{
    m_value = value;
}
