// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QString>
#include <QStringList>

// A computer whose activity the file holds.
class HbDeviceIdRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(int Id READ id WRITE setId)
    Q_PROPERTY(QString Name READ name WRITE setName)
    Q_PROPERTY(QString Description READ description WRITE setDescription)
public:
    HbDeviceIdRecord();

    static const QString tableName;
    static const QStringList primaryKeys;
    static const QStringList fields;

    int id() const { return m_id; }
    void setId(int value) { m_id = value; }
    QString name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    QString description() const { return m_description; }
    void setDescription(const QString &value) { m_description = value; }

private:
    int m_id = 0;
    QString m_name{QLatin1String("")};
    QString m_description{QLatin1String("")};
};
