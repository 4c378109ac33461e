// SPDX-License-Identifier: MIT
// The sit-stand statistics panel on a real data store: the period's rows, the texts and
// grades of its two charts, what shows when, the arrows and the 5 s cache.
#include "rvt/gui/widget/Statistics.h"

#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "data/HbDataStore.h"
#include "data/HbSitStandDailyBreaksRecord.h"
#include "data/HbSitStandDailyUsageRecord.h"
#include "data/settings/HbCurrentState.h"
#include "gui/framework/HbHalfDonutChart.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDevice.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using rvt::gui::widget::Statistics;

namespace {
// Runs the panel against rows written straight to the shared data store. Each test chooses a
// period, adds daily rows, calls refresh and reads the labels and charts back. The store outlives
// the single test, so init empties both tables and resets the period before it builds a new
// widget. Time comes from a manual clock pinned to this date, which makes "today", the 5 s cache
// and the refresh timer exact and repeatable.
const QDate kToday(2025, 5, 6);
} // namespace

class tst_Statistics : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void freshStore();
    void durations_data();
    void durations();
    void standingGrades_data();
    void standingGrades();
    void changesGrades_data();
    void changesGrades();
    void lessThanAnHourToday();
    void lastSevenDaysWithTodayOnly();
    void periodEndsWhereItShould();
    void lastFourWeeks();
    void storedOddPeriod();
    void arrows_data();
    void arrows();
    void cachedForFiveSeconds();
    void refreshTimer();

private:
    void addDay(const QDate &date, int total, int standing, int gapMinutes = 0, int calories = 0,
                double perHour = 1.0);
    // The period is kept in the data store as a number of days: 0 stands for today, 7 for a week,
    // 28 for four weeks. Tests change it after the widget exists and then call refresh, which puts
    // it into effect.
    void setPeriod(int days);
    QString text(const char *name) const;

    // Declared before the widget, so even without cleanup the widget is destroyed first and does
    // not outlive the clock that drives its timer.
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<Statistics> m_widget;
    int m_device = 0;
};

void tst_Statistics::init()
{
    // The clock comes before the widget so that the widget starts on test time. At 15:00 the
    // minute that refreshTimer advances stays within the same day.
    m_clock = std::make_unique<test::ManualClock>(QDateTime(kToday, QTime(15, 0)));
    m_device = HbRecorder_::instance()->deviceListener()->deviceId();
    HbDataStore_ *store = HbDataStore_::instance();
    store->deleteRecords<HbSitStandDailyUsageRecord>(QString());
    store->deleteRecords<HbSitStandDailyBreaksRecord>(QString());
    // The arrow tests write this state to the store, so without the reset the next test would
    // start from whatever period they left.
    setPeriod(0);
    m_widget = std::make_unique<Statistics>();
}

void tst_Statistics::cleanup()
{
    // The widget goes before the clock, because its refresh timer runs on that clock.
    m_widget.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// Writes one day as a usage row and a breaks row with the same date and device. Total and standing
// are in seconds, the gap between changes in minutes. Sitting is the remainder, so standing must
// not exceed total: 7200 and 1800 store 5400 s of sitting.
void tst_Statistics::addDay(const QDate &date, int total, int standing, int gapMinutes, int calories, double perHour)
{
    HbDataStore_ *store = HbDataStore_::instance();
    const auto usage = HbDataStore_::createRecord<HbSitStandDailyUsageRecord>();
    usage->setDate(date);
    usage->setDeviceId(m_device);
    usage->setTotal(total);
    usage->setTotalStanding(standing);
    usage->setTotalSitting(total - standing);
    store->insertRecord(usage);
    // A failed check here returns from this helper alone. The calling test is marked as failed but
    // still runs its next lines.
    QVERIFY(usage->valid);
    const auto breaks = HbDataStore_::createRecord<HbSitStandDailyBreaksRecord>();
    breaks->setDate(date);
    breaks->setDeviceId(m_device);
    breaks->setChangesAvgTimeBetween(gapMinutes);
    breaks->setChangesAvgPerHour(perHour);
    breaks->setCalories(calories);
    store->insertRecord(breaks);
    QVERIFY(breaks->valid);
}

void tst_Statistics::setPeriod(int days)
{
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SIT_STAND_STATISTICS_DAYS_TO_DISPLAY, days);
}

