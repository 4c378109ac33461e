// SPDX-License-Identifier: MIT
#include "analysis/DailyPass.h"

#include "core/HbClock.h"
#include "core/HbLogger.h"

#include <QCoreApplication>

namespace analysis {
namespace detail {

namespace {
const QString kCategory = QStringLiteral("analysis.DailyPass");
int g_noYieldScopes = 0;
} // namespace

NoYieldScope::NoYieldScope()
{
    ++g_noYieldScopes;
}

NoYieldScope::~NoYieldScope()
{
    --g_noYieldScopes;
}

const QString kDailyPassTargetCondition = QStringLiteral("DATE(Date) = :Date AND DeviceId = :DeviceId");

DailyPassDay dailyPassDay(const QVariant &date, const QVariant &deviceId)
{
    DailyPassDay day;
    day.date = date.toDate();
    day.deviceId = deviceId.toInt();
    day.bindings = {{QStringLiteral(":Date"), day.date}, {QStringLiteral(":DeviceId"), day.deviceId}};
    return day;
}

void forEachDay(const QList<DailyPassDay> &days, const std::function<void(const DailyPassDay &)> &rebuild)
{
    for (const DailyPassDay &day : days) {
        HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory,
               QStringLiteral("Rebuilding day %1 of device %2.").arg(day.date.toString(Qt::ISODate)).arg(day.deviceId));
        rebuild(day);
        // A first pass over many days must not freeze the interface.
        if (g_noYieldScopes == 0)
            QCoreApplication::processEvents();
    }
}

} // namespace detail

QVariantMap DailyPassDays::bindings()
{
    const QDate today = HbClock::currentDate();
    // A clock put back keeps to today: a day after it is not built again at every pass.
    const QDate previous = m_lastPass.isValid() && m_lastPass < today ? m_lastPass : today;
    m_lastPass = today;
    return {{QStringLiteral(":Today"), today}, {QStringLiteral(":Previous"), previous}};
}

} // namespace analysis
