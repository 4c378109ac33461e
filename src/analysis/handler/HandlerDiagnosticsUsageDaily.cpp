// SPDX-License-Identifier: MIT
#include "analysis/handler/HandlerDiagnosticsUsageDaily.h"

#include "analysis/DailyPass.h"
#include "analysis/HbAnalysisEventFilter.h"
#include "analysis/HbDiagnosticsEventType.h"
#include "analysis/HbDiagnosticsSystemEvent.h"
#include "data/HbDataStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

namespace analysis::handler {

namespace {

// Today, the day of the pass before, and the earlier days without a daily row, on which the
// computer was used and diagnostics were recorded.
const QString kDaysSql = QStringLiteral(
    "SELECT DISTINCT DATE(DateStart) Date, DeviceId, '' Data FROM ComputerUse WHERE "
    "( DATE(DateStart) IN (:Today, :Previous) OR NOT EXISTS (SELECT * FROM DiagnosticsDailyUsage WHERE "
    "Date = DATE(DateStart) AND DeviceId = ComputerUse.DeviceId)) AND EXISTS (SELECT * FROM "
    "DiagnosticsUse WHERE DATE(Timestamp) = DATE(DateStart) AND DeviceId = ComputerUse.DeviceId) "
    "ORDER BY DATE(DateStart)");
const QString kDayRows = QStringLiteral("DATE(Timestamp) = :Date AND DeviceId = :DeviceId");

template<class Enum>
QString keyText(int value)
{
    const char *key = QMetaEnum::fromType<Enum>().valueToKey(value);
    return key ? QString::fromLatin1(key) : QString();
}

} // namespace

HandlerDiagnosticsUsageDaily::HandlerDiagnosticsUsageDaily(QSharedPointer<const QMap<int, QString>> actionNames)
    : HbAnalysisHandler(HbAnalysisCategory::DIAGNOSTICS, HbAnalysisEventFilter::NONE)
    , m_actionNames(std::move(actionNames))
{
}

void HandlerDiagnosticsUsageDaily::persist()
{
    runDailyPass<HbDiagnosticsDailyUsageRecord>(
        kDaysSql, m_days.bindings(), [this](const DailyPassDay &day) {
            const HbRecordList<HbDiagnosticsUseRecord> rows = HbDataStore_::instance()->selectRecords<HbDiagnosticsUseRecord>(
                kDayRows, day.bindings, QStringLiteral("Timestamp"));
            return QList<QSharedPointer<HbDiagnosticsDailyUsageRecord>>{buildDay(day.date, day.deviceId, *rows)};
        });
}

QSharedPointer<HbDiagnosticsDailyUsageRecord>
HandlerDiagnosticsUsageDaily::buildDay(const QDate &date, int deviceId,
                                       const QList<QSharedPointer<HbDiagnosticsUseRecord>> &rows) const
{
    QMap<QString, QMap<QString, int>> counts;   // type name -> event name -> count
    for (const QSharedPointer<HbDiagnosticsUseRecord> &row : rows) {
        QString type = keyText<HbDiagnosticsEventType::Flag>(row->eventType());
        if (type.isEmpty())
            type = QString::number(row->eventType());
        ++counts[type][eventName(row->eventType(), row->eventCode())];
    }
    QJsonObject object;
    for (auto type = counts.cbegin(); type != counts.cend(); ++type) {
        QJsonObject events;
        for (auto event = type->cbegin(); event != type->cend(); ++event)
            events.insert(event.key(), event.value());
        object.insert(type.key(), events);
    }
    const auto record = HbDataStore_::createRecord<HbDiagnosticsDailyUsageRecord>();
    record->setDate(date);
    record->setDeviceId(deviceId);
    record->setData(QJsonDocument(object).toJson(QJsonDocument::Indented));
    return record;
}

QString HandlerDiagnosticsUsageDaily::eventName(int eventType, int event) const
{
    QString name;
    if (eventType == HbDiagnosticsEventType::ACTION && m_actionNames)
        name = m_actionNames->value(event);
    else if (eventType == HbDiagnosticsEventType::SYSTEM)
        name = keyText<HbDiagnosticsSystemEvent::Flag>(event);
    // Events without a name keep their own id, so that no two of them share one count.
    return name.isEmpty() ? QString::number(event) : name;
}

} // namespace analysis::handler
