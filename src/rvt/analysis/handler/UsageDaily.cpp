// SPDX-License-Identifier: MIT
#include "rvt/analysis/handler/UsageDaily.h"

#include "analysis/HbAnalysisEventFilter.h"
#include "recorder/HbDeskPosition.h"
#include "rvt/desk/HbDeskDrivers.h"

#include <array>

namespace rvt::analysis::handler {

namespace {
constexpr int kClasses = 8;   // HbDeskPosition::Flag 0 to 7

// The driver that was loaded when the period ended: the last desk row up to then.
int driverAt(const QDateTime &time, const DeskUseList &desk)
{
    int driver = desk::HbDeskDrivers::NONE;
    for (const QSharedPointer<HbDeskUseRecord> &row : desk) {
        if (row->timestamp() > time)
            break;
        driver = row->controller();
    }
    return driver;
}
} // namespace

UsageDaily::UsageDaily()
    : HbAnalysisHandler(HbAnalysisCategory::SITSTAND, HbAnalysisEventFilter::NONE)
{
}

UsageDaily::~UsageDaily() = default;

void UsageDaily::persist()
{
    ::analysis::runDailyPass<HbSitStandDailyUsageRecord>(
        detail::daysSql(HbSitStandDailyUsageRecord::tableName), m_days.bindings(),
        [](const ::analysis::DailyPassDay &day) {
            return QList<QSharedPointer<HbSitStandDailyUsageRecord>>{
                buildDay(detail::dayComputerUse(day), detail::dayDeskUse(day))};
        });
}

QSharedPointer<HbSitStandDailyUsageRecord> UsageDaily::buildDay(const ComputerUseList &periods,
                                                                const DeskUseList &desk)
{
    std::array<qint64, kClasses> detected{};
    std::array<qint64, kClasses> manual{};
    for (const QSharedPointer<HbComputerUseRecord> &period : periods) {
        const int position = period->deskPosition();
        if (position < 0 || position >= kClasses)
            continue;
        const qint64 seconds = period->dateStart().secsTo(period->dateStop());
        const int driver = driverAt(period->dateStop(), desk);
        const bool reported = driver == desk::HbDeskDrivers::MANUAL || driver == desk::HbDeskDrivers::NONE;
        // Only sitting and standing have manual columns: any other class of a hand-moved desk
        // counts as detected, so that its time stays in the total.
        if (reported && (position == HbDeskPosition::SITTING || position == HbDeskPosition::STANDING))
            manual[position] += seconds;
        else
            detected[position] += seconds;
    }

    const auto record = HbDataStore_::createRecord<HbSitStandDailyUsageRecord>();
    record->setBelowSitting(int(detected[HbDeskPosition::BELOWSITTING]));
    record->setExactSitting(int(detected[HbDeskPosition::SITTING]));
    record->setAboveSitting(int(detected[HbDeskPosition::ABOVESITTING]));
    record->setInBetween(int(detected[HbDeskPosition::INBETWEEN]));
    record->setBelowStanding(int(detected[HbDeskPosition::BELOWSTANDING]));
    record->setExactStanding(int(detected[HbDeskPosition::STANDING]));
    record->setAboveStanding(int(detected[HbDeskPosition::ABOVESTANDING]));
    record->setUnknown(int(detected[HbDeskPosition::UNKNOWN]));
    record->setManualSitting(int(manual[HbDeskPosition::SITTING]));
    record->setManualStanding(int(manual[HbDeskPosition::STANDING]));
    record->setSitting(record->belowSitting() + record->exactSitting() + record->aboveSitting());
    record->setStanding(record->belowStanding() + record->exactStanding() + record->aboveStanding());
    record->setTotalSitting(record->sitting() + record->manualSitting());
    record->setTotalStanding(record->standing() + record->manualStanding());
    record->setTotal(record->totalSitting() + record->totalStanding() + record->unknown() + record->inBetween());
    record->setSynchronized(false);
    return record;
}

} // namespace rvt::analysis::handler
