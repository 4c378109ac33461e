// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// One desk event: a move, a position reached or an error.
class HbDeskUseRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(QDateTime Timestamp READ timestamp WRITE setTimestamp)
    Q_PROPERTY(int DeviceId READ deviceId WRITE setDeviceId)
    Q_PROPERTY(int EventType READ eventType WRITE setEventType)
    Q_PROPERTY(int Controller READ controller WRITE setController)
    Q_PROPERTY(int Method READ method WRITE setMethod)
    Q_PROPERTY(int Position READ position WRITE setPosition)
    Q_PROPERTY(int PositionHeight READ positionHeight WRITE setPositionHeight)
public:
    HbDeskUseRecord();

    static const QString tableName;
    static const QStringList primaryKeys;
    static const QStringList fields;

    QDateTime timestamp() const { return m_timestamp; }
    void setTimestamp(const QDateTime &value) { m_timestamp = value; }
    int deviceId() const { return m_deviceId; }
    void setDeviceId(int value) { m_deviceId = value; }
    int eventType() const { return m_eventType; }
    void setEventType(int value) { m_eventType = value; }
    int controller() const { return m_controller; }
    void setController(int value) { m_controller = value; }
    int method() const { return m_method; }
    void setMethod(int value) { m_method = value; }
    int position() const { return m_position; }
    void setPosition(int value) { m_position = value; }
    int positionHeight() const { return m_positionHeight; }
    void setPositionHeight(int value) { m_positionHeight = value; }

private:
    QDateTime m_timestamp;
    int m_deviceId = 0;
    int m_eventType = 0;
    int m_controller = 0;
    int m_method = 0;
    int m_position = 0;
    int m_positionHeight = 0;
};