// A missing label gives a marker text instead of a null dereference, so the comparison fails with
// a readable value.
QString tst_Statistics::text(const char *name) const
{
    const QLabel *label = m_widget->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

void tst_Statistics::freshStore()
{
    m_widget->refresh();
    QCOMPARE(m_widget->objectName(), QStringLiteral("SitStandStatistics"));
    QCOMPARE(text("LabelTitle"), QStringLiteral("Today"));
    QCOMPARE(m_widget->standingChart()->text(), QStringLiteral("-"));
    QCOMPARE(m_widget->changesChart()->text(), QStringLiteral("-"));
    // The widget is not shown in this test, so isVisible would be false for every section.
    // isHidden tells whether the section itself was hidden.
    QVERIFY(m_widget->standingSection()->isHidden());
    QVERIFY(m_widget->changesSection()->isHidden());
    QVERIFY(!m_widget->helpSection()->isHidden());
    QCOMPARE(text("HelpText"), QStringLiteral("Charts will show once you have used the computer for more than an hour"));
    // The leading ">" ties the match to the start of the value: ">0m</font>" does not match a
    // label that says 20m.
    QVERIFY(text("LabelTimeStanding").contains(QLatin1String(">0m</font>")));
    QVERIFY(text("LabelTimeStanding").contains(QLatin1String(">standing today</font>")));
    QVERIFY(text("LabelCalories").contains(QLatin1String(">0</font>")));
    QVERIFY(text("LabelCalories").contains(QLatin1String(">extra calories</font>")));
    QCOMPARE(m_widget->findChild<QLabel *>("LabelTimeStanding")->toolTip(), QStringLiteral("Time standing so far today"));
    QVERIFY(m_widget->findChild<QLabel *>("LabelIcon")->isHidden());
}

void tst_Statistics::durations_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<QString>("expected");
    // Below the threshold the text is in whole minutes, from the threshold on in hours. An exact
    // number of hours has no decimal, others have one: 60 gives 1h, but 61 gives 1.0h because 61 /
    // 60 is about 1.02.
    QTest::newRow("59") << 59 << 60 << "59m";
    QTest::newRow("60") << 60 << 60 << "1h";
    QTest::newRow("61") << 61 << 60 << "1.0h";
    QTest::newRow("90") << 90 << 60 << "1.5h";
    QTest::newRow("120") << 120 << 60 << "2h";
    QTest::newRow("0") << 0 << 60 << "0m";
    QTest::newRow("999 below 1000") << 999 << 1000 << "999m";
    QTest::newRow("1000") << 1000 << 1000 << "16.7h";
}

void tst_Statistics::durations()
{
    QFETCH(int, minutes);
    QFETCH(int, threshold);
    QFETCH(QString, expected);
    // The extra 59 seconds must be dropped, not rounded up: the first row passes 3599 s and still
    // expects 59m, and 60 minutes must stay 1h.
    QCOMPARE(Statistics::durationText(qint64(minutes) * 60 + 59, threshold), expected);
}

void tst_Statistics::standingGrades_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("caption");
    // Both ends of each band are listed. The scale is two-sided, so too much standing is graded
    // like too little: 36 to 60 is Good, 21 to 35 and 61 to 75 are Fair, the rest is Improve.
    for (const auto &[percent, caption] : QList<QPair<int, QString>>{{0, "Improve"},
                                                                     {20, "Improve"},
                                                                     {21, "Fair"},
                                                                     {35, "Fair"},
                                                                     {36, "Good"},
                                                                     {60, "Good"},
                                                                     {61, "Fair"},
                                                                     {75, "Fair"},
                                                                     {76, "Improve"},
                                                                     {100, "Improve"}})
        QTest::addRow("%d%%", percent) << percent << caption;
}

void tst_Statistics::standingGrades()
{
    QFETCH(int, percent);
    QFETCH(QString, caption);
    // Three distinct colors, set before the refresh, let the check below tell the grades apart.
    m_widget->setChartGoodColor(Qt::green);
    m_widget->setChartMediumColor(Qt::yellow);
    m_widget->setChartBadColor(Qt::red);
    // With a total of 10000 s, percent * 100 standing seconds give exactly that percentage, so no
    // rounding blurs the band edges. The total is also above the hour that today's charts need.
    addDay(kToday, 10000, percent * 100);
    m_widget->refresh();
    HbHalfDonutChart *chart = m_widget->standingChart();
    QCOMPARE(chart->text(), QStringLiteral("%1%").arg(percent));
    QCOMPARE(chart->caption(), caption);
    const QColor expected = caption == "Good" ? QColor(Qt::green) : caption == "Fair" ? QColor(Qt::yellow) : QColor(Qt::red);
    QCOMPARE(chart->backgroundColor(), expected);
    QCOMPARE(chart->captionBackgroundColor(), expected);
    QVERIFY(!m_widget->standingSection()->isHidden());
    QVERIFY(m_widget->helpSection()->isHidden());
}

