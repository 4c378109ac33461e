// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/HbAnalysisHandler.h"
#include "data/HbSitStandDailyUsageRecord.h"
#include "rvt/analysis/SitStandDay.h"

#include <QSharedPointer>

namespace rvt::analysis::handler {

// One SitStandDailyUsage row per day and device with computer use: the seconds of use by
// the desk's position class, told apart by whether a desk reported the class or the user
// did. Today is rebuilt at every persistence, a past day once (and once more by the first
// persistence after its end).
class UsageDaily : public HbAnalysisHandler
{
public:
    UsageDaily();
    ~UsageDaily() override;

    void persist() override;

    // The day's row from its periods and desk rows, both in time order; Date and DeviceId
    // are left to the caller.
    static QSharedPointer<HbSitStandDailyUsageRecord> buildDay(const ComputerUseList &periods,
                                                               const DeskUseList &desk);

private:
    ::analysis::DailyPassDays m_days;
};

} // namespace rvt::analysis::handler
