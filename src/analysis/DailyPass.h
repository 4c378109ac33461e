// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStore.h"

#include <QDate>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace analysis {

// One day and device of a daily pass; bindings holds ":Date" and ":DeviceId" for the
// day's queries (such as "DATE(DateStart) = :Date AND DeviceId = :DeviceId").
struct DailyPassDay
{
    QDate date;
    int deviceId = 0;
    QVariantMap bindings;
};

// Builds the summary rows of one day and device; may read any rows through the store.
template<class Target>
using DailyPassBuild = std::function<QList<QSharedPointer<Target>>(const DailyPassDay &day)>;

namespace detail {
extern const QString kDailyPassTargetCondition;   // "DATE(Date) = :Date AND DeviceId = :DeviceId"
// The days in the query's order, each rebuilt, with one turn of the event loop after each
// unless a NoYieldScope lives.
void forEachDay(const QList<DailyPassDay> &days, const std::function<void(const DailyPassDay &)> &rebuild);
DailyPassDay dailyPassDay(const QVariant &date, const QVariant &deviceId);

// While one lives (GUI thread), daily passes do not let the event loop run between days.
class NoYieldScope
{
public:
    NoYieldScope();
    ~NoYieldScope();
    NoYieldScope(const NoYieldScope &) = delete;
    NoYieldScope &operator=(const NoYieldScope &) = delete;
};
} // namespace detail

// The days a daily pass rebuilds besides those without a summary: ":Today", and ":Previous",
// the day of the handler's pass before when the date has changed since (else today again).
// The last rows of a day (a period still open at midnight, the events since the last pass)
// are stored by the first pass after it, when the day already has its summary: that pass
// builds the day again. One per handler, kept for the run; each call is one pass.
class DailyPassDays
{
public:
    QVariantMap bindings();

private:
    QDate m_lastPass;   // HbClock's date at the last pass
};

// The daily recomputation of a summary table Target (a record with Date and DeviceId).
// daysSql is a full SELECT giving distinct Date and DeviceId columns (any other column a
// constant): the days to rebuild, which are today, the day of the pass before and the days
// that have source rows but no summary yet. Bind ":Today" and ":Previous" from DailyPassDays
// rather than asking SQLite for 'now'. For each day, build gives the new rows; they get the
// day's Date and DeviceId and replace the day's old rows in one transaction, so a failed
// insert keeps the old rows. The event loop runs once after each day (unless a NoYieldScope
// lives), so events (even another pass) are handled meanwhile: each day is rebuilt from stored
// rows, so a second pass does no harm.
template<class Target>
void runDailyPass(const QString &daysSql, const QVariantMap &daysBindings, const DailyPassBuild<Target> &build)
{
    HbDataStore_ *store = HbDataStore_::instance();
    QList<DailyPassDay> days;
    const HbRecordList<Target> pairs = store->selectRecordsSql<Target>(daysSql, daysBindings);
    for (const QSharedPointer<Target> &pair : std::as_const(*pairs))
        days.append(detail::dailyPassDay(pair->property("Date"), pair->property("DeviceId")));
    detail::forEachDay(days, [store, &build](const DailyPassDay &day) {
        const QList<QSharedPointer<Target>> records = build(day);
        for (const QSharedPointer<Target> &record : records) {
            record->setProperty("Date", day.date);
            record->setProperty("DeviceId", day.deviceId);
        }
        store->transaction([&] {
            store->deleteRecords<Target>(detail::kDailyPassTargetCondition, day.bindings);
            for (const QSharedPointer<Target> &record : records) {
                store->insertRecord(record);
                if (!record->valid)
                    return false;
            }
            return true;
        });
    });
}

} // namespace analysis
