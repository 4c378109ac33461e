// SPDX-License-Identifier: MIT
// The sit-stand analysis handlers on a real data store: desk events and setting changes
// stored as rows, and the daily usage and breaks rows built from computer use, desk events
// and the settings in force.
#include "rvt/analysis/handler/BreaksDaily.h"
#include "rvt/analysis/handler/DeskUse.h"
#include "rvt/analysis/handler/SettingChange.h"
#include "rvt/analysis/handler/UsageDaily.h"

#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "data/HbComputerUseRecord.h"
#include "data/HbDataStore.h"
#include "data/HbDeskUseRecord.h"
#include "data/HbSettingChangeRecord.h"
#include "data/settings/HbSetting.h"
#include "recorder/HbDeskPosition.h"
#include "recorder/HbRecorderEvent.h"
#include "recorder/HbRecorderEventType.h"

#include <QTest>

using namespace rvt::analysis::handler;

namespace {
constexpr int kDevice = 1;
// Fixed days keep the expected rows independent of the date on which the tests run. The past day
// lies five days back, so the day after it, May 2, is also past; pastDayBuiltOnce() uses that one
// as a day without any rows.
const QDate kToday(2025, 5, 6);
const QDate kPastDay(2025, 5, 1);

QDateTime at(const QDate &day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second));
}
} // namespace

// Qt Test runs each private slot as a test, with init() and cleanup() around every run, and again
// around every data row of a test that has a _data() slot. The helpers stand under plain private
// so that they are not run as tests. Q_OBJECT inside a .cpp file needs the .moc include at the
// end.
class tst_SitStandAnalysis : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void deskUseStoresEvents();
    void settingChangeStoresEvents();
    void usageClasses_data();
    void usageClasses();
    void changeRates_data();
    void changeRates();
    void countsByCode();
    void calories();
    void autoAdjustInForcePerRow();
    void pastDayBuiltOnce();
    void dayBuiltAgainAfterItsEnd();
    void breaksNeedUsageRow();

private:
    void addPeriod(const QDateTime &start, int seconds, int position);
    void addDesk(const QDateTime &time, int code, int controller = 3, int method = 1);
    void addChange(const QDateTime &time, HbSetting::Flag setting, int oldValue, int newValue);
    void persistDaily();
    // The setters above record their changes too.
    void clearChanges() { m_store->deleteRecords<HbSettingChangeRecord>(QString()); }
    // Null stands for no row as well as for more than one, so a rebuild that added a second row
    // for a day instead of replacing the first would show up here as null.
    QSharedPointer<HbSitStandDailyUsageRecord> usage(const QDate &day = kToday);
    QSharedPointer<HbSitStandDailyBreaksRecord> breaks(const QDate &day = kToday);

    std::unique_ptr<test::ManualClock> m_clock;
    HbDataStore_ *m_store = nullptr;
};

void tst_SitStandAnalysis::init()
{
    // The clock stands at 18:00 of kToday before anything is written, so kToday counts as the
    // running day and rows from earlier hours lie in its past. Handlers are never handed the
    // clock, yet the timestamps they store come from it.
    m_clock = std::make_unique<test::ManualClock>(at(kToday, 18));
    m_store = HbDataStore_::instance();
    // These are the values in force unless a test adds changes: weight 70, automatic moves on,
    // reminder level 1. countsByCode() expects the reminder level from here, and calories()
    // replaces the weight with its own.
    m_store->setSetting(HbSetting::USER_WEIGHT, 70);
    m_store->setSetting(HbSetting::DESK_AUTO_ADJUST, 1);
    m_store->setSetting(HbSetting::REMINDER_LEVEL, 1);
    m_store->deleteRecords<HbComputerUseRecord>(QString());
    m_store->deleteRecords<HbDeskUseRecord>(QString());
    m_store->deleteRecords<HbSitStandDailyUsageRecord>(QString());
    m_store->deleteRecords<HbSitStandDailyBreaksRecord>(QString());
    // This has to follow the setSetting() calls, since they record changes as well. A change left
    // behind would take part in working out which value was in force at a given time.
    clearChanges();
}

