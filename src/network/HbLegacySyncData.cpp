// SPDX-License-Identifier: MIT
// The legacy engine's data phase: the days after the server's date are queued, then sent
// newest first, one "dataSend" each; old days end the run with a calculation request.
#include "network/HbLegacySyncController.h"

#include "core/HbClock.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/HbDovetrelDailyRecord.h"
#include "data/HbSitStandDailyBreaksRecord.h"
#include "data/HbSitStandDailyUsageRecord.h"
#include "network/HbSyncModule.h"
#include "network/HbWebRequest.h"
#include "network/detail/DailyRows.h"
#include "network/detail/LegacyAnswers.h"

#include <QLocale>
#include <QUrl>

namespace {
// Works through the data sets in a fixed order: Dovetrel days, then sit-stand days, then the
// calculation request, which leads to the end of the run. A handshake step either opens its data
// set's exchange or passes on to the next step. The start methods turn stored rows into a queue,
// which sendNewest empties one scheduled step at a time. Both start methods lower the same
// m_earliestDay, and the calculation step decides by it.
const QString kCategory = QStringLiteral("network.SyncController");
// Ascending dates put the newest day at the end of a queue, where sendNewest takes it, and line up
// the usage and breaks rows.
const QString kOrder = QStringLiteral("Date");
constexpr int kCalculationDays = 29;

QString trace(const char *method)
{
    return QStringLiteral("HbLegacySyncController_::%1 ()").arg(QLatin1String(method));
}

QString isoDay(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

void HbLegacySyncController_::onHandshakeDovetrel()
{
    HB_TRACE(kCategory, trace("onHandshakeDovetrel"));
    // sendBody puts the same data set number and version into the day's body, so the two places
    // must change together.
    if (m_modules & HbSyncModule::POST_DATA_DOVETREL)
        handshake(QStringLiteral("1"), QStringLiteral("2.0"));
    else
        schedule(&HbLegacySyncController_::onHandshakeSitStand);
}

void HbLegacySyncController_::onHandshakeSitStand()
{
    HB_TRACE(kCategory, trace("onHandshakeSitStand"));
    if (m_modules & HbSyncModule::POST_DATA_SITSTAND)
        handshake(QStringLiteral("2"), QStringLiteral("1.0"));
    else
        schedule(&HbLegacySyncController_::onSendDataCalculationRequest);
}

void HbLegacySyncController_::startDovetrelSync(const QDate &start)
{
    HB_TRACE(kCategory, QStringLiteral("HbLegacySyncController_::startDovetrelSync (const QDate&)"));
    const QDate today = HbClock::currentDate();
    const HbRecordList<HbDovetrelDailyRecord> rows = HbDataStore_::instance()->selectRecords<HbDovetrelDailyRecord>(
        detail::dailyRowsCondition(), detail::dailyRowsBindings(start), kOrder);
    for (const QSharedPointer<HbDovetrelDailyRecord> &row : std::as_const(*rows)) {
        // Today's row is queued as incomplete because its day is still going on. The flag is
        // settled here, so a row sent after midnight keeps the value it was queued with.
        m_dovetrelQueue.append({row->date(), row->date() != today, row});
        // An invalid QDate sorts before every valid one, so m_earliestDay must already hold a
        // valid date or no row can lower it.
        if (row->date() < m_earliestDay)
            m_earliestDay = row->date();
    }
    schedule(&HbLegacySyncController_::onSendDataDovetrel);
}

void HbLegacySyncController_::startSitStandSync(const QDate &start)
{
    HB_TRACE(kCategory, QStringLiteral("HbLegacySyncController_::startSitStandSync (const QDate&)"));
    HbDataStore_ *store = HbDataStore_::instance();
    const QVariantMap bindings = detail::dailyRowsBindings(start);
    const HbRecordList<HbSitStandDailyUsageRecord> usage =
        store->selectRecords<HbSitStandDailyUsageRecord>(detail::dailyRowsCondition(), bindings, kOrder);
    const HbRecordList<HbSitStandDailyBreaksRecord> breaks =
        store->selectRecords<HbSitStandDailyBreaksRecord>(detail::dailyRowsCondition(), bindings, kOrder);
    // Rows are paired by position, so lists of different length could join one day's usage with
    // another day's breaks. Nothing is queued then, and the send step scheduled below still
    // carries the run on.
    if (usage->size() != breaks->size()) {
        HB_LOG(HbLogLevel::ERROR, kCategory, QStringLiteral("Daily usage and breaks data does not match records."));
    } else {
        const QDate today = HbClock::currentDate();
        for (qsizetype i = 0; i < usage->size(); ++i) {
            const QDate day = usage->at(i)->date();
            m_sitStandQueue.append({day, day != today, usage->at(i), breaks->at(i)});
            if (day < m_earliestDay)
                m_earliestDay = day;
        }
    }
    schedule(&HbLegacySyncController_::onSendDataSitStand);
}

void HbLegacySyncController_::markSent(const DovetrelEntry &entry)
{
    entry.record->setSynchronized(true);
    HbDataStore_::instance()->updateRecord(entry.record);
    if (!entry.record->valid)
        HB_LOG(HbLogLevel::ERROR, kCategory,
               QStringLiteral("Sent day not marked as synchronized => %1").arg(isoDay(entry.day)));
}

void HbLegacySyncController_::markSent(const SitStandEntry &entry)
{
    entry.usage->setSynchronized(true);
    entry.breaks->setSynchronized(true);
    // Both rows marked or neither.
    HbDataStore_ *store = HbDataStore_::instance();
    // Each update leaves its result in its own row, so both flags are read after both writes, and
    // one invalid row makes the lambda return false.
    const bool marked = store->transaction([&] {
        store->updateRecord(entry.usage);
        store->updateRecord(entry.breaks);
        return entry.usage->valid && entry.breaks->valid;
    });
    if (!marked)
        HB_LOG(HbLogLevel::ERROR, kCategory,
               QStringLiteral("Sent day not marked as synchronized => %1").arg(isoDay(entry.day)));
}

QJsonObject HbLegacySyncController_::sendBody(const DovetrelEntry &entry) const
{
    QJsonObject body = dataBody(QStringLiteral("1"), QStringLiteral("2.0"), entry.day, entry.complete);
    QJsonValue data;
    // When companionData returns false, the body goes out without a "Data" member.
    if (detail::companionData(entry.record->data(), &data))
        body.insert(QStringLiteral("Data"), data);
    return body;
}

QJsonObject HbLegacySyncController_::sendBody(const SitStandEntry &entry) const
{
    QJsonObject body = dataBody(QStringLiteral("2"), QStringLiteral("1.0"), entry.day, entry.complete);
    body.insert(QStringLiteral("Data"), QJsonObject{{QStringLiteral("Usage"), detail::sitStandUsageTexts(*entry.usage)},
                                                    {QStringLiteral("Breaks"), detail::sitStandBreaksTexts(*entry.breaks)}});
    return body;
}

// Handles one day per call. With Monday, Tuesday and Wednesday queued, the first call sends
// Wednesday and the second Tuesday, both scheduling self; the third sends Monday and schedules
// next. The empty branch serves a queue that had no rows from the start.
template<class Entry>
void HbLegacySyncController_::sendNewest(QList<Entry> &queue, const QString &name, const QString &emptyText, Step self,
                                         Step next)
{
    if (cancelledHere())
        return;
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Sending %1 data. [%2]").arg(name).arg(queue.size()));
    if (queue.isEmpty()) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, emptyText);
        schedule(next);
        return;
    }
    emit progress(tr("Sending data to Quillmaren."));
    // A copy, because request waits for the answer and a newer run may begin meanwhile; its shared
    // pointers keep the rows alive whatever happens to the queue.
    const Entry entry = queue.last();
    QJsonObject data;
    // No step is scheduled here on false: either the run's end is already posted or a newer run
    // has taken over.
    if (!request(HbSyncApiEndpoint::SEND_DATA, sendBody(entry), "Info", &data))
        return;
    // An incomplete day is sent but left unmarked, since its row may still change.
    if (entry.complete)
        markSent(entry);
    queue.removeLast();
    schedule(queue.isEmpty() ? next : self);
}

