// SPDX-License-Identifier: MIT
#include "DailySupport.h"
#include "analysis/HandlerUsageDaily.h"
#include "data/HbComputerDailyUsageRecord.h"
#include "data/HbKeyboardUseDynamicRecord.h"
#include "data/HbKeyboardUseRecord.h"
#include "data/HbMouseUseRecord.h"
#include "HbState/HbBreakSignal.h"
#include "HbState/HbStateMachineType.h"

#include <QTest>

using analysis::HandlerUsageDaily;
using test::at;

namespace {
QSharedPointer<HbComputerDailyUsageRecord> storedDay(const QDate &date)
{
    return test::storedDay<HbComputerDailyUsageRecord>(date);
}

// Do-not-disturb starts ("+hh:mm") and finishes ("-hh:mm").
using Marks = QStringList;
} // namespace

// Daily usage rows: times of use, typing speed, mouse totals, first and last use, standby.
class tst_HandlerUsageDaily : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_time.stop(); }

    void dayStartEndAndUse();
    void periodPastMidnight_data();
    void periodPastMidnight();
    void typingSpeed_data();
    void typingSpeed();
    void mouseTotals();
    void standbyTime_data();
    void standbyTime();
    void rebuildsTodayAndBuildsPastDaysOnce();
    void rebuildsTheDayOfThePassBefore();

private:
    // Started before and stopped after each test, so the handler under test sees a time that the
    // test sets and not the real one.
    test::PeriodClock m_time;
    // Date of the clock's origin, which the tests treat as the current day; it is read again in
    // init() for each test.
    QDate m_today;
};

void tst_HandlerUsageDaily::init()
{
    // The clock has to run before its origin is read, as m_today is taken from it.
    m_time.start();
    m_today = m_time.origin().date();
}

void tst_HandlerUsageDaily::dayStartEndAndUse()
{
    // The later period goes in first, so the day's start of 09:00 must come from the earliest
    // start and not from the first row inserted.
    test::insertPeriod(m_today, "13:00:00", "13:05:30");
    test::insertPeriod(m_today, "09:00:00", "09:10:00");
    test::insertPeriod<HbKeyboardUseRecord>(m_today, "09:00:00", "09:01:00.999");
    test::insertPeriod<HbMouseUseRecord>(m_today, "09:02:00", "09:04:00");
    test::insertPeriod<HbMouseUseRecord>(m_today, "13:00:00", "13:00:00.500");
    test::insertPeriod<HbMouseUseRecord>(m_today, "13:01:00", "13:01:00.500");
    HandlerUsageDaily().persist();
    const auto row = storedDay(m_today);
    QVERIFY(row);
    QCOMPARE(row->dayStart(), QTime(9, 0));
    QCOMPARE(row->dayEnd(), QTime(13, 5, 30));
    // 330 s from 13:00:00 to 13:05:30 plus 600 s from 09:00 to 09:10.
    QCOMPARE(row->computerUseStatic(), 930);
    // 60.999 s of keyboard use are cut to 60, not rounded to 61.
    QCOMPARE(row->keyboardUseStatic(), 60);
    // 120 s + 0.5 s + 0.5 s make 121 s; cutting each period to whole seconds first would lose both
    // halves and give 120.
    QCOMPARE(row->mouseUseStatic(), 121);   // milliseconds summed before the seconds are cut
    QCOMPARE(row->deviceId(), test::kDeviceId);
}

void tst_HandlerUsageDaily::periodPastMidnight_data()
{
    // Periods of the day as (start, stop) with the stop's day: 0 the same day, 1 the next.
    QTest::addColumn<QStringList>("periods");
    QTest::addColumn<QTime>("dayStart");
    // A QTime cannot hold 24:00, so a day whose last period runs past midnight ends at its last
    // millisecond, 23:59:59.999.
    QTest::addColumn<QTime>("dayEnd");
    QTest::addColumn<int>("use");
    // 84 s up to midnight and 117 s after it: the 201 s are not split between the two days.
    QTest::newRow("the only period") << QStringList {"23:58:36", "1 00:01:57"} << QTime(23, 58, 36)
                                     << QTime(23, 59, 59, 999) << 201;
    QTest::newRow("the last of two") << QStringList {"22:00:00", "0 23:00:00", "23:30:00", "1 00:30:00"}
                                     << QTime(22, 0) << QTime(23, 59, 59, 999) << 7200;
    // The stop is 00:00 of the next day. Taken as a bare time it would lie before the 23:00 start,
    // so this edge counts as past midnight too.
    QTest::newRow("ends at midnight") << QStringList {"23:00:00", "1 00:00:00"} << QTime(23, 0)
                                      << QTime(23, 59, 59, 999) << 3600;
    QTest::newRow("within the day") << QStringList {"08:00:00", "0 09:00:00"} << QTime(8, 0) << QTime(9, 0) << 3600;
}