void tst_Statistics::changesGrades_data()
{
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("label");
    // This scale has one direction, shorter gaps being better: up to 40 is Good, 41 to 60 is Fair,
    // from 61 on is Improve. The label stays in minutes even at 60, where durationText with a
    // threshold of 60 would say 1h.
    QTest::newRow("40 minutes") << 40 << "Good" << "40m";
    QTest::newRow("41 minutes") << 41 << "Fair" << "41m";
    QTest::newRow("60 minutes") << 60 << "Fair" << "60m";
    QTest::newRow("61 minutes") << 61 << "Improve" << "61m";
    QTest::newRow("80 minutes: full") << 80 << "Improve" << "80m";
}

void tst_Statistics::changesGrades()
{
    QFETCH(int, gap);
    QFETCH(QString, caption);
    QFETCH(QString, label);
    addDay(kToday, 7200, 3600, gap);
    m_widget->refresh();
    QCOMPARE(m_widget->changesChart()->caption(), caption);
    QCOMPARE(m_widget->changesChart()->text(), label);
}

void tst_Statistics::lessThanAnHourToday()
{
    // 45 minutes of use is below the hour the charts need, though 20 of them were standing. The
    // chart reads 0% rather than the 44% these numbers would give, while the labels still show the
    // real 20m and 5 calories.
    addDay(kToday, 45 * 60, 20 * 60, 30, 5);
    m_widget->refresh();
    QVERIFY(m_widget->standingSection()->isHidden());
    QVERIFY(!m_widget->helpSection()->isHidden());
    QCOMPARE(m_widget->standingChart()->text(), QStringLiteral("0%"));
    QVERIFY(text("LabelTimeStanding").contains(QLatin1String(">20m</font>")));
    QVERIFY(text("LabelCalories").contains(QLatin1String(">5</font>")));
}

void tst_Statistics::lastSevenDaysWithTodayOnly()
{
    setPeriod(7);
    // Two hours would be enough for the today view, but a longer period ends yesterday, so this
    // row does not count as a recorded day.
    addDay(kToday, 7200, 3600, 20, 30);
    m_widget->refresh();
    QCOMPARE(text("LabelTitle"), QStringLiteral("Last 7 days"));
    QVERIFY(m_widget->standingSection()->isHidden());
    QCOMPARE(text("HelpText"), QStringLiteral("Charts will be displayed once enough days have been recorded"));
    QVERIFY(text("LabelTimeStanding").contains(QLatin1String(">standing per week</font>")));
}

void tst_Statistics::periodEndsWhereItShould()
{
    // Seven days back is in, eight is not; the period only ever reaches SQLite as a value.
    setPeriod(7);
    // The values are large so that a wrong limit shows: with this row included, standing would be
    // 37800 of 43200 s, or 87.5%, instead of 1800 of 7200, or 25%.
    addDay(kToday.addDays(-8), 36000, 36000, 10, 500);
    addDay(kToday.addDays(-7), 7200, 1800, 20, 30);
    m_widget->refresh();
    QVERIFY(!m_widget->standingSection()->isHidden());
    QCOMPARE(m_widget->standingChart()->text(), QStringLiteral("25%"));
    QVERIFY(text("LabelCalories").contains(QLatin1String(">30</font>")));
    QCOMPARE(m_widget->changesChart()->text(), QStringLiteral("20m"));   // 20 + 0.5, whole minutes
}

void tst_Statistics::lastFourWeeks()
{
    setPeriod(28);
    for (int day = 1; day <= 28; ++day)
        addDay(kToday.addDays(-day), 7200, 1800, 30, 10);
    // If today were counted, calories would be (280 + 900) / 4 = 295 and standing time 57600 s / 4
    // = 4h, so the checks below would fail.
    addDay(kToday, 7200, 7200, 1, 900);   // today is left out
    m_widget->refresh();
    QCOMPARE(text("LabelTitle"), QStringLiteral("Last 4 weeks"));
    QVERIFY(!m_widget->standingSection()->isHidden());
    QCOMPARE(m_widget->standingChart()->text(), QStringLiteral("25%"));
    // 28 days of 30 minutes over 4 weeks; 280 calories over 4 weeks.
    QVERIFY(text("LabelTimeStanding").contains(QLatin1String(">3.5h</font>")));
    // The 28th day back has to count too: 27 days would give 270 / 4 = 67.5 calories, and 48600 s
    // / 4 or about 3.4h of standing.
    QVERIFY(text("LabelCalories").contains(QLatin1String(">70</font>")));
    QCOMPARE(m_widget->findChild<QLabel *>("LabelTimeStanding")->toolTip(), QStringLiteral("Average time standing per week"));
    const QLabel *icon = m_widget->findChild<QLabel *>("LabelIcon");
    QCOMPARE(icon->toolTip(), QStringLiteral("Shows weekly averages calculated over 4 week period ending yesterday"));
    QVERIFY(icon->isHidden());
}

