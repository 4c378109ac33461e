// SPDX-License-Identifier: MIT
#include "network/detail/DailyRows.h"

#include "data/HbDataStore.h"
#include "data/HbSitStandDailyBreaksRecord.h"
#include "data/HbSitStandDailyUsageRecord.h"

namespace detail {
namespace {

const char *const kUsageColumns[] = {
    "BelowSitting", "ExactSitting", "AboveSitting", "InBetween", "BelowStanding", "ExactStanding",
    "AboveStanding", "Sitting", "Standing", "Unknown", "StandbyRDP", "Standby", "ManualSitting",
    "ManualStanding", "TotalSitting", "TotalStanding", "Total"};
const char *const kBreaksColumns[] = {
    "Breaks", "Prompts", "ChangesPrompted", "ChangesVoluntary", "ChangesPostural", "ChangesHardware",
    "ChangesSoftware", "ChangesUnknown", "ChangesNoAutoMove", "ChangesAutoMove", "ChangesShortcut",
    "ChangesTotal", "ChangesAvgPerHour", "ChangesAvgTimeBetween", "Calories", "Ignores", "QuitCount",
    "ReminderLevel"};

template<size_t N>
QJsonObject columnTexts(const QObject &record, const char *const (&columns)[N])
{
    QJsonObject object;
    for (const char *column : columns) {
        const QVariant value = record.property(column);
        object.insert(QLatin1String(column), value.typeId() == QMetaType::Double
                                                 ? QString::number(value.toDouble(), 'g', 6)
                                                 : QString::number(value.toLongLong()));
    }
    return object;
}

} // namespace

QString dailyRowsCondition()
{
    return QStringLiteral("DATE(Date) > :Date AND DeviceId = (SELECT Id FROM DeviceIds WHERE Name = :DeviceId)");
}

QVariantMap dailyRowsBindings(const QDate &start)
{
    return {{QStringLiteral(":Date"), start.toString(QStringLiteral("yyyy-MM-dd"))},
            {QStringLiteral(":DeviceId"), HbDataStore_::instance()->currentState<QString>(HbCurrentState::DEVICE_ID)}};
}

QJsonObject sitStandUsageTexts(const HbSitStandDailyUsageRecord &usage)
{
    return columnTexts(usage, kUsageColumns);
}

QJsonObject sitStandBreaksTexts(const HbSitStandDailyBreaksRecord &breaks)
{
    return columnTexts(breaks, kBreaksColumns);
}

} // namespace detail
