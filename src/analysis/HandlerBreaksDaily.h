// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/DailyPass.h"
#include "analysis/DailyUsage.h"
#include "analysis/HbAnalysisHandler.h"
#include "data/HbBreaksDailyUsageRecord.h"
#include "data/HbSettingChangeRecord.h"
#include "data/settings/HbSetting.h"

#include <QDate>
#include <QList>
#include <QSharedPointer>
#include <QVariant>

namespace analysis {

using SettingChangeList = QList<QSharedPointer<HbSettingChangeRecord>>;

// One BreaksDailyUsage row per day and device with computer use: the break settings in
// force at the end of the day, the prompts taken and ignored, and how long work went on
// without a sufficient pause.
class HandlerBreaksDaily : public HbAnalysisHandler
{
public:
    HandlerBreaksDaily();

    void persist() override;

    // The day's row from its periods (in start order), break events and the last change of
    // each setting up to the day; Date and DeviceId are left to the caller.
    QSharedPointer<HbBreaksDailyUsageRecord> buildDay(const QDate &date, const ComputerUseList &periods,
                                                      const BreaksUseList &breaks, const SettingChangeList &changes);

    // Seconds of work in stretches longer than runLimit without a pause of pauseLength.
    static int insufficientSeconds(int runLimit, int pauseLength, const ComputerUseList &periods);
    // Credit for the pauses between periods: 30 s for a short one, 3600 s for a long one.
    static int restBreakSeconds(const ComputerUseList &periods);
    // The setting's value at the end of the day: its latest change by then, else its
    // current value.
    static QVariant settingValueAt(const QDate &date, HbSetting::Flag setting, const SettingChangeList &changes);

private:
    DailyPassDays m_days;
};

} // namespace analysis