void tst_Statistics::storedOddPeriod()
{
    setPeriod(3);
    // Ten minutes of use would hide the charts in the today view.
    addDay(kToday.addDays(-1), 600, 300, 0, 0, 0.0);
    m_widget->refresh();
    QCOMPARE(text("LabelTitle"), QStringLiteral("Last 7 days"));
    // No data check for a period below 7 days.
    QVERIFY(!m_widget->standingSection()->isHidden());
    QVERIFY(m_widget->helpSection()->isHidden());
    // From a stored 3 the arrows go where they go from today: Previous to 7 and Next to 28.
    m_widget->onButtonPreviousClicked();
    QCOMPARE(HbDataStore_::instance()->currentState<int>(HbCurrentState::SIT_STAND_STATISTICS_DAYS_TO_DISPLAY), 7);
    // Previous has just stored 7, from which Next would lead to 0. Restoring the odd value and
    // building a new widget gives both arrows the same start.
    setPeriod(3);
    m_widget.reset(new Statistics);
    m_widget->refresh();
    m_widget->onButtonNextClicked();
    QCOMPARE(HbDataStore_::instance()->currentState<int>(HbCurrentState::SIT_STAND_STATISTICS_DAYS_TO_DISPLAY), 28);
}

void tst_Statistics::arrows_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("next");
    // The periods form a ring, and each arrow undoes the other: Previous goes 0, 7, 28, 0 and Next
    // goes 0, 28, 7, 0.
    QTest::newRow("today") << 0 << 7 << 28;
    QTest::newRow("7 days") << 7 << 28 << 0;
    QTest::newRow("4 weeks") << 28 << 0 << 7;
}

void tst_Statistics::arrows()
{
    QFETCH(int, from);
    QFETCH(int, previous);
    QFETCH(int, next);
    setPeriod(from);
    m_widget->refresh();
    // Reads the period back from the store, so the test checks what a click saved and not just
    // what the panel shows.
    const auto stored = [] {
        return HbDataStore_::instance()->currentState<int>(HbCurrentState::SIT_STAND_STATISTICS_DAYS_TO_DISPLAY);
    };
    m_widget->findChild<QPushButton *>("ButtonPrevious")->click();
    QCOMPARE(stored(), previous);
    setPeriod(from);
    m_widget.reset(new Statistics);
    m_widget->refresh();
    m_widget->findChild<QPushButton *>("ButtonNext")->click();
    QCOMPARE(stored(), next);
    // The title follows the click without another refresh call.
    QCOMPARE(text("LabelTitle"), next == 0 ? QStringLiteral("Today") : next == 7 ? QStringLiteral("Last 7 days")
                                                                              : QStringLiteral("Last 4 weeks"));
}

void tst_Statistics::cachedForFiveSeconds()
{
    // This refresh on the empty store fills the cache, and its age counts from here.
    m_widget->refresh();
    addDay(kToday, 7200, 3600, 20, 42);
    m_widget->refresh();
    QCOMPARE(m_widget->standingChart()->text(), QStringLiteral("-"));
    m_clock->advance(4999);
    m_widget->refresh();
    QCOMPARE(m_widget->standingChart()->text(), QStringLiteral("-"));
    // At exactly 5000 ms the cache has expired. The refresh at 4999 ms must not have renewed it,
    // or the data would now be 1 ms old and the chart would still show "-".
    m_clock->advance(1);
    m_widget->refresh();
    QCOMPARE(m_widget->standingChart()->text(), QStringLiteral("50%"));
    QVERIFY(text("LabelCalories").contains(QLatin1String(">42</font>")));
}

void tst_Statistics::refreshTimer()
{
    // The widget has to be shown here, since the timer's state follows visibility: hiding it below
    // stops the timer.
    m_widget->show();
    m_widget->refresh();
    QVERIFY(m_widget->isRefreshTimerActive());
    // The today view picks new rows up by itself.
    addDay(kToday, 7200, 3600, 20, 42);
    // No refresh call follows, so the new percentage can come only from the timer, which fires as
    // the manual clock moves on by a minute.
    m_clock->advance(60000);
    QCOMPARE(m_widget->standingChart()->text(), QStringLiteral("50%"));

    m_widget->findChild<QPushButton *>("ButtonPrevious")->click();
    QCOMPARE(text("LabelTitle"), QStringLiteral("Last 7 days"));
    // The timer keeps running in the 7 day view, not just for today.
    QVERIFY(m_widget->isRefreshTimerActive());
    m_widget->hide();
    QVERIFY(!m_widget->isRefreshTimerActive());
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QM_TEST_WIDGETS_MAIN(tst_Statistics)
#include "tst_Statistics.moc"
