// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// One diagnostics event.
class HbDiagnosticsUseRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(QDateTime Timestamp READ timestamp WRITE setTimestamp)
    Q_PROPERTY(int DeviceId READ deviceId WRITE setDeviceId)
    Q_PROPERTY(int EventType READ eventType WRITE setEventType)
    Q_PROPERTY(int Event READ eventCode WRITE setEventCode)
    Q_PROPERTY(QByteArray Data READ data WRITE setData)
public:
    HbDiagnosticsUseRecord();

    static const QString tableName;
    static const QStringList primaryKeys;
    static const QStringList fields;

    QDateTime timestamp() const { return m_timestamp; }
    void setTimestamp(const QDateTime &value) { m_timestamp = value; }
    int deviceId() const { return m_deviceId; }
    void setDeviceId(int value) { m_deviceId = value; }
    int eventType() const { return m_eventType; }
    void setEventType(int value) { m_eventType = value; }
    int eventCode() const { return m_eventCode; }
    void setEventCode(int value) { m_eventCode = value; }
    QByteArray data() const { return m_data; }
    void setData(const QByteArray &value) { m_data = value; }

private:
    QDateTime m_timestamp;
    int m_deviceId = 0;
    int m_eventType = 0;
    int m_eventCode = 0;
    QByteArray m_data;
};
