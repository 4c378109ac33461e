// SPDX-License-Identifier: MIT
#include "DailySupport.h"
#include "analysis/HandlerBreaksDaily.h"
#include "data/HbBreaksDailyUsageRecord.h"
#include "HbState/HbBreakSignal.h"
#include "HbState/HbStateMachineType.h"

#include <QTest>

using analysis::HandlerBreaksDaily;
using test::at;

namespace {
QSharedPointer<HbBreaksDailyUsageRecord> storedDay(const QDate &date)
{
    return test::storedDay<HbBreaksDailyUsageRecord>(date);
}

// Periods as (start, stop) seconds after 08:00 of one day.
using Spans = QList<QPair<int, int>>;

// Builds the records in memory without inserting them, for the static functions that take a list
// of periods. The spans are given in time order, because the gaps between neighbours are what is
// measured.
analysis::ComputerUseList periodsOf(const Spans &spans)
{
    analysis::ComputerUseList periods;
    const QDateTime base(QDate(2025, 5, 6), QTime(8, 0));
    for (const auto &span : spans) {
        const auto period = HbDataStore_::createRecord<HbComputerUseRecord>();
        period->setDateStart(base.addSecs(span.first));
        period->setDateStop(base.addSecs(span.second));
        periods.append(period);
    }
    return periods;
}
} // namespace

// Daily break summaries: counts of prompts, the settings in force and the pause measures.
class tst_HandlerBreaksDaily : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_time.stop(); }

    void countsTakenAndIgnored();
    void insufficientSeconds_data();
    void insufficientSeconds();
    void restBreakSeconds_data();
    void restBreakSeconds();
    void settingsInForceAtTheEndOfTheDay();
    void rebuildsTodayAndBuildsPastDaysOnce();
    void pastDayBuiltForEachDevice();

private:
    test::PeriodClock m_time;
    QDate m_today;
};

void tst_HandlerBreaksDaily::init()
{
    m_time.start();
    m_today = m_time.origin().date();
}

void tst_HandlerBreaksDaily::countsTakenAndIgnored()
{
    const QDate day = m_today;
    // Gives each event its own second, from 08:00:01 to 08:00:12, so that no two of them share a
    // timestamp.
    int second = 0;
    const auto event = [&](int breakType, int eventType) {
        test::insertBreak(at(day, "08:00:00").addSecs(++second), breakType, eventType);
    };
    event(HbStateMachineType::MICROPAUSE, HbBreakSignal::PROMPTED);
    event(HbStateMachineType::MICROPAUSE, HbBreakSignal::IGNORED);
    event(HbStateMachineType::MICROPAUSE, HbBreakSignal::PROMPTED);
    event(HbStateMachineType::MICROPAUSE, HbBreakSignal::TAKEN);
    // A natural break is not added to the breaks taken: the row below expects 1 for the two events
    // TAKEN and TAKEN_NATURAL.
    event(HbStateMachineType::MICROPAUSE, HbBreakSignal::TAKEN_NATURAL);
    // Postponing does not count as ignoring, so the rest breaks ignored stay at 0.
    event(HbStateMachineType::RESTBREAK, HbBreakSignal::POSTPONED);
    event(HbStateMachineType::RESTBREAK, HbBreakSignal::TAKEN);
    event(HbStateMachineType::DAILYLIMIT, HbBreakSignal::IGNORED);
    event(HbStateMachineType::DAILYLIMIT, HbBreakSignal::IGNORED);
    event(HbStateMachineType::WEEKLYLIMIT, HbBreakSignal::TAKEN);
    event(HbStateMachineType::DO_NO_DISTURB, HbBreakSignal::DND_START);
    event(HbStateMachineType::DO_NO_DISTURB, HbBreakSignal::DND_FINISH);
    // Days are found through computer use, so without this period there would be no summary to
    // check.
    test::insertPeriod(day, "08:00:00", "08:01:00");

    HandlerBreaksDaily handler;
    handler.persist();
    const auto row = storedDay(day);
    QVERIFY(row);
    QCOMPARE(row->micropausesTaken(), 1);
    QCOMPARE(row->micropausesIgnored(), 1);
    QCOMPARE(row->micropausesPrompted(), 2);
    QCOMPARE(row->restBreaksTaken(), 1);
    QCOMPARE(row->restBreaksIgnored(), 0);
    QCOMPARE(row->dailyLimitsTaken(), 0);
    QCOMPARE(row->dailyLimitsIgnored(), 2);
    QCOMPARE(row->weeklyLimitsTaken(), 1);
    QCOMPARE(row->weeklyLimitsIgnored(), 0);
    QCOMPARE(row->deviceId(), test::kDeviceId);
    QVERIFY(!row->monitorOnly());
    QVERIFY(!row->synchronized());
}

