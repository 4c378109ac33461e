// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

// One day of break statistics of one device.
// MonitorOnly is kept in memory only: no write binds it and no query loads it.
class HbBreaksDailyUsageRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(QDate Date READ date WRITE setDate)
    Q_PROPERTY(int DeviceId READ deviceId WRITE setDeviceId)
    Q_PROPERTY(bool MonitorOnly READ monitorOnly WRITE setMonitorOnly)
    Q_PROPERTY(bool MicropauseEnabled READ micropauseEnabled WRITE setMicropauseEnabled)
    Q_PROPERTY(int MicropauseInterval READ micropauseInterval WRITE setMicropauseInterval)
    Q_PROPERTY(int MicropauseDuration READ micropauseDuration WRITE setMicropauseDuration)
    Q_PROPERTY(int MicropauseWarningLevel READ micropauseWarningLevel WRITE setMicropauseWarningLevel)
    Q_PROPERTY(int MicropausesPrompted READ micropausesPrompted)
    Q_PROPERTY(int MicropausesTaken READ micropausesTaken WRITE setMicropausesTaken)
    Q_PROPERTY(int MicropausesIgnored READ micropausesIgnored WRITE setMicropausesIgnored)
    Q_PROPERTY(int MicropausesInsufficient READ micropausesInsufficient WRITE setMicropausesInsufficient)
    Q_PROPERTY(bool RestBreakEnabled READ restBreakEnabled WRITE setRestBreakEnabled)
    Q_PROPERTY(int RestBreakInterval READ restBreakInterval WRITE setRestBreakInterval)
    Q_PROPERTY(int RestBreakDuration READ restBreakDuration WRITE setRestBreakDuration)
    Q_PROPERTY(int RestBreakWarningLevel READ restBreakWarningLevel WRITE setRestBreakWarningLevel)
    Q_PROPERTY(int RestBreaksPrompted READ restBreaksPrompted)
    Q_PROPERTY(int RestBreaksTaken READ restBreaksTaken WRITE setRestBreaksTaken)
    Q_PROPERTY(int RestBreaksIgnored READ restBreaksIgnored WRITE setRestBreaksIgnored)
    Q_PROPERTY(int RestBreaksInsufficient READ restBreaksInsufficient WRITE setRestBreaksInsufficient)
    Q_PROPERTY(int RestBreaksTime READ restBreaksTime WRITE setRestBreaksTime)
    Q_PROPERTY(bool DailyLimitEnabled READ dailyLimitEnabled WRITE setDailyLimitEnabled)
    Q_PROPERTY(int DailyLimitInterval READ dailyLimitInterval WRITE setDailyLimitInterval)
    Q_PROPERTY(int DailyLimitWarningLevel READ dailyLimitWarningLevel WRITE setDailyLimitWarningLevel)
    Q_PROPERTY(int DailyLimitsPrompted READ dailyLimitsPrompted)
    Q_PROPERTY(int DailyLimitsTaken READ dailyLimitsTaken WRITE setDailyLimitsTaken)
    Q_PROPERTY(int DailyLimitsIgnored READ dailyLimitsIgnored WRITE setDailyLimitsIgnored)
    Q_PROPERTY(bool WeeklyLimitEnabled READ weeklyLimitEnabled WRITE setWeeklyLimitEnabled)
    Q_PROPERTY(int WeeklyLimitInterval READ weeklyLimitInterval WRITE setWeeklyLimitInterval)
    Q_PROPERTY(int WeeklyLimitWarningLevel READ weeklyLimitWarningLevel WRITE setWeeklyLimitWarningLevel)
    Q_PROPERTY(int WeeklyLimitsPrompted READ weeklyLimitsPrompted)
    Q_PROPERTY(int WeeklyLimitsTaken READ weeklyLimitsTaken WRITE setWeeklyLimitsTaken)
    Q_PROPERTY(int WeeklyLimitsIgnored READ weeklyLimitsIgnored WRITE setWeeklyLimitsIgnored)
    Q_PROPERTY(bool Synchronized READ synchronized WRITE setSynchronized)