void tst_SitStandAnalysis::cleanup()
{
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_SitStandAnalysis::addPeriod(const QDateTime &start, int seconds, int position)
{
    const auto period = HbDataStore_::createRecord<HbComputerUseRecord>();
    period->setDateStart(start);
    period->setDateStop(start.addSecs(seconds));
    period->setDeviceId(kDevice);
    period->setDeskPosition(position);
    period->setApplicationId(1);
    m_store->insertRecord(period);
    // A failing QVERIFY in a helper marks the test as failed but returns from the helper alone;
    // the calling test goes on with its next statement.
    QVERIFY(period->valid);
}

// Position and height stay unset. The usage class takes its position from the computer use period,
// while the desk row supplies the controller, which decides between the exact and the manual
// column.
void tst_SitStandAnalysis::addDesk(const QDateTime &time, int code, int controller, int method)
{
    const auto row = HbDataStore_::createRecord<HbDeskUseRecord>();
    row->setTimestamp(time);
    row->setDeviceId(kDevice);
    row->setEventType(code);
    row->setController(controller);
    row->setMethod(method);
    m_store->insertRecord(row);
    QVERIFY(row->valid);
}

// The row is written directly, so its time and both values are free to choose and the current
// setting in the store stays as it was. That lets a test place a change on a later day, as
// calories() does.
void tst_SitStandAnalysis::addChange(const QDateTime &time, HbSetting::Flag setting, int oldValue, int newValue)
{
    const auto row = HbDataStore_::createRecord<HbSettingChangeRecord>();
    row->setTimestamp(time);
    row->setDeviceId(kDevice);
    row->setSetting(setting);
    row->setOldValue(oldValue);
    row->setNewValue(newValue);
    m_store->insertRecord(row);
    QVERIFY(row->valid);
}

// Usage goes first because the breaks row of a day is not built without its usage row, as
// breaksNeedUsageRow() shows. The handlers are new on each call, so whatever they might remember
// from an earlier pass is gone; dayBuiltAgainAfterItsEnd() keeps its own pair for that reason.
void tst_SitStandAnalysis::persistDaily()
{
    UsageDaily usageHandler;
    BreaksDaily breaksHandler;
    usageHandler.persist();
    breaksHandler.persist();
}

QSharedPointer<HbSitStandDailyUsageRecord> tst_SitStandAnalysis::usage(const QDate &day)
{
    const auto rows = m_store->selectRecords<HbSitStandDailyUsageRecord>(
        QStringLiteral("Date = :Date"), {{QStringLiteral(":Date"), day}}, QString());
    return rows->size() == 1 ? rows->constFirst() : nullptr;
}

QSharedPointer<HbSitStandDailyBreaksRecord> tst_SitStandAnalysis::breaks(const QDate &day)
{
    const auto rows = m_store->selectRecords<HbSitStandDailyBreaksRecord>(
        QStringLiteral("Date = :Date"), {{QStringLiteral(":Date"), day}}, QString());
    return rows->size() == 1 ? rows->constFirst() : nullptr;
}

void tst_SitStandAnalysis::deskUseStoresEvents()
{
    DeskUse handler;
    // Being disabled does not stop a handler that is called directly: the event below is still
    // taken and stored.
    QVERIFY(!handler.isEnabled());
    QVERIFY(handler.selects(HbRecorderEventType::DESK));
    QVERIFY(!handler.selects(HbRecorderEventType::SETTING_CHANGE));
    handler.takeEvent(HbRecorderEventPtr(new HbRecorderEventDesk(kDevice, 155, 3, 1, HbDeskPosition::STANDING, 1100)));
    handler.takeEvent(HbRecorderEventPtr(new HbRecorderEventSettingChange(kDevice, 321, 1, 0)));
    // Two events went in and one is pending, because takeEvent() drops the setting change that
    // selects() refuses.
    QCOMPARE(handler.pendingCount(), 1);
    handler.persist();
    QCOMPARE(handler.pendingCount(), 0);

    const auto rows = m_store->selectRecords<HbDeskUseRecord>(QString(), {}, QString());
    QCOMPARE(rows->size(), 1);
    const auto row = rows->constFirst();
    QCOMPARE(row->deviceId(), kDevice);
    QCOMPARE(row->eventType(), 155);
    QCOMPARE(row->controller(), 3);
    QCOMPARE(row->method(), 1);
    QCOMPARE(row->position(), int(HbDeskPosition::STANDING));
    QCOMPARE(row->positionHeight(), 1100);
    // The event was built without a time, so an exact match is possible only because the manual
    // clock does not move during the test.
    QCOMPARE(row->timestamp(), m_clock->now());
}

void tst_SitStandAnalysis::settingChangeStoresEvents()
{
    SettingChange handler;
    QVERIFY(handler.isEnabled());
    QVERIFY(handler.selects(HbRecorderEventType::SETTING_CHANGE));
    handler.takeEvent(HbRecorderEventPtr(new HbRecorderEventSettingChange(kDevice, 313, 70, 85)));
    handler.persist();
    QCOMPARE(handler.pendingCount(), 0);
    const auto rows = m_store->selectRecords<HbSettingChangeRecord>(QStringLiteral("Setting = 313"), {}, QString());
    QCOMPARE(rows->size(), 1);
    QCOMPARE(rows->constFirst()->oldValue().toInt(), 70);
    QCOMPARE(rows->constFirst()->newValue().toInt(), 85);
}

void tst_SitStandAnalysis::usageClasses_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("controller");     // of a desk row before the period ends; -1 none
    QTest::addColumn<QString>("column");

    QTest::newRow("sitting, gadget desk") << int(HbDeskPosition::SITTING) << 3 << "ExactSitting";
    QTest::newRow("sitting, manual desk") << int(HbDeskPosition::SITTING) << 0 << "ManualSitting";
    QTest::newRow("sitting, no desk row") << int(HbDeskPosition::SITTING) << -1 << "ManualSitting";
    QTest::newRow("sitting, no driver") << int(HbDeskPosition::SITTING) << 101 << "ManualSitting";
    QTest::newRow("standing, gadget desk") << int(HbDeskPosition::STANDING) << 3 << "ExactStanding";
    QTest::newRow("standing, manual desk") << int(HbDeskPosition::STANDING) << 0 << "ManualStanding";
    QTest::newRow("unknown, gadget desk") << int(HbDeskPosition::UNKNOWN) << 3 << "Unknown";
    QTest::newRow("unknown, manual desk") << int(HbDeskPosition::UNKNOWN) << 0 << "Unknown";
    QTest::newRow("unknown, no desk row") << int(HbDeskPosition::UNKNOWN) << -1 << "Unknown";
    QTest::newRow("between, gadget desk") << int(HbDeskPosition::INBETWEEN) << 3 << "InBetween";
    QTest::newRow("below sitting") << int(HbDeskPosition::BELOWSITTING) << 3 << "BelowSitting";
    QTest::newRow("above sitting") << int(HbDeskPosition::ABOVESITTING) << 3 << "AboveSitting";
    QTest::newRow("below standing") << int(HbDeskPosition::BELOWSTANDING) << 3 << "BelowStanding";
    QTest::newRow("above standing") << int(HbDeskPosition::ABOVESTANDING) << 3 << "AboveStanding";
    // A class without a manual column keeps its time in the total.
    QTest::newRow("between, no desk row") << int(HbDeskPosition::INBETWEEN) << -1 << "InBetween";
    QTest::newRow("above standing, manual desk") << int(HbDeskPosition::ABOVESTANDING) << 0 << "AboveStanding";
    QTest::newRow("below sitting, no driver") << int(HbDeskPosition::BELOWSITTING) << 101 << "BelowSitting";
}

