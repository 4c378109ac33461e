// SPDX-License-Identifier: MIT
// The daily uploads: the days after the service's last-sync date, one request per day.
#include "network/HbSaasApiFeatures.h"

#include "core/HbClock.h"
#include "core/HbError.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/HbDovetrelDailyRecord.h"
#include "data/HbSitStandDailyBreaksRecord.h"
#include "data/HbSitStandDailyUsageRecord.h"
#include "network/detail/DailyRows.h"

#include <QCoreApplication>
#include <QJsonValue>

namespace {
// Oldest day first. The companion upload depends on it when it stops at a failure, and the
// sit-stand upload when it pairs two lists by index.
const QString kOrder = QStringLiteral("DATE(Date) ASC");
constexpr int kPlatform = 200;
// How far back an upload reaches when the service names no usable last-sync date.
constexpr int kDaysWithoutDate = 28;
} // namespace

// The number goes into both the last-sync query and each body, so the date received belongs to the
// same data set as the rows sent.
HbSaasApiPostData::HbSaasApiPostData(HbSaasApiFeatureId::Flag id, const QString &displayName, int dataSet,
                                     HbSaasApiController_ *controller)
    : HbSaasApiFeature(id, displayName, controller)
    , dataSet(dataSet)
{
}

// First of two steps: the answer's date goes through onLastSync() to the derived class's upload().
// If this request fails, nothing is uploaded.
void HbSaasApiPostData::doExecute()
{
    get(QStringLiteral("user/last-sync?dataSet=%1").arg(dataSet), [this](const QJsonObject &data) { onLastSync(data); },
        recordError());
}

QDate HbSaasApiPostData::startDate(const QJsonObject &data) const
{
    // A missing, empty or malformed date all parse to an invalid QDate and take the fallback: on
    // the 29th of a month, 28 days back is the 1st.
    const QDate date = QDate::fromString(data.value(QLatin1String("LastSyncDate")).toString(), Qt::ISODate);
    // Logs the date as answered, not the fallback; an invalid date prints as empty text.
    log(HbLogLevel::DEBUG, QStringLiteral("Last sync date => %1.").arg(date.toString(QStringLiteral("yyyy-MM-dd"))));
    return date.isValid() ? date : HbClock::currentDate().addDays(-kDaysWithoutDate);
}

QVariantMap HbSaasApiPostData::selectionBindings(const QDate &start)
{
    // These values fill the placeholders of detail::dailyRowsCondition(), so the two must be used
    // together and changed together.
    return detail::dailyRowsBindings(start);
}

void HbSaasApiPostData::onLastSync(const QJsonObject &data)
{
    upload(startDate(data));
}

// Today goes out with "DataComplete" 0, since the day can still gain data; any other day gets 1.
// The data may be a string, as for the companion, or an object, as for sit-stand.
QJsonObject HbSaasApiPostData::body(const QDate &day, const QJsonValue &data) const
{
    return {{QStringLiteral("DataDate"), day.toString(Qt::ISODate)},
            {QStringLiteral("DataSet"), dataSet},
            {QStringLiteral("ClientVersion"), QCoreApplication::applicationVersion()},
            {QStringLiteral("DataComplete"), day == HbClock::currentDate() ? 0 : 1},
            {QStringLiteral("Data"), data},
            {QStringLiteral("Platform"), kPlatform}};
}

bool HbSaasApiPostData::postBody(const QJsonObject &body, const QDate &day, const std::function<void()> &onPosted)
{
    // Stays false when the request fails. The handler captures this local and the parameters by
    // reference, so it must run before post() returns.
    bool posted = false;
    post(QStringLiteral("user/data"), body,
         [&](const QJsonObject &) {
             log(HbLogLevel::DEBUG, QStringLiteral("Posted daily data => %1.").arg(day.toString(Qt::ISODate)));
             onPosted();
             posted = true;
         },
         recordError());
    return posted;
}

// Data set 1

