// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QString>
#include <QStringList>

// What is known of one gadget, by its address.
class HbGadgetRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(QString MacAddress READ macAddress WRITE setMacAddress)
    Q_PROPERTY(QString Data READ data WRITE setData)
public:
    HbGadgetRecord();

    static const QString tableName;
    static const QStringList primaryKeys;
    static const QStringList fields;

    QString macAddress() const { return m_macAddress; }
    void setMacAddress(const QString &value) { m_macAddress = value; }
    QString data() const { return m_data; }
    void setData(const QString &value) { m_data = value; }

private:
    QString m_macAddress{QLatin1String("")};
    QString m_data{QLatin1String("")};
};