public:
    // A new record is an empty day: invalid date, device 0, counts at 0 and switches off.
    // HbDataStore_ sets valid when it loads the record and updates it with the result of each
    // write.
    HbBreaksDailyUsageRecord();

    // A static object initialised at run time in the .cpp file, so static initialisers of other
    // source files must not rely on it.
    static const QString tableName;
    // updateRow and upsertRow refuse to write when this list is empty.
    static const QStringList primaryKeys;
    // A new column needs an entry here as well as a property; a property without an entry, such as
    // MonitorOnly, stays in memory.
    static const QStringList fields;

    QDate date() const { return m_date; }
    // The date is half of the row's key. Changing it on a loaded record and upserting writes the
    // row of the new day and leaves the old day's row as it was.
    void setDate(const QDate &value) { m_date = value; }
    // 0 stands for no device: findOrAddDeviceId gives out ids from 1 and returns 0 when it fails.
    int deviceId() const { return m_deviceId; }
    void setDeviceId(int value) { m_deviceId = value; }
    // False on a freshly loaded record, whatever it was when the row was written.
    bool monitorOnly() const { return m_monitorOnly; }
    void setMonitorOnly(bool value) { m_monitorOnly = value; }
    // The break settings are columns beside the counts, so each day's row carries its own copy of
    // them.
    bool micropauseEnabled() const { return m_micropauseEnabled; }
    void setMicropauseEnabled(bool value) { m_micropauseEnabled = value; }
    int micropauseInterval() const { return m_micropauseInterval; }
    // Takes any number as it is; neither the range nor the relation to the duration is checked
    // here.
    void setMicropauseInterval(int value) { m_micropauseInterval = value; }
    int micropauseDuration() const { return m_micropauseDuration; }
    void setMicropauseDuration(int value) { m_micropauseDuration = value; }
    int micropauseWarningLevel() const { return m_micropauseWarningLevel; }
    void setMicropauseWarningLevel(int value) { m_micropauseWarningLevel = value; }
    // Never stored on its own: the sum of its parts.
    int micropausesPrompted() const { return m_micropausesTaken + m_micropausesIgnored; }
    int micropausesTaken() const { return m_micropausesTaken; }
    // Raises or lowers micropausesPrompted by the same amount. With 5 taken and 2 ignored the sum
    // is 7; setting 6 here makes it 8.
    void setMicropausesTaken(int value) { m_micropausesTaken = value; }
    int micropausesIgnored() const { return m_micropausesIgnored; }
    // The other half of micropausesPrompted, so a break moved from ignored to taken needs both
    // setters to keep the sum unchanged.
    void setMicropausesIgnored(int value) { m_micropausesIgnored = value; }
    // Not part of micropausesPrompted: 5 taken, 2 ignored and 1 insufficient still give 7.
    int micropausesInsufficient() const { return m_micropausesInsufficient; }
    void setMicropausesInsufficient(int value) { m_micropausesInsufficient = value; }
    bool restBreakEnabled() const { return m_restBreakEnabled; }
    void setRestBreakEnabled(bool value) { m_restBreakEnabled = value; }
    int restBreakInterval() const { return m_restBreakInterval; }
    void setRestBreakInterval(int value) { m_restBreakInterval = value; }
    int restBreakDuration() const { return m_restBreakDuration; }
    void setRestBreakDuration(int value) { m_restBreakDuration = value; }
    int restBreakWarningLevel() const { return m_restBreakWarningLevel; }
    void setRestBreakWarningLevel(int value) { m_restBreakWarningLevel = value; }
    // Worked out at each call, so it cannot drift from its parts: 3 taken and 1 ignored give 4.
    // Insufficient rest breaks are left out, as for micropauses.
    int restBreaksPrompted() const { return m_restBreaksTaken + m_restBreaksIgnored; }
    int restBreaksTaken() const { return m_restBreaksTaken; }
    void setRestBreaksTaken(int value) { m_restBreaksTaken = value; }
    int restBreaksIgnored() const { return m_restBreaksIgnored; }
    void setRestBreaksIgnored(int value) { m_restBreaksIgnored = value; }
    int restBreaksInsufficient() const { return m_restBreaksInsufficient; }
    void setRestBreaksInsufficient(int value) { m_restBreaksInsufficient = value; }
    int restBreaksTime() const { return m_restBreaksTime; }
    // Replaces the stored total; a caller that adds a break's time must read the old value first.
    void setRestBreaksTime(int value) { m_restBreaksTime = value; }
    bool dailyLimitEnabled() const { return m_dailyLimitEnabled; }
    void setDailyLimitEnabled(bool value) { m_dailyLimitEnabled = value; }
    int dailyLimitInterval() const { return m_dailyLimitInterval; }
    void setDailyLimitInterval(int value) { m_dailyLimitInterval = value; }
    int dailyLimitWarningLevel() const { return m_dailyLimitWarningLevel; }
    void setDailyLimitWarningLevel(int value) { m_dailyLimitWarningLevel = value; }
    // Computed from the two counts below. As there is no setter, a value in the
    // DailyLimitsPrompted column is passed over on loading and replaced by this sum on the next
    // write.
    int dailyLimitsPrompted() const { return m_dailyLimitsTaken + m_dailyLimitsIgnored; }
    int dailyLimitsTaken() const { return m_dailyLimitsTaken; }
    void setDailyLimitsTaken(int value) { m_dailyLimitsTaken = value; }
    int dailyLimitsIgnored() const { return m_dailyLimitsIgnored; }
    void setDailyLimitsIgnored(int value) { m_dailyLimitsIgnored = value; }
    bool weeklyLimitEnabled() const { return m_weeklyLimitEnabled; }
    void setWeeklyLimitEnabled(bool value) { m_weeklyLimitEnabled = value; }
    int weeklyLimitInterval() const { return m_weeklyLimitInterval; }
    void setWeeklyLimitInterval(int value) { m_weeklyLimitInterval = value; }
    int weeklyLimitWarningLevel() const { return m_weeklyLimitWarningLevel; }
    void setWeeklyLimitWarningLevel(int value) { m_weeklyLimitWarningLevel = value; }
    // Follows the same rule as the daily sum: 1 taken and 0 ignored give 1, whatever the enabled
    // switch says.
    int weeklyLimitsPrompted() const { return m_weeklyLimitsTaken + m_weeklyLimitsIgnored; }
    int weeklyLimitsTaken() const { return m_weeklyLimitsTaken; }
    void setWeeklyLimitsTaken(int value) { m_weeklyLimitsTaken = value; }
    int weeklyLimitsIgnored() const { return m_weeklyLimitsIgnored; }
    void setWeeklyLimitsIgnored(int value) { m_weeklyLimitsIgnored = value; }
    // A column of its own, so the mark survives closing the store.
    bool synchronized() const { return m_synchronized; }
    // The other setters do not clear this mark. Code that changes a count of a row already marked
    // must set it to false itself if the row is to count as changed.
    void setSynchronized(bool value) { m_synchronized = value; }

