// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// One day of use in the companion program's format.
class HbDovetrelDailyRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(QDate Date READ date WRITE setDate)
    Q_PROPERTY(int DeviceId READ deviceId WRITE setDeviceId)
    Q_PROPERTY(QByteArray Data READ data WRITE setData)
    Q_PROPERTY(bool Synchronized READ synchronized WRITE setSynchronized)
public:
    HbDovetrelDailyRecord();

    static const QString tableName;
    static const QStringList primaryKeys;
    static const QStringList fields;

    QDate date() const { return m_date; }
    void setDate(const QDate &value) { m_date = value; }
    int deviceId() const { return m_deviceId; }
    void setDeviceId(int value) { m_deviceId = value; }
    QByteArray data() const { return m_data; }
    void setData(const QByteArray &value) { m_data = value; }
    bool synchronized() const { return m_synchronized; }
    void setSynchronized(bool value) { m_synchronized = value; }

private:
    QDate m_date;
    int m_deviceId = 0;
    QByteArray m_data{""};
    bool m_synchronized = false;
};
