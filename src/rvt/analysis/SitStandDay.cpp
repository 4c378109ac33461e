// SPDX-License-Identifier: MIT
#include "rvt/analysis/SitStandDay.h"

#include "core/HbClock.h"
#include "data/HbDataStore.h"

namespace rvt::analysis::detail {

namespace {
const QString kComputerUseCondition =
    QStringLiteral("DateStart >= :DayStart AND DateStart < :DayEnd AND DeviceId = :DeviceId");
const QString kDeskUseCondition =
    QStringLiteral("Timestamp >= :DayStart AND Timestamp < :DayEnd AND DeviceId = :DeviceId");

// Stored times are ISO texts, which sort as the times do: a day is the texts from its
// date up to the next date.
QVariantMap rangeBindings(const ::analysis::DailyPassDay &day)
{
    return {{QStringLiteral(":DayStart"), day.date.toString(Qt::ISODate)},
            {QStringLiteral(":DayEnd"), day.date.addDays(1).toString(Qt::ISODate)},
            {QStringLiteral(":DeviceId"), day.deviceId}};
}
} // namespace

QString daysSql(const QString &summaryTable)
{
    // The table name is one of ours, never outside input.
    return QStringLiteral("SELECT DISTINCT DATE(DateStart) AS Date, DeviceId FROM ComputerUse "
                          "WHERE DATE(DateStart) = :Today OR NOT EXISTS (SELECT * FROM %1 "
                          "WHERE %1.Date = DATE(ComputerUse.DateStart) AND %1.DeviceId = ComputerUse.DeviceId) "
                          "ORDER BY Date, DeviceId")
        .arg(summaryTable);
}

QVariantMap daysBindings()
{
    return {{QStringLiteral(":Today"), HbClock::currentDate()}};
}

ComputerUseList dayComputerUse(const ::analysis::DailyPassDay &day)
{
    return *HbDataStore_::instance()->selectRecords<HbComputerUseRecord>(kComputerUseCondition, rangeBindings(day),
                                                                         QStringLiteral("DateStart"));
}

DeskUseList dayDeskUse(const ::analysis::DailyPassDay &day)
{
    return *HbDataStore_::instance()->selectRecords<HbDeskUseRecord>(kDeskUseCondition, rangeBindings(day),
                                                                     QStringLiteral("Timestamp"));
}

QVariant settingInForce(HbSetting::Flag setting, const QDateTime &time, const SettingChangeList &changes)
{
    QSharedPointer<HbSettingChangeRecord> before;
    QSharedPointer<HbSettingChangeRecord> after;
    for (const QSharedPointer<HbSettingChangeRecord> &change : changes) {
        if (change->setting() != setting)
            continue;
        if (change->timestamp() <= time) {
            if (!before || change->timestamp() >= before->timestamp())
                before = change;
        } else if (!after || change->timestamp() < after->timestamp()) {
            after = change;
        }
    }
    if (before)
        return before->newValue();
    if (after)
        return after->oldValue();
    return HbDataStore_::instance()->setting(setting);
}

} // namespace rvt::analysis::detail
