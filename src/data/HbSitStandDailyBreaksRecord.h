// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

// One day of sit-stand changes and prompts of one device.
class HbSitStandDailyBreaksRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(QDate Date READ date WRITE setDate)
    Q_PROPERTY(int DeviceId READ deviceId WRITE setDeviceId)
    Q_PROPERTY(int Breaks READ breaks WRITE setBreaks)
    Q_PROPERTY(int Prompts READ prompts WRITE setPrompts)
    Q_PROPERTY(int ChangesPrompted READ changesPrompted WRITE setChangesPrompted)
    Q_PROPERTY(int ChangesVoluntary READ changesVoluntary WRITE setChangesVoluntary)
    Q_PROPERTY(int ChangesPostural READ changesPostural WRITE setChangesPostural)
    Q_PROPERTY(int ChangesHardware READ changesHardware WRITE setChangesHardware)
    Q_PROPERTY(int ChangesSoftware READ changesSoftware WRITE setChangesSoftware)
    Q_PROPERTY(int ChangesUnknown READ changesUnknown WRITE setChangesUnknown)
    Q_PROPERTY(int ChangesNoAutoMove READ changesNoAutoMove WRITE setChangesNoAutoMove)
    Q_PROPERTY(int ChangesAutoMove READ changesAutoMove WRITE setChangesAutoMove)
    Q_PROPERTY(int ChangesShortcut READ changesShortcut WRITE setChangesShortcut)
    Q_PROPERTY(int ChangesTotal READ changesTotal WRITE setChangesTotal)
    Q_PROPERTY(double ChangesAvgPerHour READ changesAvgPerHour WRITE setChangesAvgPerHour)
    Q_PROPERTY(int ChangesAvgTimeBetween READ changesAvgTimeBetween WRITE setChangesAvgTimeBetween)
    Q_PROPERTY(int Calories READ calories WRITE setCalories)
    Q_PROPERTY(int Ignores READ ignores WRITE setIgnores)
    Q_PROPERTY(int QuitCount READ quitCount WRITE setQuitCount)
    Q_PROPERTY(int ReminderLevel READ reminderLevel WRITE setReminderLevel)
    Q_PROPERTY(bool Synchronized READ synchronized WRITE setSynchronized)
public:
    // Starts with a null date, zero numbers and a cleared synchronized flag, all from the member
    // initializers below.
    HbSitStandDailyBreaksRecord();

    static const QString tableName;
    // Defined in the .cpp and filled at program start, so static initializers in other source
    // files must not rely on it being ready.
    static const QStringList primaryKeys;
    // Adding a column means adding its name to this list as well as a property, an accessor pair
    // and a member.
    static const QStringList fields;

    QDate date() const { return m_date; }
    // Stored as given, with no validity check. A QDate carries neither time nor zone, so the
    // caller decides which calendar day a change near midnight belongs to.
    void setDate(const QDate &value) { m_date = value; }
    int deviceId() const { return m_deviceId; }
    void setDeviceId(int value) { m_deviceId = value; }
    int breaks() const { return m_breaks; }
    // Like the other setters, this overwrites and does not add: setBreaks(2) followed by
    // setBreaks(3) leaves 3, so a running count needs the old value read first.
    void setBreaks(int value) { m_breaks = value; }
    int prompts() const { return m_prompts; }
    void setPrompts(int value) { m_prompts = value; }
    int changesPrompted() const { return m_changesPrompted; }
    void setChangesPrompted(int value) { m_changesPrompted = value; }
    int changesVoluntary() const { return m_changesVoluntary; }
    void setChangesVoluntary(int value) { m_changesVoluntary = value; }
    int changesPostural() const { return m_changesPostural; }
    void setChangesPostural(int value) { m_changesPostural = value; }
    int changesHardware() const { return m_changesHardware; }
    void setChangesHardware(int value) { m_changesHardware = value; }
    int changesSoftware() const { return m_changesSoftware; }
    void setChangesSoftware(int value) { m_changesSoftware = value; }
    int changesUnknown() const { return m_changesUnknown; }
    void setChangesUnknown(int value) { m_changesUnknown = value; }
    int changesNoAutoMove() const { return m_changesNoAutoMove; }
    void setChangesNoAutoMove(int value) { m_changesNoAutoMove = value; }
    int changesAutoMove() const { return m_changesAutoMove; }
    void setChangesAutoMove(int value) { m_changesAutoMove = value; }
    int changesShortcut() const { return m_changesShortcut; }
    void setChangesShortcut(int value) { m_changesShortcut = value; }
    int changesTotal() const { return m_changesTotal; }
    // The total is stored on its own and not derived here: setChangesPrompted(2) leaves
    // changesTotal() as it was. Whoever changes one of the counts must also set the total.
    void setChangesTotal(int value) { m_changesTotal = value; }
    double changesAvgPerHour() const { return m_changesAvgPerHour; }
    // Kept as a double so that a fraction survives: 2.5 reads back as 2.5. It is not recalculated
    // when the total changes.
    void setChangesAvgPerHour(double value) { m_changesAvgPerHour = value; }
    int changesAvgTimeBetween() const { return m_changesAvgTimeBetween; }
    // A whole number, unlike the hourly average: passing 12.7 would be cut to 12 by the conversion
    // to int.
    void setChangesAvgTimeBetween(int value) { m_changesAvgTimeBetween = value; }
    int calories() const { return m_calories; }
    void setCalories(int value) { m_calories = value; }
    int ignores() const { return m_ignores; }
    void setIgnores(int value) { m_ignores = value; }
    int quitCount() const { return m_quitCount; }
    void setQuitCount(int value) { m_quitCount = value; }
    int reminderLevel() const { return m_reminderLevel; }
    void setReminderLevel(int value) { m_reminderLevel = value; }
    bool synchronized() const { return m_synchronized; }
    // No other setter clears this flag, so a record edited after setSynchronized(true) still reads
    // true until the caller resets it.
    void setSynchronized(bool value) { m_synchronized = value; }

private:
    // Null until set. Together with m_deviceId it forms the primary key, so set both before the
    // record is stored.
    QDate m_date;
    int m_deviceId = 0;
    // Zero is also the starting value of the counts, so a count that was never set reads the same
    // as one that was set to zero.
    int m_breaks = 0;
    int m_prompts = 0;
    int m_changesPrompted = 0;
    int m_changesVoluntary = 0;
    int m_changesPostural = 0;
    int m_changesHardware = 0;
    int m_changesSoftware = 0;
    int m_changesUnknown = 0;
    int m_changesNoAutoMove = 0;
    int m_changesAutoMove = 0;
    int m_changesShortcut = 0;
    int m_changesTotal = 0;
    double m_changesAvgPerHour = 0.0;
    int m_changesAvgTimeBetween = 0;
    int m_calories = 0;
    int m_ignores = 0;
    int m_quitCount = 0;
    int m_reminderLevel = 0;
    // A new record begins as not synchronized.
    bool m_synchronized = false;
};
