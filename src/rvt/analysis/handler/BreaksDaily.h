// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/HbAnalysisHandler.h"
#include "data/HbSitStandDailyBreaksRecord.h"
#include "data/HbSitStandDailyUsageRecord.h"
#include "rvt/analysis/SitStandDay.h"

#include <QDateTime>
#include <QSharedPointer>

namespace rvt::analysis::handler {

// One SitStandDailyBreaks row per day and device that has exactly one usage row: breaks,
// prompts, changes of position by cause, their rate and the extra calories of standing.
// Runs after UsageDaily, whose row of the day it reads.
class BreaksDaily : public HbAnalysisHandler
{
public:
    BreaksDaily();
    ~BreaksDaily() override;

    void persist() override;

    // The day's row from its usage row and desk rows (in time order). changes: the changes
    // of the settings read, in time order; settingsTime: when the reminder level and the
    // weight are read. Date and DeviceId are left to the caller.
    static QSharedPointer<HbSitStandDailyBreaksRecord> buildDay(const HbSitStandDailyUsageRecord &usage,
                                                                const DeskUseList &desk,
                                                                const SettingChangeList &changes,
                                                                const QDateTime &settingsTime);

private:
    ::analysis::DailyPassDays m_days;
};

} // namespace rvt::analysis::handler