void tst_HandlerUsageDaily::periodPastMidnight()
{
    QFETCH(QStringList, periods);
    QFETCH(QTime, dayStart);
    QFETCH(QTime, dayEnd);
    QFETCH(int, use);
    // The list is read in pairs. A stop such as "1 00:01:57" splits into the day offset 1 and the
    // time 00:01:57; a start is a plain time of today.
    for (int i = 0; i + 1 < periods.size(); i += 2) {
        const QStringList stop = periods.at(i + 1).split(' ');
        // The record is filled by hand because test::insertPeriod takes one date for both ends,
        // while these stops may fall on the next day.
        const auto record = HbDataStore_::createRecord<HbComputerUseRecord>();
        record->setDateStart(at(m_today, periods.at(i)));
        record->setDateStop(at(m_today.addDays(stop.at(0).toInt()), stop.at(1)));
        record->setDeviceId(test::kDeviceId);
        record->setApplicationId(1);
        HbDataStore_::instance()->insertRecord(record);
        QVERIFY(record->valid);
    }
    HandlerUsageDaily().persist();
    const auto row = storedDay(m_today);
    QVERIFY(row);
    QCOMPARE(row->dayStart(), dayStart);
    QCOMPARE(row->dayEnd(), dayEnd);   // never before the day's start
    QCOMPARE(row->computerUseStatic(), use);   // the whole period counts for the day it began
    QVERIFY(!storedDay(m_today.addDays(1)));
}

void tst_HandlerUsageDaily::typingSpeed_data()
{
    // JSON object stored with the static keyboard period. The speed is the sum of its counters
    // divided by the seconds of dynamic keyboard use, in whole keys per second.
    QTest::addColumn<QByteArray>("counters");
    QTest::addColumn<QString>("dynamicEnd");
    QTest::addColumn<int>("keystrokes");
    QTest::addColumn<int>("speed");
    // The static period in typingSpeed() lasts 1200 s and would give a speed of 1; the expected 2
    // comes from the 600 s of dynamic time.
    QTest::newRow("1200 keys in 600 s") << QByteArray(R"({"0": 1200})") << "09:10:00" << 1200 << 2;
    // Without dynamic time there is nothing to divide by: the keystrokes are still counted and the
    // speed is 0.
    QTest::newRow("no dynamic time") << QByteArray(R"({"0": 1200})") << QString() << 1200 << 0;
    // 100 + 50 = 150 keys in 60 s are 2.5 per second, cut to 2.
    QTest::newRow("every counter is a keystroke") << QByteArray(R"({"0": 100, "1": 50})") << "09:01:00" << 150 << 2;
    // Data that cannot be read as counters gives zero keystrokes; the row is still stored.
    QTest::newRow("empty data") << QByteArray("") << "09:01:00" << 0 << 0;
    QTest::newRow("malformed data") << QByteArray("[1, 2") << "09:01:00" << 0 << 0;
}

void tst_HandlerUsageDaily::typingSpeed()
{
    QFETCH(QByteArray, counters);
    QFETCH(QString, dynamicEnd);
    QFETCH(int, keystrokes);
    QFETCH(int, speed);
    test::insertPeriod(m_today, "09:00:00", "09:30:00");
    test::insertPeriod<HbKeyboardUseRecord>(m_today, "09:00:00", "09:20:00", 1, counters);
    // An empty end means that no dynamic record exists at all, which is not the same as one of
    // zero length.
    if (!dynamicEnd.isEmpty())
        test::insertPeriod<HbKeyboardUseDynamicRecord>(m_today, "09:00:00", dynamicEnd);
    HandlerUsageDaily().persist();
    QCOMPARE(storedDay(m_today)->keystrokes(), keystrokes);
    QCOMPARE(storedDay(m_today)->typingSpeed(), speed);
}