void tst_SitStandAnalysis::usageClasses()
{
    QFETCH(int, position);
    QFETCH(int, controller);
    QFETCH(QString, column);
    // A gadget row after the period's end does not count for it.
    addDesk(at(kToday, 11), 131, 3);
    // With -1 the row at 11:00 is the only desk row of the day. The period runs from 10:00 to
    // 10:10, so if that later row counted, sitting would land in ExactSitting rather than the
    // expected ManualSitting.
    if (controller >= 0)
        addDesk(at(kToday, 9), 131, controller);
    addPeriod(at(kToday, 10), 600, position);
    persistDaily();

    const auto row = usage();
    QVERIFY(row);
    const QStringList columns = {"BelowSitting", "ExactSitting", "AboveSitting", "InBetween", "BelowStanding",
                                 "ExactStanding", "AboveStanding", "Unknown", "ManualSitting", "ManualStanding"};
    // The names are read as Qt properties and must match them exactly, since an unknown property
    // reads as 0. Checking the other nine columns for 0 shows that the time was not counted twice.
    for (const QString &name : columns)
        QCOMPARE(row->property(name.toLatin1()).toInt(), name == column ? 600 : 0);
    QCOMPARE(row->total(), 600);
    // The totals take in the exact, below, above and manual columns of a posture, whereas
    // sitting() and standing() leave the manual one out. For ManualSitting that gives totalSitting
    // 600 and sitting 0; InBetween and Unknown appear in total() alone.
    const bool sitting = column.contains(QLatin1String("Sitting"));
    const bool standing = column.contains(QLatin1String("Standing"));
    QCOMPARE(row->totalSitting(), sitting ? 600 : 0);
    QCOMPARE(row->totalStanding(), standing ? 600 : 0);
    QCOMPARE(row->sitting(), sitting && !column.startsWith(QLatin1String("Manual")) ? 600 : 0);
    QCOMPARE(row->standing(), standing && !column.startsWith(QLatin1String("Manual")) ? 600 : 0);
    QCOMPARE(row->synchronized(), false);
}

