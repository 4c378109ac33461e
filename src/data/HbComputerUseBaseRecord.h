// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QByteArray>
#include <QDateTime>

// A period of use of one device: the shape shared by the four period tables.
class HbComputerUseBaseRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(QDateTime DateStart READ dateStart WRITE setDateStart)
    Q_PROPERTY(QDateTime DateStop READ dateStop WRITE setDateStop)
    Q_PROPERTY(int DeviceId READ deviceId WRITE setDeviceId)
    Q_PROPERTY(int DeskPosition READ deskPosition WRITE setDeskPosition)
    Q_PROPERTY(int ApplicationId READ applicationId WRITE setApplicationId)
    Q_PROPERTY(QByteArray Data READ data WRITE setData)
public:
    // Has no table name, keys or fields of its own: a derived class such as HbComputerUseRecord
    // supplies them and decides which properties are columns.
    HbComputerUseBaseRecord();

    QDateTime dateStart() const { return m_dateStart; }
    void setDateStart(const QDateTime &value) { m_dateStart = value; }
    QDateTime dateStop() const { return m_dateStop; }
    // HbComputerUseRecord has this in its key, so moving the end of a stored period and upserting
    // adds a second row instead of extending the first. The order of start and stop is not
    // checked.
    void setDateStop(const QDateTime &value) { m_dateStop = value; }
    int deviceId() const { return m_deviceId; }
    void setDeviceId(int value) { m_deviceId = value; }
    int deskPosition() const { return m_deskPosition; }
    void setDeskPosition(int value) { m_deskPosition = value; }
    int applicationId() const { return m_applicationId; }
    void setApplicationId(int value) { m_applicationId = value; }
    QByteArray data() const { return m_data; }
    void setData(const QByteArray &value) { m_data = value; }

private:
    QDateTime m_dateStart;
    QDateTime m_dateStop;
    int m_deviceId = 0;
    int m_deskPosition = 0;
    int m_applicationId = 0;
    // Built from a literal because a default QByteArray is null, and Qt binds a null value as SQL
    // NULL.
    QByteArray m_data{""};
};
