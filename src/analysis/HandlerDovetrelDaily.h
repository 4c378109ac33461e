// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/DailyPass.h"
#include "analysis/HbAnalysisHandler.h"
#include "data/HbBreaksDailyUsageRecord.h"
#include "data/HbComputerDailyUsageRecord.h"
#include "data/HbDovetrelDailyRecord.h"

#include <QDate>
#include <QSharedPointer>

namespace analysis {

// One DovetrelDaily row per day and device with a ComputerDailyUsage row: the day's break
// and usage figures in the companion program's compact JSON, every value a string. Reads
// the daily rows written earlier in the same pass, so it runs after the other daily handlers.
class HandlerDovetrelDaily : public HbAnalysisHandler
{
public:
    HandlerDovetrelDaily();

    void persist() override;

    // The day's row with Date and Data set, from the day's break and usage summaries.
    static QSharedPointer<HbDovetrelDailyRecord> buildDay(const QDate &date, const HbBreaksDailyUsageRecord &breaks,
                                                          const HbComputerDailyUsageRecord &usage);

private:
    DailyPassDays m_days;
};

} // namespace analysis