void tst_SitStandAnalysis::changeRates_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("postural");
    QTest::addColumn<double>("perHour");
    QTest::addColumn<int>("between");

    // The expected values fit postural changes divided by hours, then 60 / (rate + 1) minutes
    // between them: 4 / 2 h = 2.0 and 60 / 3 = 20. For one hour it is 4.0 and 60 / 5 = 12.
    QTest::newRow("two hours") << 7200 << 3 << 4 << 2.0 << 20;
    // Below 3600 seconds both figures are 0, although the changes themselves are still counted.
    QTest::newRow("just under an hour") << 3599 << 3 << 4 << 0.0 << 0;
    QTest::newRow("an hour") << 3600 << 3 << 4 << 4.0 << 12;
    // 10860 seconds are 3.0167 hours, and 4 / 3.0167 = 1.32597, which becomes 1.326. The minutes
    // between are 60 / 2.326 = 25.8, rounded to 26.
    QTest::newRow("rounded to three places") << 3 * 3600 + 60 << 3 << 4 << 1.326 << 26;
}

void tst_SitStandAnalysis::changeRates()
{
    QFETCH(int, seconds);
    QFETCH(int, total);
    QFETCH(int, postural);
    QFETCH(double, perHour);
    QFETCH(int, between);
    addPeriod(at(kToday, 8), seconds, HbDeskPosition::SITTING);
    // Three 152 rows make the voluntary changes and the 158 row makes the break, so the total is 3
    // and the postural count 3 + 1 = 4. In the shorter cases the use ends by 9:00, before most or
    // all of these rows, and the counts stay the same: they belong to the day, not to a period.
    for (int i = 0; i < 3; ++i)
        addDesk(at(kToday, 9, i), 152);
    addDesk(at(kToday, 9, 10), 158);
    persistDaily();

    const auto row = breaks();
    QVERIFY(row);
    QCOMPARE(usage()->total(), seconds);
    QCOMPARE(row->changesVoluntary(), 3);
    QCOMPARE(row->breaks(), 1);
    QCOMPARE(row->changesTotal(), total);
    QCOMPARE(row->changesPostural(), postural);
    QCOMPARE(row->changesAvgPerHour(), perHour);
    QCOMPARE(row->changesAvgTimeBetween(), between);
}

