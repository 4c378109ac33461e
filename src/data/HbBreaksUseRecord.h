// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// One break event: a prompt, a break taken, ignored or postponed.
class HbBreaksUseRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(QDateTime Timestamp READ timestamp WRITE setTimestamp)
    Q_PROPERTY(int DeviceId READ deviceId WRITE setDeviceId)
    Q_PROPERTY(int BreakType READ breakType WRITE setBreakType)
    Q_PROPERTY(int EventType READ eventType WRITE setEventType)
public:
    // Device and both types start at 0 and the timestamp invalid, so a caller fills in all four
    // before writing.
    HbBreaksUseRecord();

    static const QString tableName;
    // BreakType and EventType are not in the key: an upsert with the same time and device replaces
    // them.
    static const QStringList primaryKeys;
    static const QStringList fields;

    QDateTime timestamp() const { return m_timestamp; }
    // Identifies the event together with the device, so changing it makes the record stand for
    // another row.
    void setTimestamp(const QDateTime &value) { m_timestamp = value; }
    int deviceId() const { return m_deviceId; }
    void setDeviceId(int value) { m_deviceId = value; }
    int breakType() const { return m_breakType; }
    // Kept as a plain int and not checked against any list of types, here or when a row is loaded.
    void setBreakType(int value) { m_breakType = value; }
    int eventType() const { return m_eventType; }
    void setEventType(int value) { m_eventType = value; }

private:
    QDateTime m_timestamp;
    int m_deviceId = 0;
    int m_breakType = 0;
    int m_eventType = 0;
};
