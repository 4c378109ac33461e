// SPDX-License-Identifier: MIT
#include "DailySupport.h"
#include "analysis/HandlerApplicationUsageDaily.h"
#include "analysis/HandlerUsageDaily.h"
#include "data/HbComputerApplicationDailyUsageRecord.h"
#include "data/HbKeyboardUseDynamicRecord.h"
#include "data/HbKeyboardUseRecord.h"
#include "data/HbMouseUseRecord.h"

#include <QTest>

using analysis::HandlerApplicationUsageDaily;

namespace {
// "date app: use/keyboard/dynamic/mouse s, keys, speed, left clicks, pixels[, synchronized]"
QStringList storedRows()
{
    // Sorted by date and application id, so the expected lists do not depend on the order in which
    // rows were inserted. The device is not shown, as the tests here use a single one.
    QStringList rows;
    const auto records = HbDataStore_::instance()->selectRecords<HbComputerApplicationDailyUsageRecord>(
        QString(), {}, QStringLiteral("Date, ApplicationId"));
    for (const auto &record : std::as_const(*records)) {
        rows.append(QStringLiteral("%1 %2: %3/%4/%5/%6 s, %7 keys, speed %8, %9 clicks, %10 px%11")
                        .arg(record->date().toString(Qt::ISODate))
                        .arg(record->applicationId())
                        .arg(record->computerUseStatic())
                        .arg(record->keyboardUseStatic())
                        .arg(record->keyboardUseDynamic())
                        .arg(record->mouseUseStatic())
                        .arg(record->keystrokes())
                        .arg(record->typingSpeed())
                        .arg(record->mouseClicksLeft())
                        .arg(record->mouseKiloPixel())
                        .arg(record->synchronized() ? QStringLiteral(", synchronized") : QString()));
    }
    return rows;
}
} // namespace

// The day's usage split by foreground application.
class tst_HandlerApplicationUsageDaily : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_time.stop(); }

    void oneRowPerApplication();
    void rebuildsTodayAndBuildsPastDaysOnce();

private:
    test::PeriodClock m_time;
    QDate m_today;
};

void tst_HandlerApplicationUsageDaily::init()
{
    // The clock must run before the date is read, as "today" is taken from its origin; the
    // expected rows rely on this being 2025-05-06.
    m_time.start();
    m_today = m_time.origin().date();
}

void tst_HandlerApplicationUsageDaily::oneRowPerApplication()
{
    // The two periods of application 5 add up to 600 + 120 = 720 s, while application 2 gets 300 s
    // for its five minutes.
    test::insertPeriod(m_today, "09:00:00", "09:10:00", 5);
    test::insertPeriod(m_today, "09:10:00", "09:15:00", 2);
    test::insertPeriod(m_today, "09:20:00", "09:22:00", 5);
    test::insertPeriod<HbKeyboardUseRecord>(m_today, "09:00:00", "09:05:00", 5, R"({"0": 600})");
    // Dynamic keyboard use is 150 s against 300 s of static use. The expected speed of 4 is 600
    // keys / 150 s, so the dynamic time is the divisor; the static time would give 2.
    test::insertPeriod<HbKeyboardUseDynamicRecord>(m_today, "09:00:00", "09:02:30", 5);
    test::insertPeriod<HbMouseUseRecord>(m_today, "09:10:00", "09:11:00", 2, R"({"ClicksLeft": 4, "Distance": 800})");
    // An application seen only by the mouse still gets its row.
    test::insertPeriod<HbMouseUseRecord>(m_today, "09:16:00", "09:16:30", 9, R"({"ClicksLeft": 1, "Distance": 70})");
    // A temporary handler is enough, as its input comes from the stored periods and not from
    // events it has collected.
    HandlerApplicationUsageDaily().persist();
    QCOMPARE(storedRows(), QStringList({"2025-05-06 2: 300/0/0/60 s, 0 keys, speed 0, 4 clicks, 800 px",
                                        "2025-05-06 5: 720/300/150/0 s, 600 keys, speed 4, 0 clicks, 0 px",
                                        "2025-05-06 9: 0/0/0/30 s, 0 keys, speed 0, 1 clicks, 70 px"}));
}

void tst_HandlerApplicationUsageDaily::rebuildsTodayAndBuildsPastDaysOnce()
{
    const QDate yesterday = m_today.addDays(-1);
    test::insertPeriod(yesterday, "09:00:00", "09:10:00", 3);
    test::insertPeriod(m_today, "09:00:00", "09:10:00", 3);
    // In a pass the daily row is written first; a day lacking it would be rebuilt.
    analysis::HandlerUsageDaily daily;
    HandlerApplicationUsageDaily handler;
    // Keeps the two handlers in the order that the result depends on: the daily row first, then
    // the rows per application.
    const auto pass = [&] {
        daily.persist();
        handler.persist();
    };
    pass();
    // The mark reveals which rows are written again, since a rebuilt row comes back without it.
    test::markSynchronized<HbComputerApplicationDailyUsageRecord>();
    // Arrives after yesterday was built, so application 4 must not appear for that day. The same
    // application added to today in the next line must appear.
    test::insertPeriod(yesterday, "10:00:00", "10:10:00", 4);
    test::insertPeriod(m_today, "10:00:00", "10:01:00", 4);
    pass();
    // A further pass with no new periods has to leave the same rows, without duplicates for today.
    pass();
    // Yesterday's row still has its mark and was therefore not touched. Today's rows have lost it
    // or never had it, and include the 60 s of application 4.
    QCOMPARE(storedRows(), QStringList({"2025-05-05 3: 600/0/0/0 s, 0 keys, speed 0, 0 clicks, 0 px, synchronized",
                                        "2025-05-06 3: 600/0/0/0 s, 0 keys, speed 0, 0 clicks, 0 px",
                                        "2025-05-06 4: 60/0/0/0 s, 0 keys, speed 0, 0 clicks, 0 px"}));
}

QM_TEST_GUILESS_MAIN(tst_HandlerApplicationUsageDaily)
#include "tst_HandlerApplicationUsageDaily.moc"
