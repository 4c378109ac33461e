// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/DailyPass.h"
#include "analysis/DailyUsage.h"
#include "analysis/HbAnalysisHandler.h"
#include "data/HbComputerApplicationDailyUsageRecord.h"

#include <QDate>
#include <QList>
#include <QSharedPointer>

namespace analysis {

// ComputerApplicationDailyUsage rows: the day's usage totals per foreground application.
class HandlerApplicationUsageDaily : public HbAnalysisHandler
{
public:
    HandlerApplicationUsageDaily();

    void persist() override;

    // One row per application found in any of the period tables, in ascending application id.
    QList<QSharedPointer<HbComputerApplicationDailyUsageRecord>> buildDay(const QDate &date, int deviceId,
                                                                          const DayPeriods &periods);

private:
    DailyPassDays m_days;
};

} // namespace analysis
