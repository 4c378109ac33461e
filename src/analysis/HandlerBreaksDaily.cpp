// SPDX-License-Identifier: MIT
#include "analysis/HandlerBreaksDaily.h"

#include "analysis/DailyPass.h"
#include "analysis/HbAnalysisEventFilter.h"
#include "HbState/HbBreakSignal.h"
#include "HbState/HbStateMachineType.h"

#include <QDateTime>

namespace analysis {

namespace {
// Today, the day of the pass before, and every day with computer use but no summary yet.
const QString kDaysSql = QStringLiteral(
    "SELECT DISTINCT DATE(DateStart) AS Date, DeviceId FROM ComputerUse "
    "WHERE DATE(DateStart) IN (:Today, :Previous) OR NOT EXISTS (SELECT * FROM BreaksDailyUsage "
    "WHERE BreaksDailyUsage.Date = DATE(ComputerUse.DateStart) AND BreaksDailyUsage.DeviceId = ComputerUse.DeviceId) "
    "ORDER BY Date, DeviceId");
// Each setting's last recorded change dated on or before the day, of any device.
const QString kChangesCondition = QStringLiteral("date(Timestamp) <= :Date GROUP BY Setting HAVING MAX(ROWID)");

// Gives the first half of a counter name, which buildDay joins to counterSuffix: MICROPAUSE with
// TAKEN makes "MicropausesTaken". The spellings must match the names buildDay reads back. A type
// not listed gives an empty half, so its events count under a name such as "Taken" that buildDay
// doesn't read.
QString counterPrefix(int breakType)
{
    switch (breakType) {
    case HbStateMachineType::MICROPAUSE:
        return QStringLiteral("Micropauses");
    case HbStateMachineType::RESTBREAK:
        return QStringLiteral("RestBreaks");
    case HbStateMachineType::DAILYLIMIT:
        return QStringLiteral("DailyLimits");
    case HbStateMachineType::WEEKLYLIMIT:
        return QStringLiteral("WeeklyLimits");
    default:
        return QString();
    }
}

// Other event types leave the prefix alone, for example "Micropauses", and that counter feeds no
// field of the row.
QString counterSuffix(int eventType)
{
    // Only a prompt that was taken counts as taken: a natural break was never prompted.
    switch (eventType) {
    case HbBreakSignal::TAKEN:
        return QStringLiteral("Taken");
    case HbBreakSignal::IGNORED:
        return QStringLiteral("Ignored");
    default:
        return QString();
    }
}
} // namespace

HandlerBreaksDaily::HandlerBreaksDaily()
    : HbAnalysisHandler(HbAnalysisCategory::BREAKS, HbAnalysisEventFilter::NONE)
{
}

// Works from stored rows, not from events: for each day and device that kDaysSql selects, the
// lambda loads the periods, breaks and setting changes and returns a list of exactly one row.
void HandlerBreaksDaily::persist()
{
    HbDataStore_ *store = HbDataStore_::instance();
    runDailyPass<HbBreaksDailyUsageRecord>(
        kDaysSql, m_days.bindings(), [this, store](const DailyPassDay &day) {
            // Only :Date is bound because the condition has no device placeholder. The query runs
            // again for each day, since the last change up to one day can differ from the last
            // change up to the next.
            const auto changes = store->selectRecords<HbSettingChangeRecord>(
                kChangesCondition, {{QStringLiteral(":Date"), day.date}}, QStringLiteral("Timestamp"));
            return QList<QSharedPointer<HbBreaksDailyUsageRecord>>{
                buildDay(day.date, dayPeriods<HbComputerUseRecord>(day.bindings), dayBreaks(day.bindings), *changes)};
        });
}

QSharedPointer<HbBreaksDailyUsageRecord> HandlerBreaksDaily::buildDay(const QDate &date,
                                                                      const ComputerUseList &periods,
                                                                      const BreaksUseList &breaks,
                                                                      const SettingChangeList &changes)
{
    // The counters belong to the handler, not to the call, and persist can build several days with
    // one handler. Without this reset the break counts of one day would carry over into the next.
    clearStatistics();
    for (const QSharedPointer<HbBreaksUseRecord> &event : breaks)
        incrementStatistic(counterPrefix(event->breakType()) + counterSuffix(event->eventType()), 1);

    // toInt gives 0 for a value it can't convert, so an enabled setting with such a value reads as
    // off.
    const auto setting = [&](HbSetting::Flag id) { return settingValueAt(date, id, changes).toInt(); };
    const QSharedPointer<HbBreaksDailyUsageRecord> record = HbDataStore_::createRecord<HbBreaksDailyUsageRecord>();
    record->setDate(date);
    record->setMonitorOnly(false);

    record->setMicropauseEnabled(setting(HbSetting::MICROPAUSE_ENABLED) != 0);
    record->setMicropauseInterval(setting(HbSetting::MICROPAUSE_INTERVAL));
    record->setMicropauseDuration(setting(HbSetting::MICROPAUSE_DURATION));
    record->setMicropauseWarningLevel(setting(HbSetting::MICROPAUSE_WARNING_LEVEL));
    record->setMicropausesTaken(statistic(QStringLiteral("MicropausesTaken")));
    record->setMicropausesIgnored(statistic(QStringLiteral("MicropausesIgnored")));
    // The 590 s run limit and the 10 s pause are fixed; they don't follow the interval and
    // duration settings stored above.
    record->setMicropausesInsufficient(insufficientSeconds(590, 10, periods));

    record->setRestBreakEnabled(setting(HbSetting::RESTBREAK_ENABLED) != 0);
    record->setRestBreakInterval(setting(HbSetting::RESTBREAK_INTERVAL));
    record->setRestBreakDuration(setting(HbSetting::RESTBREAK_DURATION));
    record->setRestBreakWarningLevel(setting(HbSetting::RESTBREAK_WARNING_LEVEL));
    record->setRestBreaksTaken(statistic(QStringLiteral("RestBreaksTaken")));
    record->setRestBreaksIgnored(statistic(QStringLiteral("RestBreaksIgnored")));
    record->setRestBreaksInsufficient(insufficientSeconds(3300, 300, periods));
    // Worked out from the gaps between periods, not from break events, so it can be above 0 on a
    // day when no prompt was taken.
    record->setRestBreaksTime(restBreakSeconds(periods));

    record->setDailyLimitEnabled(setting(HbSetting::DAILYLIMIT_ENABLED) != 0);
    record->setDailyLimitInterval(setting(HbSetting::DAILYLIMIT_INTERVAL));
    record->setDailyLimitWarningLevel(setting(HbSetting::DAILYLIMIT_WARNING_LEVEL));
    record->setDailyLimitsTaken(statistic(QStringLiteral("DailyLimitsTaken")));
    record->setDailyLimitsIgnored(statistic(QStringLiteral("DailyLimitsIgnored")));

    record->setWeeklyLimitEnabled(setting(HbSetting::WEEKLYLIMIT_ENABLED) != 0);
    record->setWeeklyLimitInterval(setting(HbSetting::WEEKLYLIMIT_INTERVAL));
    record->setWeeklyLimitWarningLevel(setting(HbSetting::WEEKLYLIMIT_WARNING_LEVEL));
    record->setWeeklyLimitsTaken(statistic(QStringLiteral("WeeklyLimitsTaken")));
    record->setWeeklyLimitsIgnored(statistic(QStringLiteral("WeeklyLimitsIgnored")));

    record->setSynchronized(false);
    return record;
}

// Adds up period lengths in run until it passes runLimit; pauses shorter than pauseLength neither
// end the run nor add to it. With limits of 590 and 10, periods of 400 s and 300 s with 5 s
// between them give a run of 700 and a result of 700; a third period of 100 s after another 5 s
// makes the result 800.
int HandlerBreaksDaily::insufficientSeconds(int runLimit, int pauseLength, const ComputerUseList &periods)
{
    qint64 run = 0;
    qint64 result = 0;
    QDateTime previousStop;
    for (const QSharedPointer<HbComputerUseRecord> &period : periods) {
        // The first period has no earlier stop and gets a gap of 0. A period that overlaps the one
        // before gives a negative gap, which continues the run.
        const qint64 gap = previousStop.isValid() ? previousStop.secsTo(period->dateStart()) : 0;
        // Updated before the continue below, so that the next gap is measured from this period
        // even when it follows a pause.
        previousStop = period->dateStop();
        if (gap >= pauseLength) {
            // The pause ends the run; the new one starts with the next period.
            run = 0;
            continue;
        }
        const qint64 duration = period->dateStart().secsTo(period->dateStop());
        // Once over the limit, run stays as it is and the period goes straight into result, so
        // seconds already added aren't counted twice. A run of exactly runLimit counts nothing.
        if (run > runLimit) {
            result += duration;
        } else {
            run += duration;
            // Once past the limit, the whole run so far counts.
            if (run > runLimit)
                result += run;
        }
    }
    return int(result);
}

// Looks at neighbouring pairs, so an empty list or a single period gives 0.
int HandlerBreaksDaily::restBreakSeconds(const ComputerUseList &periods)
{
    int result = 0;
    for (int i = 1; i < periods.size(); ++i) {
        const qint64 gap = periods.at(i - 1)->dateStop().secsTo(periods.at(i)->dateStart());
        // Gaps of 20, 600, 7200 and 40000 s earn 0, 30, 3600 and 0, in total 3630. A gap of 36000
        // s or more earns nothing.
        if (gap > 30 && gap <= 3630)
            result += 30;
        else if (gap > 3630 && gap < 36000)
            result += 3600;
    }
    return result;
}

QVariant HandlerBreaksDaily::settingValueAt(const QDate &date, HbSetting::Flag setting,
                                            const SettingChangeList &changes)
{
    const QDateTime end(date, QTime(23, 59, 59, 999));
    QSharedPointer<HbSettingChangeRecord> latest;
    for (const QSharedPointer<HbSettingChangeRecord> &change : changes) {
        // One list serves all the settings, so the entries for other settings are passed over
        // here.
        if (change->setting() != setting || change->timestamp() > end)
            continue;
        // The comparison is strict, so of two changes with the same timestamp the one earlier in
        // the list stays.
        if (!latest || change->timestamp() > latest->timestamp())
            latest = change;
    }
    if (latest)
        return latest->newValue();
    return HbDataStore_::instance()->setting(setting);
}

} // namespace analysis