void tst_HandlerUsageDaily::mouseTotals()
{
    test::insertPeriod(m_today, "09:00:00", "09:30:00");
    test::insertPeriod<HbMouseUseRecord>(
        m_today, "09:00:00", "09:01:00", 1,
        R"({"ClicksLeft": 3, "ClicksRight": 1, "ClicksDouble": 1, "DirectionChanges": 7, "DownTime": 1500,
            "Distance": 1500, "WheelDown": 2, "WheelUp": 4, "DragTime": 900})");
    // Counters absent from this record, such as "ClicksRight", add nothing to the totals.
    test::insertPeriod<HbMouseUseRecord>(m_today, "09:05:00", "09:06:00", 2,
                                         R"({"ClicksLeft": 2, "DownTime": 1600, "Distance": 2000, "WheelUp": 1})");
    HandlerUsageDaily().persist();
    const auto row = storedDay(m_today);
    QCOMPARE(row->mouseClicksLeft(), 5);
    QCOMPARE(row->mouseClicksRight(), 1);
    // Left and right clicks, 5 + 1; the double click is not added on top.
    QCOMPARE(row->mouseClicks(), 6);
    QCOMPARE(row->mouseClicksDouble(), 1);
    QCOMPARE(row->mouseDirectionChanges(), 7);
    // 1500 + 1600 = 3100 ms are cut to 3 s after summing; cutting each record first would give 1 +
    // 1 = 2.
    QCOMPARE(row->mouseDownTime(), 3);
    // The plain sum of the two distances, 1500 + 2000, with no scaling.
    QCOMPARE(row->mouseKiloPixel(), 3500);
    QCOMPARE(row->mouseWheelDown(), 2);
    QCOMPARE(row->mouseWheelUp(), 5);
    QCOMPARE(row->mouseWheel(), 7);
}

void tst_HandlerUsageDaily::standbyTime_data()
{
    // Marks in order of time; standby is the part of the computer use periods that lies inside the
    // mode, in seconds.
    QTest::addColumn<Marks>("marks");
    QTest::addColumn<int>("standby");
    // Periods 09:55-10:05, 10:10-10:20, 10:25-10:40 and 11:00-11:10.
    QTest::newRow("start and finish inside periods") << Marks({"+10:00", "-10:30"}) << 300 + 600 + 300;
    // A finish while the user is away ends the mode: later periods are not standby.
    QTest::newRow("finish while away") << Marks({"+10:00", "-10:22"}) << 300 + 600;
    // The mode starts between two periods, so 10:10-10:20 counts in full and 10:25-10:40 up to
    // 10:30.
    QTest::newRow("start while away") << Marks({"+10:07", "-10:30"}) << 600 + 300;
    // A mode without a finish stays on for the rest of the day's periods, here 11:00-11:10.
    QTest::newRow("start while away, never finished") << Marks({"+10:45"}) << 600;
    // When the first mark is a finish, the mode was on from the day's beginning: 09:55-10:00
    // counts.
    QTest::newRow("carried over from the day before") << Marks({"-10:00"}) << 300;
    // 09:55-10:00 and 10:04-10:05 of the first period, then the three later periods in full.
    QTest::newRow("finish and start in one period") << Marks({"-10:00", "+10:04"}) << 300 + 60 + 600 + 900 + 600;
    QTest::newRow("none") << Marks() << 0;
}

void tst_HandlerUsageDaily::standbyTime()
{
    QFETCH(Marks, marks);
    QFETCH(int, standby);
    test::insertPeriod(m_today, "09:55:00", "10:05:00");
    test::insertPeriod(m_today, "10:10:00", "10:20:00");
    test::insertPeriod(m_today, "10:25:00", "10:40:00");
    test::insertPeriod(m_today, "11:00:00", "11:10:00");
    for (const QString &mark : marks) {
        // The sign picks the signal and mid(1) leaves the time.
        const bool start = mark.startsWith(QLatin1Char('+'));
        test::insertBreak(at(m_today, mark.mid(1)), HbStateMachineType::DO_NO_DISTURB,
                    start ? HbBreakSignal::DND_START : HbBreakSignal::DND_FINISH);
    }
    // Events of other machines do not touch the mode.
    test::insertBreak(at(m_today, "10:02:00"), HbStateMachineType::MICROPAUSE, HbBreakSignal::DND_FINISH);
    // Were the micropause signal at 10:02 taken for a finish, even the row without marks would
    // show standby, 09:55-10:02 as carried over.
    HandlerUsageDaily().persist();
    QCOMPARE(storedDay(m_today)->standbyTime(), standby);
}

