// SPDX-License-Identifier: MIT
#include "analysis/DailyUsage.h"

#include "analysis/HandlerMouseUse.h"
#include "analysis/HbAnalysisHandler.h"
#include "data/HbComputerUseBaseRecord.h"

namespace analysis {

const QString detail::kDayPeriodsCondition = QStringLiteral("DATE(DateStart) = :Date AND DeviceId = :DeviceId");

namespace {
const QString kDayEventsCondition = QStringLiteral("DATE(Timestamp) = :Date AND DeviceId = :DeviceId");

qint64 durationOf(const HbComputerUseBaseRecord &period)
{
    return period.dateStart().msecsTo(period.dateStop());
}
} // namespace

DayPeriods loadDayPeriods(const QVariantMap &bindings)
{
    DayPeriods periods;
    periods.computerUse = dayPeriods<HbComputerUseRecord>(bindings);
    periods.keyboard = dayPeriods<HbKeyboardUseRecord>(bindings);
    periods.keyboardDynamic = dayPeriods<HbKeyboardUseDynamicRecord>(bindings);
    periods.mouse = dayPeriods<HbMouseUseRecord>(bindings);
    return periods;
}

BreaksUseList dayBreaks(const QVariantMap &bindings)
{
    return *HbDataStore_::instance()->selectRecords<HbBreaksUseRecord>(kDayEventsCondition, bindings,
                                                                       QStringLiteral("Timestamp"));
}

void UsageTotals::addComputerUse(const HbComputerUseBaseRecord &period)
{
    computerUse += durationOf(period);
}

void UsageTotals::addKeyboardDynamic(const HbComputerUseBaseRecord &period)
{
    keyboardDynamic += durationOf(period);
}

void UsageTotals::addKeyboard(const HbComputerUseBaseRecord &period, HbAnalysisHandler *scratch)
{
    keyboardStatic += durationOf(period);
    scratch->statisticsFromJson(period.data());
    for (const QString &key : scratch->statisticKeys())
        keystrokes += scratch->statistic(key);
}

void UsageTotals::addMouse(const HbComputerUseBaseRecord &period, HbAnalysisHandler *scratch)
{
    mouseUse += durationOf(period);
    scratch->statisticsFromJson(period.data());
    clicksLeft += scratch->statistic(HandlerMouseUse::ClicksLeft);
    clicksRight += scratch->statistic(HandlerMouseUse::ClicksRight);
    clicksDouble += scratch->statistic(HandlerMouseUse::ClicksDouble);
    directionChanges += scratch->statistic(HandlerMouseUse::DirectionChanges);
    wheelDown += scratch->statistic(HandlerMouseUse::WheelDown);
    wheelUp += scratch->statistic(HandlerMouseUse::WheelUp);
    downTime += scratch->statistic(HandlerMouseUse::DownTime);
    distance += scratch->statistic(HandlerMouseUse::Distance);
}

} // namespace analysis
