// SPDX-License-Identifier: MIT
#include "analysis/handler/AutoDeleteData.h"

#include "analysis/HbAnalysisEventFilter.h"
#include "core/HbClock.h"
#include "core/HbLogger.h"
#include "data/HbBreaksDailyUsageRecord.h"
#include "data/HbBreaksUseRecord.h"
#include "data/HbComputerApplicationDailyUsageRecord.h"
#include "data/HbComputerDailyUsageRecord.h"
#include "data/HbComputerUseApplicationRecord.h"
#include "data/HbComputerUseRecord.h"
#include "data/HbDataStore.h"
#include "data/HbDeskUseRecord.h"
#include "data/HbDiagnosticsDailyUsageRecord.h"
#include "data/HbDiagnosticsUseRecord.h"
#include "data/HbDovetrelDailyRecord.h"
#include "data/HbKeyboardUseDynamicRecord.h"
#include "data/HbKeyboardUseRecord.h"
#include "data/HbMouseUseRecord.h"
#include "data/HbSettingChangeRecord.h"
#include "data/HbSitStandDailyBreaksRecord.h"
#include "data/HbSitStandDailyUsageRecord.h"
#include "data/settings/HbSettingDefaults.h"

#include <QStringList>

namespace analysis::handler {

namespace {

const QString kCategory = QStringLiteral("analysis.AutoDeleteData");
// Raw rows of a summarised day are kept this long, whatever the retention.
constexpr int kSummarisedRawDays = 7;

// Rows whose time column lies before the day bound to :Before.
QString olderThan(const QString &column)
{
    return QStringLiteral("DATE(%1) < :Before").arg(column);
}

// Rows of the table whose time column lies before the day bound to :Before and whose day
// and device have a row in every one of the summary tables.
QString summarisedAndOlderThan(const QString &table, const QString &column, const QStringList &summaries)
{
    QString condition = olderThan(column);
    for (const QString &summary : summaries) {
        condition += QStringLiteral(" AND EXISTS (SELECT * FROM %1 WHERE %1.Date = DATE(%2.%3) AND %1.DeviceId = %2.DeviceId)")
                         .arg(summary, table, column);
    }
    return condition;
}

template<class Record>
void deleteRows(const QString &condition, const QVariantMap &bindings)
{
    HbDataStore_::instance()->deleteRecords<Record>(condition, bindings);
}

template<class Record>
void deleteSummarised(const QString &column, const QStringList &summaries, const QVariantMap &bindings)
{
    deleteRows<Record>(summarisedAndOlderThan(Record::tableName, column, summaries), bindings);
}

} // namespace

AutoDeleteData::AutoDeleteData()
    : HbAnalysisHandler(HbAnalysisCategory::MAINTENANCE, HbAnalysisEventFilter::NONE)
{
}

void AutoDeleteData::persist()
{
    HB_TRACE(kCategory, QStringLiteral("AutoDeleteData::persist ()"));
    HbDataStore_ *store = HbDataStore_::instance();
    // Never today's rows, whatever the server set.
    const qint64 days = boundedByDefault(HbSetting::AUTO_DELETE_DATA_DAYS, store->setting<int>(HbSetting::AUTO_DELETE_DATA_DAYS));
    const QDate today = HbClock::currentDate();
    // The bounds are bound as dates, never written into the statements.
    const QVariantMap retention{{QStringLiteral(":Before"), today.addDays(-days)}};
    const QVariantMap week{{QStringLiteral(":Before"), today.addDays(-kSummarisedRawDays)}};

    // Each deletion reports its own failure through the store; the next one runs all the same.
    const QString byDate = olderThan(QStringLiteral("Date"));
    deleteRows<HbComputerApplicationDailyUsageRecord>(byDate, retention);
    deleteRows<HbComputerDailyUsageRecord>(byDate, retention);
    deleteRows<HbBreaksDailyUsageRecord>(byDate, retention);
    deleteRows<HbDiagnosticsDailyUsageRecord>(byDate, retention);
    deleteRows<HbDovetrelDailyRecord>(byDate, retention);
    deleteRows<HbSitStandDailyBreaksRecord>(byDate, retention);
    deleteRows<HbSitStandDailyUsageRecord>(byDate, retention);

    const QString byStop = olderThan(QStringLiteral("DateStop"));
    deleteRows<HbComputerUseRecord>(byStop, retention);
    deleteRows<HbKeyboardUseRecord>(byStop, retention);
    deleteRows<HbKeyboardUseDynamicRecord>(byStop, retention);
    deleteRows<HbMouseUseRecord>(byStop, retention);

    const QString byTimestamp = olderThan(QStringLiteral("Timestamp"));
    deleteRows<HbBreaksUseRecord>(byTimestamp, retention);
    deleteRows<HbDeskUseRecord>(byTimestamp, retention);
    deleteRows<HbDiagnosticsUseRecord>(byTimestamp, retention);
    deleteRows<HbSettingChangeRecord>(byTimestamp, retention);

    const QString stop = QStringLiteral("DateStop");
    const QString timestamp = QStringLiteral("Timestamp");
    const QString computerDaily = HbComputerDailyUsageRecord::tableName;
    const QString sitStandDaily = HbSitStandDailyUsageRecord::tableName;
    deleteSummarised<HbComputerUseRecord>(stop, {computerDaily, sitStandDaily}, week);
    deleteSummarised<HbBreaksUseRecord>(timestamp, {HbBreaksDailyUsageRecord::tableName}, week);
    deleteSummarised<HbKeyboardUseRecord>(stop, {computerDaily}, week);
    deleteSummarised<HbKeyboardUseDynamicRecord>(stop, {computerDaily}, week);
    deleteSummarised<HbMouseUseRecord>(stop, {computerDaily}, week);
    deleteSummarised<HbDeskUseRecord>(timestamp, {HbSitStandDailyBreaksRecord::tableName, sitStandDaily}, week);

    // NOT EXISTS rather than NOT IN: a NULL among the ids would make NOT IN match nothing.
    QStringList unused;
    for (const QString &user : {HbComputerApplicationDailyUsageRecord::tableName, HbComputerUseRecord::tableName,
                                HbKeyboardUseRecord::tableName, HbMouseUseRecord::tableName}) {
        unused.append(QStringLiteral("NOT EXISTS (SELECT * FROM %1 WHERE %1.ApplicationId = %2.Id)")
                          .arg(user, HbComputerUseApplicationRecord::tableName));
    }
    deleteRows<HbComputerUseApplicationRecord>(unused.join(QStringLiteral(" AND ")), {});

    store->vacuum();
}

} // namespace analysis::handler