void tst_HandlerUsageDaily::rebuildsTodayAndBuildsPastDaysOnce()
{
    const QDate yesterday = m_today.addDays(-1);
    test::insertPeriod(yesterday, "09:00:00", "09:10:00");
    test::insertPeriod(m_today, "09:00:00", "09:10:00");
    HandlerUsageDaily handler;
    // The first pass builds a row for yesterday as well, since that day has periods and no row
    // yet.
    handler.persist();
    test::markSynchronized<HbComputerDailyUsageRecord>();
    test::insertPeriod(yesterday, "10:00:00", "10:10:00");
    test::insertPeriod(m_today, "10:00:00", "10:10:00");
    // Two passes in a row: the second must replace today's row and not add another, which the
    // count of 2 checks.
    handler.persist();
    handler.persist();
    QCOMPARE(HbDataStore_::instance()->countRecords<HbComputerDailyUsageRecord>(QString()), 2);
    QCOMPARE(storedDay(m_today)->computerUseStatic(), 1200);
    // Building the row again clears its synchronized mark, so the changed totals count as not yet
    // synchronized.
    QVERIFY(!storedDay(m_today)->synchronized());
    // Yesterday already had its row, so the 600 s inserted later are left out and its mark stays.
    QCOMPARE(storedDay(yesterday)->computerUseStatic(), 600);
    QVERIFY(storedDay(yesterday)->synchronized());
}

// The last periods of a day are stored by the first pass after midnight, when the day already
// has its row: that pass builds the day again; later passes, a clock put back and a new
// handler leave it.
void tst_HandlerUsageDaily::rebuildsTheDayOfThePassBefore()
{
    const QDate tomorrow = m_today.addDays(1);
    // The clock is set in milliseconds from its origin, so a date and time is turned into that
    // distance first.
    const auto setTime = [this](const QDate &date, const QString &time) {
        m_time.set(m_time.origin().msecsTo(at(date, time)));
    };
    test::insertPeriod(m_today, "09:00:00", "09:10:00");
    HandlerUsageDaily handler;
    handler.persist();
    QCOMPARE(storedDay(m_today)->computerUseStatic(), 600);

    test::insertPeriod(m_today, "23:50:00", "23:55:00");
    // The same handler goes on past midnight: its last pass was on m_today, so this one adds the
    // 300 s of 23:50-23:55 to the 600 s.
    setTime(tomorrow, "00:05:00");
    handler.persist();
    QCOMPARE(storedDay(m_today)->computerUseStatic(), 900);
    QCOMPARE(storedDay(m_today)->dayEnd(), QTime(23, 55));

    test::markSynchronized<HbComputerDailyUsageRecord>();
    // Another 60 s for a day that is now closed; the total stays at 900 and not 960.
    test::insertPeriod(m_today, "22:00:00", "22:01:00");
    handler.persist();
    // A new handler has no earlier pass to go by, so it finds the day's row and leaves it.
    HandlerUsageDaily().persist();
    QCOMPARE(storedDay(m_today)->computerUseStatic(), 900);
    QVERIFY(storedDay(m_today)->synchronized());

    test::insertPeriod(tomorrow, "00:01:00", "00:02:00");
    handler.persist();
    test::markSynchronized<HbComputerDailyUsageRecord>();
    test::insertPeriod(tomorrow, "00:03:00", "00:04:00");
    // With the clock back on m_today, the row of tomorrow lies in the future; it keeps its 60 s
    // and its mark although another minute was stored.
    setTime(m_today, "23:00:00");
    handler.persist();
    QCOMPARE(storedDay(tomorrow)->computerUseStatic(), 60);
    QVERIFY(storedDay(tomorrow)->synchronized());
}

QM_TEST_GUILESS_MAIN(tst_HandlerUsageDaily)
#include "tst_HandlerUsageDaily.moc"