void tst_HandlerBreaksDaily::insufficientSeconds_data()
{
    QTest::addColumn<int>("runLimit");
    QTest::addColumn<int>("pauseLength");
    QTest::addColumn<Spans>("spans");
    QTest::addColumn<int>("expected");

    QTest::newRow("no periods") << 590 << 10 << Spans() << 0;
    // Exactly 590 s is still allowed; the run has to exceed the limit before it counts.
    QTest::newRow("within the limit") << 590 << 10 << Spans({{0, 590}}) << 0;
    // Ten minutes with pauses under 10 s: once past 590 s the whole run counts, then each period.
    QTest::newRow("ten minutes, short pauses")
        << 590 << 10 << Spans({{0, 300}, {305, 605}, {614, 674}}) << 600 + 60;
    // The gap of 10 s equals the pause length and is already a pause, while the gap of 1 s is not.
    // Without the reset, 300 + 300 would exceed 590.
    QTest::newRow("pause resets the run")
        << 590 << 10 << Spans({{0, 300}, {310, 610}, {611, 911}}) << 0;
    // The period right after a pause does not enter the new run.
    QTest::newRow("period after the pause is not counted")
        << 590 << 10 << Spans({{0, 100}, {110, 700}, {701, 1001}}) << 0;
    // 3000 + 400 = 3400 s exceeds 3300, as the gap of 100 s is too short for a pause. The gap of
    // 300 s is one, so the last 100 s are not added.
    QTest::newRow("rest-break limits") << 3300 << 300 << Spans({{0, 3000}, {3100, 3500}, {3800, 3900}}) << 3400;
}

void tst_HandlerBreaksDaily::insufficientSeconds()
{
    QFETCH(int, runLimit);
    QFETCH(int, pauseLength);
    QFETCH(Spans, spans);
    QFETCH(int, expected);
    // Use is summed without the gaps. In the row with short pauses, 300 + 300 = 600 passes the
    // limit of 590 and counts in full, although 605 s have gone by; the next period adds its 60 s,
    // giving 660.
    QCOMPARE(HandlerBreaksDaily::insufficientSeconds(runLimit, pauseLength, periodsOf(spans)), expected);
}

void tst_HandlerBreaksDaily::restBreakSeconds_data()
{
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("expected");
    // A gap gives one of three fixed amounts and not its own length: 0 up to 30 s, 30 from 31 s to
    // 3630 s, and 3600 from 3631 s to 35999 s. At 36000 s it is 0 again. The rows sit on both
    // sides of each step.
    QTest::newRow("30 s") << 30 << 0;
    QTest::newRow("31 s") << 31 << 30;
    QTest::newRow("3630 s") << 3630 << 30;
    QTest::newRow("3631 s") << 3631 << 3600;
    QTest::newRow("35999 s") << 35999 << 3600;
    QTest::newRow("36000 s") << 36000 << 0;
}

