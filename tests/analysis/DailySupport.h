// SPDX-License-Identifier: MIT
#pragma once

#include "UsePeriodSupport.h"
#include "data/HbBreaksUseRecord.h"
#include "data/HbComputerUseRecord.h"
#include "data/HbSettingChangeRecord.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

// Stored rows for the daily handler tests: periods, break events and setting changes at
// given times of a day.
namespace test {

inline QDateTime at(const QDate &date, const QString &time)
{
    return QDateTime(date, QTime::fromString(time, Qt::ISODate));
}

// A period of the table from start to stop ("hh:mm:ss") on the day.
template<class Record = HbComputerUseRecord>
void insertPeriod(const QDate &date, const QString &start, const QString &stop, int applicationId = 1,
                  const QByteArray &data = QByteArray(""), int deviceId = kDeviceId)
{
    const QSharedPointer<Record> record = HbDataStore_::createRecord<Record>();
    record->setDateStart(at(date, start));
    record->setDateStop(at(date, stop));
    record->setDeviceId(deviceId);
    record->setApplicationId(applicationId);
    record->setData(data);
    HbDataStore_::instance()->insertRecord(record);
    QVERIFY(record->valid);
}

inline void insertBreak(const QDateTime &timestamp, int breakType, int eventType, int deviceId = kDeviceId)
{
    const auto record = HbDataStore_::createRecord<HbBreaksUseRecord>();
    record->setTimestamp(timestamp);
    record->setDeviceId(deviceId);
    record->setBreakType(breakType);
    record->setEventType(eventType);
    HbDataStore_::instance()->insertRecord(record);
    QVERIFY(record->valid);
}

inline void insertSettingChange(const QDateTime &timestamp, int setting, const QVariant &newValue,
                                int deviceId = kDeviceId)
{
    const auto record = HbDataStore_::createRecord<HbSettingChangeRecord>();
    record->setTimestamp(timestamp);
    record->setDeviceId(deviceId);
    record->setSetting(setting);
    record->setNewValue(newValue);
    HbDataStore_::instance()->insertRecord(record);
    QVERIFY(record->valid);
}

// The table's one row of the day, or null when there is none or more than one.
template<class Record>
QSharedPointer<Record> storedDay(const QDate &date)
{
    const auto records = HbDataStore_::instance()->selectRecords<Record>(QStringLiteral("Date = :Date"),
                                                                         {{QStringLiteral(":Date"), date}});
    return records->size() == 1 ? records->first() : nullptr;
}

// Marks every row of the table as sent, so a rebuild shows as Synchronized false again.
template<class Record>
void markSynchronized()
{
    const auto records = HbDataStore_::instance()->selectRecords<Record>(QString());
    for (const auto &record : std::as_const(*records)) {
        record->setSynchronized(true);
        HbDataStore_::instance()->updateRecord(record);
    }
}

} // namespace test
