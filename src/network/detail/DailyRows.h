// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

class HbSitStandDailyBreaksRecord;
class HbSitStandDailyUsageRecord;

// The daily rows both protocols upload: which rows a selection takes and how the sit-stand
// counters are written.
namespace detail {

// This device's rows of the days after :Date.
QString dailyRowsCondition();
// The bindings of that condition: the start day and this device.
QVariantMap dailyRowsBindings(const QDate &start);

// The counters as decimal texts, one member per column; a real number in the short general form.
QJsonObject sitStandUsageTexts(const HbSitStandDailyUsageRecord &usage);
QJsonObject sitStandBreaksTexts(const HbSitStandDailyBreaksRecord &breaks);

} // namespace detail