private:
    // A default QDate is invalid, so the date has to be set before a new record is written.
    QDate m_date;
    // Must also be set before writing; 0 is not an id that DeviceIds gives out.
    int m_deviceId = 0;
    bool m_monitorOnly = false;            // not a field
    bool m_micropauseEnabled = false;
    int m_micropauseInterval = 0;
    int m_micropauseDuration = 0;
    int m_micropauseWarningLevel = 0;
    // This and the ignored count are all that is held of the prompted breaks; a separate member
    // for the sum would have to be updated by both setters.
    int m_micropausesTaken = 0;
    int m_micropausesIgnored = 0;
    int m_micropausesInsufficient = 0;
    bool m_restBreakEnabled = false;
    int m_restBreakInterval = 0;
    int m_restBreakDuration = 0;
    int m_restBreakWarningLevel = 0;
    // Like the micropause pair, this and the next member feed the prompted sum, so loading the two
    // columns restores it.
    int m_restBreaksTaken = 0;
    int m_restBreaksIgnored = 0;
    int m_restBreaksInsufficient = 0;
    int m_restBreaksTime = 0;
    bool m_dailyLimitEnabled = false;
    int m_dailyLimitInterval = 0;
    int m_dailyLimitWarningLevel = 0;
    // Limits have only taken and ignored counts, without the insufficient count that the breaks
    // have.
    int m_dailyLimitsTaken = 0;
    int m_dailyLimitsIgnored = 0;
    bool m_weeklyLimitEnabled = false;
    int m_weeklyLimitInterval = 0;
    int m_weeklyLimitWarningLevel = 0;
    int m_weeklyLimitsTaken = 0;
    int m_weeklyLimitsIgnored = 0;
    // False at first, so a new row is written as not yet synchronized unless the caller says
    // otherwise.
    bool m_synchronized = false;
};
