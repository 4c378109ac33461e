// SPDX-License-Identifier: MIT
#include "rvt/analysis/SitStandDay.h"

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
    // Each day and device is looked up in the summary once, not once per period: with a year
    // of periods that is most of a persistence's time. The table name is one of ours.
    return QStringLiteral("SELECT Date, DeviceId FROM (SELECT DISTINCT DATE(DateStart) AS Date, DeviceId "
                          "FROM ComputerUse) AS Days WHERE Days.Date IN (:Today, :Previous) "
                          "OR NOT EXISTS (SELECT 1 FROM %1 WHERE %1.Date = Days.Date AND %1.DeviceId = Days.DeviceId) "
                          "ORDER BY Date, DeviceId")
        .arg(summaryTable);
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