void tst_SitStandAnalysis::countsByCode()
{
    addPeriod(at(kToday, 8), 600, HbDeskPosition::SITTING);
    // Codes 150 and 157 come twice, and the rows lie one second apart. 152 and 158 are missing on
    // purpose of the counts: 152 follows with its own controller and method, and without 158 the
    // breaks stay at 0.
    const QList<int> codes = {100, 101, 110, 120, 121, 130, 131, 140, 141, 150, 150, 153, 154, 155, 156, 157, 157, 159};
    for (int i = 0; i < codes.size(); ++i)
        addDesk(at(kToday, 9, 0, i), codes.at(i));
    addDesk(at(kToday, 9, 1), 152, 0, 2);   // a hand-moved manual desk
    persistDaily();

    const auto row = breaks();
    QVERIFY(row);
    QCOMPARE(row->quitCount(), 1);
    QCOMPARE(row->ignores(), 2);
    QCOMPARE(row->prompts(), 3);
    QCOMPARE(row->breaks(), 0);
    QCOMPARE(row->changesPrompted(), 1);
    QCOMPARE(row->changesVoluntary(), 1);
    // The 155 row has the default controller and method, which autoAdjustInForcePerRow() counts as
    // a software change, so it accounts for this one. The 152 row with controller 0 and method 2
    // therefore is not among them.
    QCOMPARE(row->changesSoftware(), 1);
    QCOMPARE(row->changesHardware(), 1);
    QCOMPARE(row->changesAutoMove(), 1);
    QCOMPARE(row->changesNoAutoMove(), 1);
    QCOMPARE(row->changesUnknown(), 1);
    QCOMPARE(row->changesShortcut(), 0);
    QCOMPARE(row->reminderLevel(), 1);
    QCOMPARE(row->synchronized(), false);
}

void tst_SitStandAnalysis::calories()
{
    m_store->setSetting(HbSetting::USER_WEIGHT, 80);
    // Setting the weight recorded a change from 70 to 80. Without this call that change would take
    // part in finding the weight in force for the day.
    clearChanges();
    addDesk(at(kToday, 7), 131, 3);
    addPeriod(at(kToday, 8), 3600, HbDeskPosition::STANDING);
    addPeriod(at(kToday, 10), 1800, HbDeskPosition::SITTING);
    persistDaily();
    QCOMPARE(usage()->totalStanding(), 3600);
    // The hour of standing gives 80 × 0.525 = 42, the same factor as 31.5 for 60 kg below. Adding
    // 0.5 and cutting off the fraction rounds to the nearest whole number, so 42.5 becomes 42.
    QCOMPARE(breaks()->calories(), 42);

    // The weight of the day is the one in force then, not today's.
    addChange(at(kToday.addDays(1), 8), HbSetting::USER_WEIGHT, 60, 80);
    // The only change now lies on the next day and goes from 60 to 80, so its old value, 60, was
    // in force throughout kToday. The day is still running by the clock, which is why a second
    // pass rebuilds its row.
    persistDaily();
    QCOMPARE(breaks()->calories(), 32);   // 60 kg: 31.5 + 0.5
}

void tst_SitStandAnalysis::autoAdjustInForcePerRow()
{
    clearChanges();
    addPeriod(at(kToday, 8), 600, HbDeskPosition::SITTING);
    // Moves by the client before and after the user switched automatic moves off, then on.
    addChange(at(kToday, 10), HbSetting::DESK_AUTO_ADJUST, 1, 0);
    addChange(at(kToday, 12), HbSetting::DESK_AUTO_ADJUST, 0, 2);
    addDesk(at(kToday, 9), 152);
    addDesk(at(kToday, 11), 152);
    addDesk(at(kToday, 11, 30), 155);
    addDesk(at(kToday, 13), 155);
    persistDaily();
    auto row = breaks();
    QCOMPARE(row->changesSoftware(), 4);
    // The value in force is looked up for each row: 1 at 9:00, taken from the old value of the
    // first change, 0 at 11:00 and 11:30, and 2 at 13:00. Any value other than 0 seen here counts
    // as automatic, which gives two and two.
    QCOMPARE(row->changesAutoMove(), 2);
    QCOMPARE(row->changesNoAutoMove(), 2);

    // A row before the day's only change had the change's old value in force.
    clearChanges();
    addChange(at(kToday, 10), HbSetting::DESK_AUTO_ADJUST, 0, 1);
    persistDaily();
    row = breaks();
    // The 9:00 row now falls under the old value 0, and the three rows after 10:00 under the new
    // value 1.
    QCOMPARE(row->changesAutoMove(), 3);
    QCOMPARE(row->changesNoAutoMove(), 1);
}

