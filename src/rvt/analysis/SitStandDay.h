// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/DailyPass.h"
#include "data/HbComputerUseRecord.h"
#include "data/HbDeskUseRecord.h"
#include "data/HbSettingChangeRecord.h"
#include "data/settings/HbSetting.h"

#include <QDateTime>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace rvt::analysis {

using ComputerUseList = QList<QSharedPointer<HbComputerUseRecord>>;
using DeskUseList = QList<QSharedPointer<HbDeskUseRecord>>;
using SettingChangeList = QList<QSharedPointer<HbSettingChangeRecord>>;

namespace detail {

// Today and the day of the pass before (bound from analysis::DailyPassDays), and every day
// with computer use but no row in the summary table yet.
QString daysSql(const QString &summaryTable);

// The day's rows of this pass's day and device, in time order. The day is a range of the
// stored time texts, so that the tables' time keys serve the query.
ComputerUseList dayComputerUse(const ::analysis::DailyPassDay &day);
DeskUseList dayDeskUse(const ::analysis::DailyPassDay &day);

// The value a setting had at `time`: the newest change at or before it gives its new
// value; failing that the first change after it gives its old value; with no change at all,
// the current value. changes: in time order, any settings.
QVariant settingInForce(HbSetting::Flag setting, const QDateTime &time, const SettingChangeList &changes);

} // namespace detail
} // namespace rvt::analysis