HbSaasApiPostDataBreaks::HbSaasApiPostDataBreaks(HbSaasApiController_ *controller)
    : HbSaasApiPostData(HbSaasApiFeatureId::POST_DATA_BREAKS, QStringLiteral("PostDataBreaks"), 1, controller)
{
}

// Stops at the first day that is not taken. With three days selected and the second refused, the
// first is marked, and the second and third are left for a later upload.
void HbSaasApiPostDataBreaks::upload(const QDate &start)
{
    const HbRecordList<HbDovetrelDailyRecord> rows =
        HbDataStore_::instance()->selectRecords<HbDovetrelDailyRecord>(detail::dailyRowsCondition(), selectionBindings(start), kOrder);
    if (rows->isEmpty())
        log(HbLogLevel::DEBUG, QStringLiteral("No records."));
    // In order: a day the service missed would otherwise lie behind its last-sync date.
    for (const QSharedPointer<HbDovetrelDailyRecord> &row : std::as_const(*rows)) {
        if (!postData(row))
            break;
    }
}

bool HbSaasApiPostDataBreaks::postData(const QSharedPointer<HbDovetrelDailyRecord> &record)
{
    // The companion's JSON goes as the text stored, neither parsed nor re-encoded.
    const QJsonObject data = body(record->date(), QString::fromUtf8(record->data()));
    // The row is marked only once the service has taken it. The callback holds the shared pointer,
    // so the record stays alive until then.
    return postBody(data, record->date(), [record] {
        record->setSynchronized(true);
        HbDataStore_::instance()->updateRecord(record);
    });
}

// Data set 2

HbSaasApiPostDataSitStand::HbSaasApiPostDataSitStand(HbSaasApiController_ *controller)
    : HbSaasApiPostData(HbSaasApiFeatureId::POST_DATA_SITSTAND, QStringLiteral("PostDataSitStand"), 2, controller)
{
}

// Usage and breaks are separate tables but travel in one body per day. Both selections use the
// same condition, bindings and order, so equal positions are meant to hold the same day.
void HbSaasApiPostDataSitStand::upload(const QDate &start)
{
    HbDataStore_ *store = HbDataStore_::instance();
    const QVariantMap bindings = selectionBindings(start);
    const HbRecordList<HbSitStandDailyUsageRecord> usage =
        store->selectRecords<HbSitStandDailyUsageRecord>(detail::dailyRowsCondition(), bindings, kOrder);
    const HbRecordList<HbSitStandDailyBreaksRecord> breaks =
        store->selectRecords<HbSitStandDailyBreaksRecord>(detail::dailyRowsCondition(), bindings, kOrder);
    // Three usage rows against two breaks rows cannot be paired by index, so the upload reports an
    // error and posts none of them.
    if (usage->size() != breaks->size()) {
        onError(HbError(HbErrorCode::INVALID_DATA, QStringLiteral("Usage and breaks daily records mismatch."), 200));
        return;
    }
    if (usage->isEmpty())
        log(HbLogLevel::DEBUG, QStringLiteral("No records."));
    for (qsizetype i = 0; i < usage->size(); ++i)
        postData(usage->at(i), breaks->at(i));
}

// The usage row supplies the date for the whole body; the breaks row adds only its texts.
bool HbSaasApiPostDataSitStand::postData(const QSharedPointer<HbSitStandDailyUsageRecord> &usage,
                                         const QSharedPointer<HbSitStandDailyBreaksRecord> &breaks)
{
    const QJsonObject data{{QStringLiteral("Usage"), detail::sitStandUsageTexts(*usage)},
                           {QStringLiteral("Breaks"), detail::sitStandBreaksTexts(*breaks)}};
    return postBody(body(usage->date(), data), usage->date(), [usage, breaks] {
        usage->setSynchronized(true);
        breaks->setSynchronized(true);
        // One transaction: both rows marked or neither, and one disk sync instead of two.
        HbDataStore_ *store = HbDataStore_::instance();
        // The callback returns true only if both records are still valid after their updates.
        store->transaction([&] {
            store->updateRecord(usage);
            store->updateRecord(breaks);
            return usage->valid && breaks->valid;
        });
    });
}