void tst_SitStandAnalysis::pastDayBuiltOnce()
{
    addPeriod(at(kPastDay, 9), 1800, HbDeskPosition::STANDING);
    addPeriod(at(kToday, 9), 600, HbDeskPosition::SITTING);
    persistDaily();
    QCOMPARE(usage(kPastDay)->total(), 1800);
    QVERIFY(breaks(kPastDay));
    QCOMPARE(usage()->total(), 600);

    // Late rows: today is rebuilt, the past day is not.
    addPeriod(at(kPastDay, 10), 1800, HbDeskPosition::STANDING);
    addDesk(at(kPastDay, 10, 40), 158);
    addPeriod(at(kToday, 10), 600, HbDeskPosition::SITTING);
    persistDaily();
    // A rebuild would have given 3600 here and one break below. The existing row of a past day is
    // what keeps it from being built again, as the handlers in this pass are new.
    QCOMPARE(usage(kPastDay)->total(), 1800);
    QCOMPARE(breaks(kPastDay)->breaks(), 0);
    QCOMPARE(usage()->total(), 1200);

    // A day that never had a row is built when its use arrives.
    const QDate other = kPastDay.addDays(1);
    addPeriod(at(other, 9), 300, HbDeskPosition::UNKNOWN);
    persistDaily();
    QCOMPARE(usage(other)->unknown(), 300);
    QVERIFY(breaks(other));
}

// The rows of a day's last minutes are stored after midnight, when the day already has its
// rows: the first pass on the next day builds the day again, later ones leave it.
void tst_SitStandAnalysis::dayBuiltAgainAfterItsEnd()
{
    // One pair of handlers serves every pass, unlike in persistDaily(), so what they keep between
    // passes carries over midnight.
    UsageDaily usageHandler;
    BreaksDaily breaksHandler;
    const auto pass = [&] {
        usageHandler.persist();
        breaksHandler.persist();
    };
    addPeriod(at(kToday, 9), 600, HbDeskPosition::SITTING);
    pass();
    // This period ends exactly at midnight and still belongs wholly to kToday. The desk row at
    // 23:55 comes before that end and has controller 3, so the 600 seconds count as exact standing
    // and show up in standing().
    addPeriod(at(kToday, 23, 50), 600, HbDeskPosition::STANDING);
    addDesk(at(kToday, 23, 55), 158);
    m_clock->set(at(kToday.addDays(1), 0, 5));
    pass();
    QCOMPARE(usage()->total(), 1200);
    QCOMPARE(usage()->standing(), 600);
    QCOMPARE(breaks()->breaks(), 1);

    // The day was already built again after its end, so these 60 seconds stay out: the total
    // remains 1200 instead of 1260.
    addPeriod(at(kToday, 23, 30), 60, HbDeskPosition::STANDING);
    pass();
    QCOMPARE(usage()->total(), 1200);
}

void tst_SitStandAnalysis::breaksNeedUsageRow()
{
    addPeriod(at(kToday, 9), 600, HbDeskPosition::SITTING);
    BreaksDaily handler;
    // The computer use alone is not enough for a breaks row. The same handler succeeds further
    // down once the usage row exists, so a pass that found none does not rule the day out for
    // later passes.
    handler.persist();
    QVERIFY(!breaks());
    UsageDaily usageHandler;
    usageHandler.persist();
    handler.persist();
    QVERIFY(breaks());
}

QM_TEST_GUILESS_MAIN(tst_SitStandAnalysis)
#include "tst_SitStandAnalysis.moc"
