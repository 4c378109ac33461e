// SPDX-License-Identifier: MIT
#include "rvt/analysis/handler/BreaksDaily.h"

#include "analysis/HbAnalysisEventFilter.h"
#include "core/HbClock.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSettingValues.h"
#include "rvt/desk/HbDeskDrivers.h"

#include <cmath>

namespace rvt::analysis::handler {

namespace {
// The newest change of each setting up to the day: the last of them says when the day's
// reminder level and weight are read.
const QString kNewestChangesCondition = QStringLiteral("date(Timestamp) <= :Date GROUP BY Setting HAVING MAX(ROWID)");
// Every change of the settings a day's row reads, for the value in force at any time.
const QString kReadSettingsCondition = QStringLiteral("Setting IN (:AutoAdjust, :ReminderLevel, :Weight)");
const QString kUsageCondition = QStringLiteral("date(Date) = :Date AND DeviceId = :DeviceId");

constexpr int kMethodHardware = 2;   // a desk event's method: moved with the desk's own controls

double roundHalfAway(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}
} // namespace

BreaksDaily::BreaksDaily()
    : HbAnalysisHandler(HbAnalysisCategory::SITSTAND, HbAnalysisEventFilter::NONE)
{
}

BreaksDaily::~BreaksDaily() = default;

void BreaksDaily::persist()
{
    HbDataStore_ *store = HbDataStore_::instance();
    const SettingChangeList changes =
        *store->selectRecords<HbSettingChangeRecord>(kReadSettingsCondition,
                                                     {{QStringLiteral(":AutoAdjust"), int(HbSetting::DESK_AUTO_ADJUST)},
                                                      {QStringLiteral(":ReminderLevel"), int(HbSetting::REMINDER_LEVEL)},
                                                      {QStringLiteral(":Weight"), int(HbSetting::USER_WEIGHT)}},
                                                     QStringLiteral("Timestamp"));
    ::analysis::runDailyPass<HbSitStandDailyBreaksRecord>(
        detail::daysSql(HbSitStandDailyBreaksRecord::tableName), m_days.bindings(),
        [store, &changes](const ::analysis::DailyPassDay &day) {
            QList<QSharedPointer<HbSitStandDailyBreaksRecord>> rows;
            const auto usage = store->selectRecords<HbSitStandDailyUsageRecord>(kUsageCondition, day.bindings, QString());
            // The upload pairs each usage row with one breaks row.
            if (usage->size() != 1)
                return rows;
            const auto newest = store->selectRecords<HbSettingChangeRecord>(
                kNewestChangesCondition, {{QStringLiteral(":Date"), day.date}}, QStringLiteral("Timestamp"));
            const QDateTime settingsTime =
                newest->isEmpty() ? HbClock::currentDateTime() : newest->constLast()->timestamp();
            rows.append(buildDay(*usage->constFirst(), detail::dayDeskUse(day), changes, settingsTime));
            return rows;
        });
}

QSharedPointer<HbSitStandDailyBreaksRecord> BreaksDaily::buildDay(const HbSitStandDailyUsageRecord &usage,
                                                                  const DeskUseList &desk,
                                                                  const SettingChangeList &changes,
                                                                  const QDateTime &settingsTime)
{
    const auto record = HbDataStore_::createRecord<HbSitStandDailyBreaksRecord>();
    const auto change = [&](const QSharedPointer<HbDeskUseRecord> &row) {
        if (row->method() == kMethodHardware) {
            record->setChangesHardware(record->changesHardware() + 1);
            record->setChangesNoAutoMove(record->changesNoAutoMove() + 1);
        } else {
            record->setChangesSoftware(record->changesSoftware() + 1);
            const int autoAdjust =
                detail::settingInForce(HbSetting::DESK_AUTO_ADJUST, row->timestamp(), changes).toInt();
            if (autoAdjust == HbSitStandSettingsDeskAutoAdjust::DISABLED)
                record->setChangesNoAutoMove(record->changesNoAutoMove() + 1);
            else
                record->setChangesAutoMove(record->changesAutoMove() + 1);
        }
        if (row->controller() == desk::HbDeskDrivers::MANUAL)
            record->setChangesUnknown(record->changesUnknown() + 1);
    };

    for (const QSharedPointer<HbDeskUseRecord> &row : desk) {
        switch (row->eventType()) {
        case 158:
            record->setBreaks(record->breaks() + 1);
            break;
        case 156:
        case 157:
            record->setPrompts(record->prompts() + 1);
            break;
        case 155:
            record->setChangesPrompted(record->changesPrompted() + 1);
            change(row);
            break;
        case 152:
            record->setChangesVoluntary(record->changesVoluntary() + 1);
            change(row);
            break;
        case 150:
            record->setIgnores(record->ignores() + 1);
            break;
        case 100:
            record->setQuitCount(record->quitCount() + 1);
            break;
        default:
            break;
        }
    }

    record->setReminderLevel(detail::settingInForce(HbSetting::REMINDER_LEVEL, settingsTime, changes).toInt());
    const double weight = detail::settingInForce(HbSetting::USER_WEIGHT, settingsTime, changes).toDouble();
    record->setChangesTotal(record->changesVoluntary() + record->changesPrompted());
    record->setChangesPostural(record->changesTotal() + record->breaks());
    if (usage.total() >= 3600) {
        const double perHour = roundHalfAway(record->changesPostural() / (usage.total() / 3600.0), 3);
        record->setChangesAvgPerHour(perHour);
        if (perHour > 0)
            record->setChangesAvgTimeBetween(int(std::lround(60.0 / (perHour + 1.0))));
    }
    record->setCalories(int(usage.totalStanding() / 60.0 * 0.5 * 3.5 * weight / 200.0 + 0.5));
    record->setChangesShortcut(0);
    record->setSynchronized(false);
    return record;
}

} // namespace rvt::analysis::handler