void HbLegacySyncController_::onSendDataDovetrel()
{
    HB_TRACE(kCategory, trace("onSendDataDovetrel"));
    sendNewest(m_dovetrelQueue, QStringLiteral("Dovetrel"), QStringLiteral("No dovetrel records to synchronize."),
               &HbLegacySyncController_::onSendDataDovetrel, &HbLegacySyncController_::onHandshakeSitStand);
}

void HbLegacySyncController_::onSendDataSitStand()
{
    HB_TRACE(kCategory, trace("onSendDataSitStand"));
    sendNewest(m_sitStandQueue, QStringLiteral("SitStand"), QStringLiteral("No sit stand records to synchronize."),
               &HbLegacySyncController_::onSendDataSitStand, &HbLegacySyncController_::onSendDataCalculationRequest);
}

void HbLegacySyncController_::onSendDataCalculationRequest()
{
    HB_TRACE(kCategory, trace("onSendDataCalculationRequest"));
    // The bound is inclusive: from the 1st to the 30th of a month daysTo gives 29 and the request
    // is considered, while to the 29th it gives 28 and the step goes straight to completion.
    if (m_earliestDay.isValid() && m_earliestDay.daysTo(HbClock::currentDate()) >= kCalculationDays
        && supportsEndpoint(HbSyncApiEndpoint::SEND_DATA_CALCULATION)) {
        emit progress(tr("Sending data calculation request => %1.").arg(isoDay(m_earliestDay)));
        QJsonObject body = commonBody(QStringLiteral("5"), QStringLiteral("5.0"));
        // The C locale keeps the day and month names English whatever the user's language.
        body.insert(QStringLiteral("Date"), QLocale::c().toString(m_earliestDay, QStringLiteral("ddd MMM d yyyy")));
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Send calculate data request => %1").arg(isoDay(m_earliestDay)));
        const QString url = endpointUrl(HbSyncApiEndpoint::SEND_DATA_CALCULATION);
        // The token goes only over https; the answer is not read either way.
        if (QUrl(url).scheme() == QLatin1String("https")) {
            HbWebRequest request;
            request.setSecretBody(true);
            request.posAsync(url, body);
        }
    }
    schedule(&HbLegacySyncController_::onSynchronizeComplete);
}
