// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

// One day of sitting and standing times of one device.
class HbSitStandDailyUsageRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(QDate Date READ date WRITE setDate)
    Q_PROPERTY(int DeviceId READ deviceId WRITE setDeviceId)
    Q_PROPERTY(int BelowSitting READ belowSitting WRITE setBelowSitting)
    Q_PROPERTY(int ExactSitting READ exactSitting WRITE setExactSitting)
    Q_PROPERTY(int AboveSitting READ aboveSitting WRITE setAboveSitting)
    Q_PROPERTY(int InBetween READ inBetween WRITE setInBetween)
    Q_PROPERTY(int BelowStanding READ belowStanding WRITE setBelowStanding)
    Q_PROPERTY(int ExactStanding READ exactStanding WRITE setExactStanding)
    Q_PROPERTY(int AboveStanding READ aboveStanding WRITE setAboveStanding)
    Q_PROPERTY(int Unknown READ unknown WRITE setUnknown)
    Q_PROPERTY(int Sitting READ sitting WRITE setSitting)
    Q_PROPERTY(int Standing READ standing WRITE setStanding)
    Q_PROPERTY(int StandbyRDP READ standbyRdp WRITE setStandbyRdp)
    Q_PROPERTY(int Standby READ standby WRITE setStandby)
    Q_PROPERTY(int ManualSitting READ manualSitting WRITE setManualSitting)
    Q_PROPERTY(int ManualStanding READ manualStanding WRITE setManualStanding)
    Q_PROPERTY(int TotalSitting READ totalSitting WRITE setTotalSitting)
    Q_PROPERTY(int TotalStanding READ totalStanding WRITE setTotalStanding)
    Q_PROPERTY(int Total READ total WRITE setTotal)
    Q_PROPERTY(bool Synchronized READ synchronized WRITE setSynchronized)
public:
    // Starts with a null date, zero times and a cleared synchronized flag, taken from the member
    // initializers below.
    HbSitStandDailyUsageRecord();

    static const QString tableName;
    // Filled at program start by its definition in the .cpp, so static initializers elsewhere must
    // not depend on it.
    static const QStringList primaryKeys;
    // A new column needs its name here plus a property, an accessor pair and a member.
    static const QStringList fields;

    QDate date() const { return m_date; }
    // The date is taken unchecked, so an invalid QDate is stored too; callers validate it if they
    // need to.
    void setDate(const QDate &value) { m_date = value; }
    int deviceId() const { return m_deviceId; }
    void setDeviceId(int value) { m_deviceId = value; }
    int belowSitting() const { return m_belowSitting; }
    // The setters replace the stored time and do not add to it: after setBelowSitting(60) and
    // setBelowSitting(30) the value is 30. To accumulate, read the value first and set the sum.
    void setBelowSitting(int value) { m_belowSitting = value; }
    int exactSitting() const { return m_exactSitting; }
    void setExactSitting(int value) { m_exactSitting = value; }
    int aboveSitting() const { return m_aboveSitting; }
    void setAboveSitting(int value) { m_aboveSitting = value; }
    int inBetween() const { return m_inBetween; }
    void setInBetween(int value) { m_inBetween = value; }
    int belowStanding() const { return m_belowStanding; }
    void setBelowStanding(int value) { m_belowStanding = value; }
    int exactStanding() const { return m_exactStanding; }
    void setExactStanding(int value) { m_exactStanding = value; }
    int aboveStanding() const { return m_aboveStanding; }
    void setAboveStanding(int value) { m_aboveStanding = value; }
    int unknown() const { return m_unknown; }
    void setUnknown(int value) { m_unknown = value; }
    int sitting() const { return m_sitting; }
    // Independent of the below, exact and above values: setting those does not change this one.
    void setSitting(int value) { m_sitting = value; }
    int standing() const { return m_standing; }
    void setStanding(int value) { m_standing = value; }
    int standbyRdp() const { return m_standbyRdp; }
    // The accessors spell it Rdp while the property and column spell it RDP; code that goes
    // through the property name must use "StandbyRDP".
    void setStandbyRdp(int value) { m_standbyRdp = value; }
    int standby() const { return m_standby; }
    void setStandby(int value) { m_standby = value; }
    int manualSitting() const { return m_manualSitting; }
    void setManualSitting(int value) { m_manualSitting = value; }
    int manualStanding() const { return m_manualStanding; }
    void setManualStanding(int value) { m_manualStanding = value; }
    int totalSitting() const { return m_totalSitting; }
    // Stored as given and not summed from the other sitting values, so it goes stale if one of
    // them changes without a new total being set.
    void setTotalSitting(int value) { m_totalSitting = value; }
    int totalStanding() const { return m_totalStanding; }
    void setTotalStanding(int value) { m_totalStanding = value; }
    int total() const { return m_total; }
    // Also independent: setTotalSitting(100) leaves total() untouched. The caller that fills the
    // record keeps the totals consistent.
    void setTotal(int value) { m_total = value; }
    bool synchronized() const { return m_synchronized; }
    // Editing another field does not clear the flag, so a record changed after it was synchronized
    // must have it reset explicitly.
    void setSynchronized(bool value) { m_synchronized = value; }

private:
    // First half of the primary key and null until set; a record needs this and m_deviceId before
    // it is stored.
    QDate m_date;
    int m_deviceId = 0;
    // A time that was never set reads 0, the same as a measured time of zero.
    int m_belowSitting = 0;
    int m_exactSitting = 0;
    int m_aboveSitting = 0;
    int m_inBetween = 0;
    int m_belowStanding = 0;
    int m_exactStanding = 0;
    int m_aboveStanding = 0;
    int m_unknown = 0;
    int m_sitting = 0;
    int m_standing = 0;
    int m_standbyRdp = 0;
    int m_standby = 0;
    int m_manualSitting = 0;
    int m_manualStanding = 0;
    int m_totalSitting = 0;
    int m_totalStanding = 0;
    int m_total = 0;
    // A new record begins as not synchronized.
    bool m_synchronized = false;
};
