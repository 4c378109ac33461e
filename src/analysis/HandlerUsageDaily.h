// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/DailyPass.h"
#include "analysis/DailyUsage.h"
#include "analysis/HbAnalysisHandler.h"
#include "data/HbComputerDailyUsageRecord.h"

#include <QDate>
#include <QSharedPointer>

namespace analysis {

// One ComputerDailyUsage row per day and device: times of use, keystrokes and typing speed,
// mouse totals, the first and last moment of use and the use during do-not-disturb.
class HandlerUsageDaily : public HbAnalysisHandler
{
public:
    HandlerUsageDaily();

    void persist() override;

    // The day's row from its periods and break events (do-not-disturb starts and finishes
    // among them); DeviceId is left to the caller.
    QSharedPointer<HbComputerDailyUsageRecord> buildDay(const QDate &date, const DayPeriods &periods,
                                                        const BreaksUseList &breaks);
    // Milliseconds of the computer-use periods spent in do-not-disturb.
    static qint64 standbyMSecs(const ComputerUseList &periods, const BreaksUseList &breaks);

private:
    DailyPassDays m_days;
};

} // namespace analysis
