// SPDX-License-Identifier: MIT
#include "data/HbCurrentStateRecord.h"

const QString HbCurrentStateRecord::tableName = QStringLiteral("CurrentState");
const QStringList HbCurrentStateRecord::primaryKeys = {
    QStringLiteral("Id"),
};
const QStringList HbCurrentStateRecord::fields = {
    QStringLiteral("Id"),
    QStringLiteral("Name"),
    QStringLiteral("Value"),
};

HbCurrentStateRecord::HbCurrentStateRecord() = default;

QVariant HbCurrentStateRecord::value() const
{
    return m_value;
}

void HbCurrentStateRecord::setValue(const QVariant &value)
{
    m_value = value;
}