void tst_HandlerBreaksDaily::restBreakSeconds()
{
    QFETCH(int, gap);
    QFETCH(int, expected);
    // The second period begins gap seconds after the first one ends, so gap is exactly the
    // distance measured. With 31 the periods are 0 to 60 and 91 to 151.
    QCOMPARE(HandlerBreaksDaily::restBreakSeconds(periodsOf({{0, 60}, {60 + gap, 120 + gap}})), expected);
    // Two gaps add up.
    QCOMPARE(HandlerBreaksDaily::restBreakSeconds(periodsOf({{0, 60}, {60 + gap, 120 + gap}, {120 + 2 * gap, 130 + 2 * gap}})),
             2 * expected);
}

void tst_HandlerBreaksDaily::settingsInForceAtTheEndOfTheDay()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // This is the current value. The change records inserted below do not alter it, so a day
    // without an earlier change can be told apart by its 480.
    store->setSetting(HbSetting::MICROPAUSE_INTERVAL, 480);
    store->setSetting(HbSetting::WEEKLYLIMIT_ENABLED, 1);
    store->deleteRecords<HbSettingChangeRecord>(QString());   // only the changes seeded below
    const QDate yesterday = m_today.addDays(-1);
    const QDate earlier = m_today.addDays(-2);
    // Inserted out of time order on purpose of the check: the 09:00 change comes before the 08:00
    // one, and the result must follow the timestamps.
    test::insertSettingChange(at(yesterday, "09:00:00"), HbSetting::MICROPAUSE_INTERVAL, 300);
    test::insertSettingChange(at(yesterday, "08:00:00"), HbSetting::RESTBREAK_ENABLED, 0);
    test::insertSettingChange(at(m_today, "07:00:00"), HbSetting::RESTBREAK_ENABLED, 1);
    test::insertSettingChange(at(m_today, "10:00:00"), HbSetting::MICROPAUSE_INTERVAL, 420);
    // Each day needs some computer use, or no summary would be built for it.
    for (const QDate &day : {earlier, yesterday, m_today})
        test::insertPeriod(day, "08:00:00", "08:01:00");

    HandlerBreaksDaily handler;
    handler.persist();
    // The day before any change reports the current values.
    QCOMPARE(storedDay(earlier)->micropauseInterval(), 480);
    // Yesterday's change to 0 does not reach back to the day before, which reports the store's
    // current value.
    QCOMPARE(storedDay(earlier)->restBreakEnabled(), true);
    // A change during the day holds for that whole day.
    QCOMPARE(storedDay(yesterday)->micropauseInterval(), 300);
    QCOMPARE(storedDay(yesterday)->restBreakEnabled(), false);
    // The change came at 10:00, after the period of that morning, and still applies to the summary
    // of the day.
    QCOMPARE(storedDay(m_today)->micropauseInterval(), 420);
    QCOMPARE(storedDay(m_today)->restBreakEnabled(), true);
    // Settings never changed report their current value every day.
    QCOMPARE(storedDay(yesterday)->weeklyLimitEnabled(), true);
    QCOMPARE(storedDay(yesterday)->restBreakInterval(), store->setting<int>(HbSetting::RESTBREAK_INTERVAL));

    // The latest change up to the day wins over an earlier one in the list.
    const QDateTime nine = at(yesterday, "09:00:00");
    // The list is not sorted: 09:01 with 5, then 09:00 with 4, then 09:00 of the next day with 6.
    // Taking the last match in the list would give 4 for yesterday, so the timestamps have to be
    // compared.
    analysis::SettingChangeList changes;
    for (const auto &[time, value] : {qMakePair(nine.addSecs(60), 5), qMakePair(nine, 4), qMakePair(nine.addDays(1), 6)}) {
        const auto change = HbDataStore_::createRecord<HbSettingChangeRecord>();
        change->setTimestamp(time);
        change->setSetting(HbSetting::MICROPAUSE_DURATION);
        change->setNewValue(value);
        changes.append(change);
    }
    QCOMPARE(HandlerBreaksDaily::settingValueAt(yesterday, HbSetting::MICROPAUSE_DURATION, changes).toInt(), 5);
    // The change of the next day is now within range and wins over both changes of yesterday.
    QCOMPARE(HandlerBreaksDaily::settingValueAt(m_today, HbSetting::MICROPAUSE_DURATION, changes).toInt(), 6);
}

