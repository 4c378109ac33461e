// SPDX-License-Identifier: MIT
#include "analysis/HandlerUsageDaily.h"

#include "analysis/DailyPass.h"
#include "analysis/HbAnalysisEventFilter.h"
#include "HbState/HbBreakSignal.h"
#include "HbState/HbStateMachineType.h"

namespace analysis {

namespace {
// Today, the day of the pass before, and every day with computer use but no summary yet.
const QString kDaysSql = QStringLiteral(
    "SELECT DISTINCT DATE(DateStart) AS Date, DeviceId FROM ComputerUse "
    "WHERE DATE(DateStart) IN (:Today, :Previous) OR NOT EXISTS (SELECT * FROM ComputerDailyUsage "
    "WHERE ComputerDailyUsage.Date = DATE(ComputerUse.DateStart) "
    "AND ComputerDailyUsage.DeviceId = ComputerUse.DeviceId) "
    "ORDER BY Date, DeviceId");
} // namespace

HandlerUsageDaily::HandlerUsageDaily()
    : HbAnalysisHandler(HbAnalysisCategory::DEVICE, HbAnalysisEventFilter::NONE)
{
}

void HandlerUsageDaily::persist()
{
    runDailyPass<HbComputerDailyUsageRecord>(kDaysSql, m_days.bindings(),
                                             [this](const DailyPassDay &day) {
                                                 return QList<QSharedPointer<HbComputerDailyUsageRecord>>{
                                                     buildDay(day.date, loadDayPeriods(day.bindings),
                                                              dayBreaks(day.bindings))};
                                             });
}

QSharedPointer<HbComputerDailyUsageRecord> HandlerUsageDaily::buildDay(const QDate &date, const DayPeriods &periods,
                                                                       const BreaksUseList &breaks)
{
    UsageTotals totals;
    QTime dayStart;
    QTime dayEnd;
    for (const QSharedPointer<HbComputerUseRecord> &period : periods.computerUse) {
        totals.addComputerUse(*period);
        const QTime start = period->dateStart().time();
        // A period that goes on past midnight counts for the day it began, so that day's use
        // lasts to its end; the time of day of the stop would put the end before the start.
        const bool pastMidnight = period->dateStop().date() > period->dateStart().date();
        const QTime stop = pastMidnight ? QTime(23, 59, 59, 999) : period->dateStop().time();
        if (!dayStart.isValid() || start < dayStart)
            dayStart = start;
        if (!dayEnd.isValid() || stop > dayEnd)
            dayEnd = stop;
    }
    for (const QSharedPointer<HbKeyboardUseRecord> &period : periods.keyboard)
        totals.addKeyboard(*period, this);
    for (const QSharedPointer<HbKeyboardUseDynamicRecord> &period : periods.keyboardDynamic)
        totals.addKeyboardDynamic(*period);
    for (const QSharedPointer<HbMouseUseRecord> &period : periods.mouse)
        totals.addMouse(*period, this);

    const QSharedPointer<HbComputerDailyUsageRecord> record = HbDataStore_::createRecord<HbComputerDailyUsageRecord>();
    record->setDate(date);
    record->setDayStart(dayStart);
    record->setDayEnd(dayEnd);
    totals.store(record.data());
    record->setStandbyTime(int(standbyMSecs(periods.computerUse, breaks) / 1000));
    return record;
}

qint64 HandlerUsageDaily::standbyMSecs(const ComputerUseList &periods, const BreaksUseList &breaks)
{
    BreaksUseList events;
    for (const QSharedPointer<HbBreaksUseRecord> &event : breaks) {
        const bool modeChange =
            event->eventType() == HbBreakSignal::DND_START || event->eventType() == HbBreakSignal::DND_FINISH;
        if (event->breakType() == HbStateMachineType::DO_NO_DISTURB && modeChange)
            events.append(event);
    }

    // The mode on the way through the day; a mode carried over from the day before is only
    // seen at its first event of this day.
    bool inDnd = false;
    qint64 standby = 0;
    int next = 0;
    for (const QSharedPointer<HbComputerUseRecord> &period : periods) {
        const QDateTime start = period->dateStart();
        const QDateTime stop = period->dateStop();
        // Starts and finishes while the user was away change the mode but add no time.
        for (; next < events.size() && events.at(next)->timestamp() < start; ++next)
            inDnd = events.at(next)->eventType() == HbBreakSignal::DND_START;
        for (; next < events.size() && events.at(next)->timestamp() <= stop; ++next) {
            const qint64 offset = start.msecsTo(events.at(next)->timestamp());
            if (events.at(next)->eventType() == HbBreakSignal::DND_START) {
                standby -= offset;
                inDnd = true;
            } else {
                standby += offset;
                inDnd = false;
            }
        }
        if (inDnd)
            standby += start.msecsTo(stop);
    }
    return standby;
}

} // namespace analysis
