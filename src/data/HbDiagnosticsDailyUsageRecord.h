// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// One day of diagnostics of one device.
class HbDiagnosticsDailyUsageRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(QDate Date READ date WRITE setDate)
    Q_PROPERTY(int DeviceId READ deviceId WRITE setDeviceId)
    Q_PROPERTY(QByteArray Data READ data WRITE setData)
public:
    HbDiagnosticsDailyUsageRecord();

    static const QString tableName;
    static const QStringList primaryKeys;
    static const QStringList fields;

    QDate date() const { return m_date; }
    void setDate(const QDate &value) { m_date = value; }
    int deviceId() const { return m_deviceId; }
    void setDeviceId(int value) { m_deviceId = value; }
    QByteArray data() const { return m_data; }
    void setData(const QByteArray &value) { m_data = value; }

private:
    QDate m_date;
    int m_deviceId = 0;
    QByteArray m_data;
};