void tst_HandlerBreaksDaily::rebuildsTodayAndBuildsPastDaysOnce()
{
    const QDate yesterday = m_today.addDays(-1);
    test::insertPeriod(yesterday, "08:00:00", "08:10:00");
    test::insertPeriod(m_today, "08:00:00", "08:10:00");
    // Break events on a day without computer use give no summary.
    test::insertBreak(at(m_today.addDays(-3), "08:00:00"), HbStateMachineType::MICROPAUSE, HbBreakSignal::TAKEN);

    HandlerBreaksDaily handler;
    handler.persist();
    QCOMPARE(HbDataStore_::instance()->countRecords<HbBreaksDailyUsageRecord>(QString()), 2);
    // The break alone leaves no row, so there are two summaries and not three.
    QVERIFY(!storedDay(m_today.addDays(-3)));
    // The ten minutes are one period without a pause, so once past the limit its whole 600 s
    // count.
    QCOMPARE(storedDay(m_today)->micropausesInsufficient(), 600);

    // Serves as a marker: a row that is built again loses it, an untouched row keeps it.
    test::markSynchronized<HbBreaksDailyUsageRecord>();
    // Comes too late for yesterday, whose summary exists by now; the same event today must be
    // counted.
    test::insertBreak(at(yesterday, "08:05:00"), HbStateMachineType::MICROPAUSE, HbBreakSignal::TAKEN);
    test::insertBreak(at(m_today, "08:05:00"), HbStateMachineType::MICROPAUSE, HbBreakSignal::TAKEN);
    handler.persist();
    QCOMPARE(HbDataStore_::instance()->countRecords<HbBreaksDailyUsageRecord>(QString()), 2);
    // Today is rebuilt and waits to be sent again; the past day was built once.
    QCOMPARE(storedDay(m_today)->micropausesTaken(), 1);
    QVERIFY(!storedDay(m_today)->synchronized());
    QCOMPARE(storedDay(yesterday)->micropausesTaken(), 0);
    QVERIFY(storedDay(yesterday)->synchronized());
}

// A past day already summarised for one device is still built for another one whose use of
// that day arrives later.
void tst_HandlerBreaksDaily::pastDayBuiltForEachDevice()
{
    // Differs from test::kDeviceId and is higher, which puts its row second in the sorted result
    // below.
    constexpr int kOtherDevice = 8;
    const QDate yesterday = m_today.addDays(-1);
    test::insertPeriod(yesterday, "08:00:00", "08:10:00");
    HandlerBreaksDaily handler;
    handler.persist();
    // The first pass gives yesterday its row for the first device. A check by date alone would now
    // take the day as done.
    QCOMPARE(HbDataStore_::instance()->countRecords<HbBreaksDailyUsageRecord>(QStringLiteral("Date = :Date"),
                                                                              {{QStringLiteral(":Date"), yesterday}}),
             1);

    // Use of the second device is added after that pass, so the next one has to find the day again
    // by date and device.
    test::insertPeriod(yesterday, "09:00:00", "09:05:00", 1, QByteArray(""), kOtherDevice);
    handler.persist();
    const auto days = HbDataStore_::instance()->selectRecords<HbBreaksDailyUsageRecord>(
        QStringLiteral("Date = :Date"), {{QStringLiteral(":Date"), yesterday}}, QStringLiteral("DeviceId"));
    // Two rows for one date: the new device got its own summary, and the first one was not
    // duplicated.
    QCOMPARE(days->size(), 2);
    QCOMPARE(days->at(0)->deviceId(), test::kDeviceId);
    QCOMPARE(days->at(1)->deviceId(), kOtherDevice);
}

QM_TEST_GUILESS_MAIN(tst_HandlerBreaksDaily)
#include "tst_HandlerBreaksDaily.moc"
