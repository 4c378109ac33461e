// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// One current-state value, kept by its id.
// Only the columns live here; the cached value rules build on value() and setValue().
class HbCurrentStateRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(int Id READ id WRITE setId)
    Q_PROPERTY(QString Name READ name WRITE setName)
    Q_PROPERTY(QVariant Value READ value WRITE setValue)
public:
    HbCurrentStateRecord();

    static const QString tableName;
    static const QStringList primaryKeys;
    static const QStringList fields;

    int id() const { return m_id; }
    void setId(int value) { m_id = value; }
    QString name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    QVariant value() const;
    void setValue(const QVariant &value);

private:
    int m_id = 0;
    QString m_name{QLatin1String("")};
    QVariant m_value;
};
