// SPDX-License-Identifier: MIT
#include "analysis/HandlerApplicationUsageDaily.h"

#include "analysis/DailyPass.h"
#include "analysis/HbAnalysisEventFilter.h"

#include <QMap>

namespace analysis {

namespace {
// Today, the day of the pass before, and every day with computer use that lacks its daily or
// its per-application rows.
const QString kDaysSql = QStringLiteral(
    "SELECT DISTINCT DATE(DateStart) AS Date, DeviceId FROM ComputerUse "
    "WHERE DATE(DateStart) IN (:Today, :Previous) "
    "OR NOT EXISTS (SELECT * FROM ComputerDailyUsage WHERE ComputerDailyUsage.Date = DATE(ComputerUse.DateStart) "
    "AND ComputerDailyUsage.DeviceId = ComputerUse.DeviceId) "
    "OR NOT EXISTS (SELECT * FROM ComputerApplicationDailyUsage "
    "WHERE ComputerApplicationDailyUsage.Date = DATE(ComputerUse.DateStart) "
    "AND ComputerApplicationDailyUsage.DeviceId = ComputerUse.DeviceId) "
    "ORDER BY Date, DeviceId");
} // namespace

HandlerApplicationUsageDaily::HandlerApplicationUsageDaily()
    : HbAnalysisHandler(HbAnalysisCategory::DEVICE, HbAnalysisEventFilter::NONE)
{
}

void HandlerApplicationUsageDaily::persist()
{
    runDailyPass<HbComputerApplicationDailyUsageRecord>(
        kDaysSql, m_days.bindings(), [this](const DailyPassDay &day) {
            return buildDay(day.date, day.deviceId, loadDayPeriods(day.bindings));
        });
}

QList<QSharedPointer<HbComputerApplicationDailyUsageRecord>>
HandlerApplicationUsageDaily::buildDay(const QDate &date, int deviceId, const DayPeriods &periods)
{
    QMap<int, UsageTotals> byApplication;
    for (const QSharedPointer<HbComputerUseRecord> &period : periods.computerUse)
        byApplication[period->applicationId()].addComputerUse(*period);
    for (const QSharedPointer<HbKeyboardUseRecord> &period : periods.keyboard)
        byApplication[period->applicationId()].addKeyboard(*period, this);
    for (const QSharedPointer<HbKeyboardUseDynamicRecord> &period : periods.keyboardDynamic)
        byApplication[period->applicationId()].addKeyboardDynamic(*period);
    for (const QSharedPointer<HbMouseUseRecord> &period : periods.mouse)
        byApplication[period->applicationId()].addMouse(*period, this);

    QList<QSharedPointer<HbComputerApplicationDailyUsageRecord>> records;
    for (auto it = byApplication.constBegin(); it != byApplication.constEnd(); ++it) {
        const auto record = HbDataStore_::createRecord<HbComputerApplicationDailyUsageRecord>();
        record->setDate(date);
        record->setDeviceId(deviceId);
        record->setApplicationId(it.key());
        it.value().store(record.data());
        records.append(record);
    }
    return records;
}

} // namespace analysis
