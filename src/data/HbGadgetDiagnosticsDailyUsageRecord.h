// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// One day of diagnostics of one gadget.
class HbGadgetDiagnosticsDailyUsageRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    // Text, as the table holds it: yyyy-MM-dd, or a gadget's date that names no day as it gave it.
    Q_PROPERTY(QString Date READ dateText WRITE setDateText)
    Q_PROPERTY(int DeviceId READ deviceId WRITE setDeviceId)
    Q_PROPERTY(QString MacAddress READ macAddress WRITE setMacAddress)
    Q_PROPERTY(QByteArray Data READ data WRITE setData)
public:
    HbGadgetDiagnosticsDailyUsageRecord();

    static const QString tableName;
    static const QStringList primaryKeys;
    static const QStringList fields;

    QDate date() const { return QDate::fromString(m_date, Qt::ISODate); }
    void setDate(const QDate &value) { m_date = value.toString(Qt::ISODate); }
    QString dateText() const { return m_date; }
    void setDateText(const QString &value) { m_date = value; }
    int deviceId() const { return m_deviceId; }
    void setDeviceId(int value) { m_deviceId = value; }
    QString macAddress() const { return m_macAddress; }
    void setMacAddress(const QString &value) { m_macAddress = value; }
    QByteArray data() const { return m_data; }
    void setData(const QByteArray &value) { m_data = value; }

private:
    QString m_date;
    int m_deviceId = 0;
    QString m_macAddress;
    QByteArray m_data;
};
