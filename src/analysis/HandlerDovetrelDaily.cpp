// SPDX-License-Identifier: MIT
#include "analysis/HandlerDovetrelDaily.h"

#include "analysis/DailyPass.h"
#include "analysis/HbAnalysisEventFilter.h"
#include "core/HbDuration.h"
#include "data/HbDataStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTime>

namespace analysis {

namespace {
// Today, the day of the pass before, and every day with a usage summary but no row in this
// format yet.
const QString kDaysSql = QStringLiteral(
    "SELECT Date, DeviceId FROM ComputerDailyUsage WHERE DATE(Date) IN (:Today, :Previous) "
    "OR NOT EXISTS (SELECT * FROM DovetrelDaily WHERE DovetrelDaily.Date = ComputerDailyUsage.Date "
    "AND DovetrelDaily.DeviceId = ComputerDailyUsage.DeviceId) "
    "ORDER BY Date, DeviceId");
// Serves both summary tables, so each needs a Date and a DeviceId column, and the bindings must
// supply both placeholders.
const QString kDayCondition = QStringLiteral("DATE(Date) = :Date AND DeviceId = :DeviceId");

// The first row of the day, or an empty one (every count 0, every flag false).
template<class Record>
QSharedPointer<Record> dayRecord(const QVariantMap &bindings)
{
    // persist dereferences the result without a check, so this must not give null for a day that
    // has no row.
    return HbDataStore_::instance()->selectRecord<Record>(kDayCondition, bindings);
}

int secondsOfDay(const QTime &time)
{
    return time.isValid() ? QTime(0, 0).secsTo(time) : 0;
}
} // namespace

HandlerDovetrelDaily::HandlerDovetrelDaily()
    : HbAnalysisHandler(HbAnalysisCategory::MAINTENANCE, HbAnalysisEventFilter::NONE)
{
}

// The days come from ComputerDailyUsage, so a day with a usage summary but no break summary still
// gets a row, with its break counts at 0. A day without a usage summary isn't selected, even if it
// has a break summary.
void HandlerDovetrelDaily::persist()
{
    runDailyPass<HbDovetrelDailyRecord>(kDaysSql, m_days.bindings(),
                                        [](const DailyPassDay &day) {
                                            // The two temporary shared pointers live until the end
                                            // of this full expression, so the references passed to
                                            // buildDay stay valid while it runs. buildDay must not
                                            // keep them.
                                            return QList<QSharedPointer<HbDovetrelDailyRecord>>{buildDay(
                                                day.date, *dayRecord<HbBreaksDailyUsageRecord>(day.bindings),
                                                *dayRecord<HbComputerDailyUsageRecord>(day.bindings))};
                                        });
}

// Works from its arguments alone and reads nothing from the store. DeviceId isn't set here; it
// must be filled in before the row is stored, because kDaysSql looks for an existing row by Date
// and DeviceId and would otherwise select the day again.
QSharedPointer<HbDovetrelDailyRecord> HandlerDovetrelDaily::buildDay(const QDate &date,
                                                                     const HbBreaksDailyUsageRecord &breaks,
                                                                     const HbComputerDailyUsageRecord &usage)
{
    // Makes a decimal string, so 90 is written as "90" with quotes; passing the number itself to
    // QJsonObject would write a JSON number.
    const auto text = [](qint64 value) { return QString::number(value); };
    const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    // QJsonObject keeps its keys sorted, so the order of the entries here doesn't affect the
    // output, but each key must be unique. The units differ in form: bMIM and sWL go through
    // formatDurationClock, while bIB and bRBT are plain seconds. sMM is a constant and isn't read
    // from the break summary. uDE and uDS go through secondsOfDay, so a day without start or end
    // times writes "0" for them.
    const QJsonObject statistic{
        {QStringLiteral("bDI"), text(breaks.dailyLimitsIgnored())},
        {QStringLiteral("bDP"), text(breaks.dailyLimitsPrompted())},
        {QStringLiteral("bDT"), text(breaks.dailyLimitsTaken())},
        {QStringLiteral("bIB"), text(breaks.restBreaksInsufficient())},
        {QStringLiteral("bMI"), text(breaks.micropausesIgnored())},
        {QStringLiteral("bMIM"), formatDurationClock(breaks.micropausesInsufficient())},
        {QStringLiteral("bMP"), text(breaks.micropausesPrompted())},
        {QStringLiteral("bMT"), text(breaks.micropausesTaken())},
        {QStringLiteral("bRBT"), text(breaks.restBreaksTime())},
        {QStringLiteral("bRI"), text(breaks.restBreaksIgnored())},
        {QStringLiteral("bRP"), text(breaks.restBreaksPrompted())},
        {QStringLiteral("bRT"), text(breaks.restBreaksTaken())},
        {QStringLiteral("bWLI"), text(breaks.weeklyLimitsIgnored())},
        {QStringLiteral("bWLT"), text(breaks.weeklyLimitsTaken())},
        {QStringLiteral("sDE"), flag(breaks.dailyLimitEnabled())},
        {QStringLiteral("sDL"), text(breaks.dailyLimitInterval())},
        {QStringLiteral("sDWL"), text(breaks.dailyLimitWarningLevel())},
        {QStringLiteral("sMD"), text(breaks.micropauseDuration())},
        {QStringLiteral("sME"), flag(breaks.micropauseEnabled())},
        {QStringLiteral("sMI"), text(breaks.micropauseInterval())},
        {QStringLiteral("sMM"), QStringLiteral("0")},
        {QStringLiteral("sMWL"), text(breaks.micropauseWarningLevel())},
        {QStringLiteral("sRD"), text(breaks.restBreakDuration())},
        {QStringLiteral("sRE"), flag(breaks.restBreakEnabled())},
        {QStringLiteral("sRI"), text(breaks.restBreakInterval())},
        {QStringLiteral("sRWL"), text(breaks.restBreakWarningLevel())},
        {QStringLiteral("sWL"), formatDurationClock(breaks.weeklyLimitInterval())},
        {QStringLiteral("sWLE"), flag(breaks.weeklyLimitEnabled())},
        {QStringLiteral("sWLWL"), text(breaks.weeklyLimitWarningLevel())},
        {QStringLiteral("uC"), text(usage.computerUseStatic())},
        {QStringLiteral("uCl"), text(usage.mouseClicks())},
        {QStringLiteral("uDC"), text(usage.mouseClicksDouble())},
        {QStringLiteral("uDE"), text(secondsOfDay(usage.dayEnd()))},
        {QStringLiteral("uDS"), text(secondsOfDay(usage.dayStart()))},
        {QStringLiteral("uK"), text(usage.keyboardUseStatic())},
        {QStringLiteral("uKD"), text(usage.keyboardUseDynamic())},
        {QStringLiteral("uKy"), text(usage.keystrokes())},
        {QStringLiteral("uKyS"), text(usage.typingSpeed())},
        {QStringLiteral("uLC"), text(usage.mouseClicksLeft())},
        {QStringLiteral("uM"), text(usage.mouseUseStatic())},
        {QStringLiteral("uMC"), text(usage.mouseDirectionChanges())},
        {QStringLiteral("uMDT"), text(usage.mouseDownTime())},
        {QStringLiteral("uMP"), text(usage.mouseKiloPixel())},
        {QStringLiteral("uMW"), text(usage.mouseWheel())},
        {QStringLiteral("uMWD"), text(usage.mouseWheelDown())},
        {QStringLiteral("uRC"), text(usage.mouseClicksRight())},
        {QStringLiteral("uS"), text(usage.standbyTime())},
    };
    // The statistic sits two levels down, giving {"Data":{"Statistic":{...}}}.
    const QJsonObject root{{QStringLiteral("Data"), QJsonObject{{QStringLiteral("Statistic"), statistic}}}};

    const QSharedPointer<HbDovetrelDailyRecord> record = HbDataStore_::createRecord<HbDovetrelDailyRecord>();
    record->setDate(date);
    // toJson returns UTF-8 bytes, and Compact leaves out line breaks and indentation.
    record->setData(QJsonDocument(root).toJson(QJsonDocument::Compact));
    // Set on each build, so a day that is built again, such as today, starts out as not
    // synchronized.
    record->setSynchronized(false);
    return record;
}

} // namespace analysis
