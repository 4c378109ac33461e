// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

// One change of a setting on one device.
class HbSettingChangeRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(QDateTime Timestamp READ timestamp WRITE setTimestamp)
    Q_PROPERTY(int DeviceId READ deviceId WRITE setDeviceId)
    Q_PROPERTY(int Setting READ setting WRITE setSetting)
    Q_PROPERTY(QVariant OldValue READ oldValue WRITE setOldValue)
    Q_PROPERTY(QVariant NewValue READ newValue WRITE setNewValue)
public:
    // Leaves the timestamp and both values unset and the ids 0, so a caller fills the fields
    // through the setters.
    HbSettingChangeRecord();

    static const QString tableName;
    // Empty, so no column singles out a row; two changes holding the same values cannot be told
    // apart.
    static const QStringList primaryKeys;
    // Each name here has a Q_PROPERTY of the same spelling above; keep the two in step when adding
    // a column.
    static const QStringList fields;

    QDateTime timestamp() const { return m_timestamp; }
    void setTimestamp(const QDateTime &value) { m_timestamp = value; }
    int deviceId() const { return m_deviceId; }
    void setDeviceId(int value) { m_deviceId = value; }
    int setting() const { return m_setting; }
    void setSetting(int value) { m_setting = value; }
    QVariant oldValue() const { return m_oldValue; }
    void setOldValue(const QVariant &value) { m_oldValue = value; }
    QVariant newValue() const { return m_newValue; }
    void setNewValue(const QVariant &value) { m_newValue = value; }

private:
    // Invalid until set, as a default QDateTime holds no moment.
    QDateTime m_timestamp;
    int m_deviceId = 0;
    int m_setting = 0;
    // A variant lets settings of different types share one column; unset, it is invalid, which
    // differs from a stored 0 or false.
    QVariant m_oldValue;
    QVariant m_newValue;
};
