// SPDX-License-Identifier: MIT
#include "UsePeriodSupport.h"
#include "analysis/handler/AutoDeleteData.h"
#include "data/HbBreaksDailyUsageRecord.h"
#include "data/HbBreaksUseRecord.h"
#include "data/HbComputerApplicationDailyUsageRecord.h"
#include "data/HbComputerDailyUsageRecord.h"
#include "data/HbComputerUseApplicationRecord.h"
#include "data/HbComputerUseRecord.h"
#include "data/HbDataStore.h"
#include "data/HbDeskUseRecord.h"
#include "data/HbDiagnosticsDailyUsageRecord.h"
#include "data/HbDiagnosticsUseRecord.h"
#include "data/HbDovetrelDailyRecord.h"
#include "data/HbKeyboardUseDynamicRecord.h"
#include "data/HbKeyboardUseRecord.h"
#include "data/HbMouseUseRecord.h"
#include "data/HbSettingChangeRecord.h"
#include "data/HbSitStandDailyBreaksRecord.h"
#include "data/HbSitStandDailyUsageRecord.h"
#include "data/settings/HbSettingDefaults.h"

#include <QMetaProperty>
#include <QSqlQuery>
#include <QTest>

#include <limits>
#include <memory>

using analysis::handler::AutoDeleteData;

namespace {

// Fills a fresh database with rows of chosen ages, runs AutoDeleteData's persist() once and counts
// per day and device which rows are left. Table hides the record type behind two function
// pointers, so a test can loop over unrelated tables; table<Record>() builds one from insertAt()
// and countOn(). init() must run first, since it sets up the database, the clock, the 90 day
// retention and m_now, from which the row ages are reckoned. Cases that share a pass are kept
// apart by their device ids.
constexpr int kDevice = 7;

// One table as the tests fill and count it: rows stamped with a time, by device.
struct Table
{
    const char *name = nullptr;
    // The application id is dropped for tables without an ApplicationId column.
    void (*insert)(const QDateTime &at, int deviceId, int applicationId) = nullptr;
    int (*countOn)(const QDate &day, int deviceId) = nullptr;   // the device's rows of the day
};

// The column that places a row of the record type in time.
template<class Record>
QString timeColumn()
{
    // The first match decides: a table with a Date column is placed by that day, a period by its
    // stop and not its start, an event by its timestamp.
    for (const char *column : {"Date", "DateStop", "Timestamp"}) {
        if (Record::fields.contains(QLatin1String(column)))
            return QLatin1String(column);
    }
    return QString();
}

// Works through the Qt properties by column name, so one template serves all the record types. A
// failed QVERIFY2 marks the test as failed but leaves only this function, not the test that called
// it.
template<class Record>
void insertAt(const QDateTime &at, int deviceId, int applicationId)
{
    const auto record = HbDataStore_::createRecord<Record>();
    // Text columns refuse NULL: an empty text or midnight stands in for what these tests ignore.
    const QMetaObject *meta = record->metaObject();
    // propertyOffset() skips the properties of the base classes, such as QObject's objectName;
    // those keep the values that createRecord() gave them.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.metaType() == QMetaType::fromType<QString>())
            property.write(record.data(), QStringLiteral(""));
        else if (property.metaType() == QMetaType::fromType<QByteArray>())
            property.write(record.data(), QByteArray(""));
        else if (property.metaType() == QMetaType::fromType<QTime>())
            property.write(record.data(), QTime(0, 0));
    }
    const QString column = timeColumn<Record>();
    // A daily row keeps just the date, so 23:59:59 and 00:00:00 of one day give the same row
    // there. The other tables keep the full time.
    if (column == QLatin1String("Date"))
        record->setProperty("Date", at.date());
    else
        record->setProperty(column.toLatin1().constData(), at);
    // The period lasts one minute and may begin on the day before: a stop at 00:00:00 of day 90
    // has its start at 23:59:00 of day 91, yet it counts as a row of day 90.
    if (column == QLatin1String("DateStop"))
        record->setProperty("DateStart", at.addSecs(-60));
    record->setProperty("DeviceId", deviceId);
    if (Record::fields.contains(QLatin1String("ApplicationId")))
        record->setProperty("ApplicationId", applicationId);
    HbDataStore_::instance()->insertRecord(record);
    QVERIFY2(record->valid, Record::tableName.toLatin1().constData());
}

// DATE() cuts a timestamp down to its day and leaves a plain date as it is, so one filter fits
// each time column. A column name cannot be bound as a value, so it is put into the text; it comes
// from the fixed list in timeColumn().
template<class Record>
int countOn(const QDate &day, int deviceId)
{
    return HbDataStore_::instance()->countRecords<Record>(
        QStringLiteral("DATE(%1) = :Day AND DeviceId = :DeviceId").arg(timeColumn<Record>()),
        {{QStringLiteral(":Day"), day}, {QStringLiteral(":DeviceId"), deviceId}});
}

template<class Record>
Table table()
{
    // Static, with one instance per record type, because Table holds a bare pointer into these
    // bytes. A local array would be gone once the function returns.
    static const QByteArray name = Record::tableName.toLatin1();
    return Table{name.constData(), &insertAt<Record>, &countOn<Record>};
}

using Tables = QList<Table>;

} // namespace


class tst_AutoDeleteData : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void handler();
        void retention();
    void retentionFollowsTheSetting();
    void storedTextNeverReachesTheStatement();
    void retentionWithinBuiltInRange_data();
    void retentionWithinBuiltInRange();
        void summarisedRawRows();
    void unusedApplications();

private:
    test::PeriodClock m_clock;
    QDateTime m_now;
};

// The clock's start() closes the store and removes its database file, so the setting has to be
// written after it.
void tst_AutoDeleteData::init()
{
    m_clock.start();
    m_now = m_clock.now();
    HbDataStore_::instance()->setSetting(HbSetting::AUTO_DELETE_DATA_DAYS, 90);
}

// Runs after each test function and each data row, failed ones too. retentionWithinBuiltInRange()
// replaces the setting's metadata with an empty one, and the built-in metadata is put back here
// for the tests that follow.
void tst_AutoDeleteData::cleanup()
{
    HbSettingRecordMetadata builtIn;
    defaultSetting(HbSetting::AUTO_DELETE_DATA_DAYS, nullptr, &builtIn);
    HbDataStore_::instance()->setSettingMetadata(HbSetting::AUTO_DELETE_DATA_DAYS, builtIn);
    m_clock.stop();
}

// The mask has no event bit set; the other tests call persist() directly and feed no events.
void tst_AutoDeleteData::handler()
{
    const AutoDeleteData handler;
    QCOMPARE(handler.category(), HbAnalysisCategory::MAINTENANCE);
    QCOMPARE(handler.eventMask(), 0);
}

// Relies on the 90 days from init(). The tables get devices 7 to 21: the raw computer use rows are
// on device 14 and the daily computer rows on device 8, so no raw row finds a summary of its own
// device and age alone decides.
void tst_AutoDeleteData::retention()
{
    const Tables tables{
        table<HbComputerApplicationDailyUsageRecord>(), table<HbComputerDailyUsageRecord>(),
        table<HbBreaksDailyUsageRecord>(), table<HbDiagnosticsDailyUsageRecord>(), table<HbDovetrelDailyRecord>(),
        table<HbSitStandDailyBreaksRecord>(), table<HbSitStandDailyUsageRecord>(), table<HbComputerUseRecord>(),
        table<HbKeyboardUseRecord>(), table<HbKeyboardUseDynamicRecord>(), table<HbMouseUseRecord>(),
        table<HbBreaksUseRecord>(), table<HbDeskUseRecord>(), table<HbDiagnosticsUseRecord>(),
        table<HbSettingChangeRecord>()};
    // The last moment of day 91 goes, the first moment of day 90 stays. A device per table:
    // raw rows of a summarised day would go after a week.
    const QDate day91 = m_now.date().addDays(-91);
    const QDate day90 = m_now.date().addDays(-90);
    // The 45 inserts share one transaction; outside of it SQLite would commit each one by itself.
    QVERIFY(HbDataStore_::instance()->transaction([&] {
        for (int i = 0; i < tables.size(); ++i) {
            // In the timestamped tables these two rows are one second apart, on either side of
            // midnight. That pins the limit to whole calendar days: counted as 90 times 24 hours
            // back from a later time of day, it would take the midnight row as well.
            tables[i].insert(QDateTime(day91, QTime(23, 59, 59)), kDevice + i, 1);
            tables[i].insert(QDateTime(day90, QTime(0, 0, 0)), kDevice + i, 1);
            tables[i].insert(m_now, kDevice + i, 1);
        }
        return true;
    }));
    AutoDeleteData().persist();
    for (int i = 0; i < tables.size(); ++i) {
        QVERIFY2(tables[i].countOn(day91, kDevice + i) == 0, tables[i].name);
        QVERIFY2(tables[i].countOn(day90, kDevice + i) == 1, tables[i].name);
        QVERIFY2(tables[i].countOn(m_now.date(), kDevice + i) == 1, tables[i].name);
    }
}

// Under the 90 days from init() the rows of 30 and 31 days would both stay and only the one of 200
// days would go. With 30 stored, the row of exactly 30 days stays and the one of 31 goes.
void tst_AutoDeleteData::retentionFollowsTheSetting()
{
    const Table daily = table<HbComputerDailyUsageRecord>();
    for (int days : {30, 31, 200})
        daily.insert(m_now.addDays(-days), kDevice, 1);
    HbDataStore_::instance()->setSetting(HbSetting::AUTO_DELETE_DATA_DAYS, 30);
    AutoDeleteData().persist();
    QCOMPARE(daily.countOn(m_now.date().addDays(-30), kDevice), 1);
    QCOMPARE(daily.countOn(m_now.date().addDays(-31), kDevice), 0);
    QCOMPARE(daily.countOn(m_now.date().addDays(-200), kDevice), 0);
}

void tst_AutoDeleteData::storedTextNeverReachesTheStatement()
{
    // Were the stored text written into the filter, every row would match it.
    const Table daily = table<HbComputerDailyUsageRecord>();
    daily.insert(m_now.addDays(-1), kDevice, 1);
    daily.insert(m_now, kDevice, 1);
    // The text closes a quoted date and adds a condition that is true for every row. The two rows
    // are at most one day old, so they outlast even the shortest retention of 1 day; the test
    // leaves open which number of days such a text results in.
    HbDataStore_::instance()->setSetting(HbSetting::AUTO_DELETE_DATA_DAYS,
                                         QStringLiteral("1 day') OR 1 = 1 OR DATE('now"));
    AutoDeleteData().persist();
    QCOMPARE(daily.countOn(m_now.date().addDays(-1), kDevice), 1);
    QCOMPARE(daily.countOn(m_now.date(), kDevice), 1);
}

void tst_AutoDeleteData::retentionWithinBuiltInRange_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("days");

    // The server may drop the limits from the metadata: the built-in 1 to 365 days hold.
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("negative") << -5 << 1;
    // This value has no positive counterpart in an int, so negating it before it is limited would
    // overflow.
    QTest::newRow("smallest int") << std::numeric_limits<int>::min() << 1;
    // Without the upper limit the row of 366 days would stay and the last check would fail.
    QTest::newRow("largest int") << std::numeric_limits<int>::max() << 365;
}

void tst_AutoDeleteData::retentionWithinBuiltInRange()
{
    QFETCH(int, stored);
    QFETCH(int, days);

    const Table daily = table<HbComputerDailyUsageRecord>();
    // For a limit of 1 the rows are 0, 1 and 2 days old, for 365 they are 0, 365 and 366: today,
    // the last day kept and the first day deleted.
    for (const int age : {0, days, days + 1})
        daily.insert(m_now.addDays(-age), kDevice, 1);
    // Emptied before the value is stored, so that no limits from the metadata apply to it.
    HbDataStore_::instance()->setSettingMetadata(HbSetting::AUTO_DELETE_DATA_DAYS, HbSettingRecordMetadata());
    HbDataStore_::instance()->setSetting(HbSetting::AUTO_DELETE_DATA_DAYS, stored);
    // Makes sure the store hands back the value unlimited, so the checks below show a limit
    // applied by the handler itself.
    QCOMPARE(HbDataStore_::instance()->setting<int>(HbSetting::AUTO_DELETE_DATA_DAYS), stored);
    AutoDeleteData().persist();
    QCOMPARE(daily.countOn(m_now.date(), kDevice), 1);
    QCOMPARE(daily.countOn(m_now.date().addDays(-days), kDevice), 1);
    QCOMPARE(daily.countOn(m_now.date().addDays(-days - 1), kDevice), 0);
}

// All rows are far younger than the 90 day retention, so a raw row can go only because its day is
// summarised. Computer use needs both the daily usage and the sit-stand usage row, desk use both
// sit-stand rows, keyboard and mouse use the daily usage row, and breaks their own daily row. The
// summaries must be of the same device and day.
void tst_AutoDeleteData::summarisedRawRows()
{
    struct Case
    {
        const char *name;
        Table raw;
        // 8 is the youngest age at which a summarised raw row goes; at 7 it stays.
        int daysOld;
        Tables summaries;
        bool otherDevice;   // the summaries belong to another device
        bool deleted;
    };
    const Table computerDaily = table<HbComputerDailyUsageRecord>();
    const Table sitStandDaily = table<HbSitStandDailyUsageRecord>();
    const Table sitStandBreaks = table<HbSitStandDailyBreaksRecord>();
    const Table breaksDaily = table<HbBreaksDailyUsageRecord>();
    const Table computerUse = table<HbComputerUseRecord>();
    const Table keyboardUse = table<HbKeyboardUseRecord>();
    const Table mouseUse = table<HbMouseUseRecord>();
    const Table deskUse = table<HbDeskUseRecord>();
    // Most cases that keep the row differ from a deleting one in a single condition: a missing
    // summary, another device or one day less.
    const QList<Case> cases{
        {"computer use, both summaries", computerUse, 8, {computerDaily, sitStandDaily}, false, true},
        {"computer use, daily usage only", computerUse, 8, {computerDaily}, false, false},
        {"computer use, sit-stand only", computerUse, 8, {sitStandDaily}, false, false},
        {"computer use, 7 days old", computerUse, 7, {computerDaily, sitStandDaily}, false, false},
        {"keyboard use, summarised", keyboardUse, 8, {computerDaily}, false, true},
        {"keyboard use, other device's summary", keyboardUse, 8, {computerDaily}, true, false},
        {"keyboard use, not summarised", keyboardUse, 8, {}, false, false},
        {"dynamic keyboard use, summarised", table<HbKeyboardUseDynamicRecord>(), 8, {computerDaily}, false, true},
        {"mouse use, summarised", mouseUse, 8, {computerDaily}, false, true},
        {"mouse use, other summary", mouseUse, 8, {sitStandDaily}, false, false},
        {"breaks, summarised", table<HbBreaksUseRecord>(), 8, {breaksDaily}, false, true},
        {"breaks, 7 days old", table<HbBreaksUseRecord>(), 7, {breaksDaily}, false, false},
        {"desk, both summaries", deskUse, 8, {sitStandBreaks, sitStandDaily}, false, true},
        {"desk, breaks summary only", deskUse, 8, {sitStandBreaks}, false, false},
        {"diagnostics are kept for the retention", table<HbDiagnosticsUseRecord>(), 8,
         {table<HbDiagnosticsDailyUsageRecord>()}, false, false},
    };
    // Each case on a device of its own, so that one pass settles them all.
    const auto device = [](int index) { return 10 + 2 * index; };
    QVERIFY(HbDataStore_::instance()->transaction([&] {
        for (int i = 0; i < cases.size(); ++i) {
            const QDateTime at = m_now.addDays(-cases[i].daysOld);
            cases[i].raw.insert(at, device(i), 1);
            // Cases take even device ids, and the odd id after each is free for the other device.
            // The sixth case has its raw row on device 20 and its summary on 21, while the seventh
            // starts at 22.
            for (const Table &summary : cases[i].summaries)
                summary.insert(at, device(i) + (cases[i].otherDevice ? 1 : 0), 1);
        }
        return true;
    }));
    AutoDeleteData().persist();
    for (int i = 0; i < cases.size(); ++i) {
        const QDate day = m_now.date().addDays(-cases[i].daysOld);
        QVERIFY2(cases[i].raw.countOn(day, device(i)) == (cases[i].deleted ? 0 : 1), cases[i].name);
        // The summaries have to outlive the raw rows they were made from, in the cases that delete
        // as well.
        for (const Table &summary : cases[i].summaries)
            QVERIFY2(summary.countOn(day, device(i) + (cases[i].otherDevice ? 1 : 0)) == 1, cases[i].name);
    }
}

// Ids 2 to 5 are each used by one table alone, so leaving any of the four tables out of the search
// for users would lose an application. Ids 1 and 6 have no user and must go.
void tst_AutoDeleteData::unusedApplications()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // Id 1, the schema's row, is used by nothing either.
    for (int id = 2; id <= 6; ++id) {
        const auto application = HbDataStore_::createRecord<HbComputerUseApplicationRecord>();
        application->setId(id);
        application->setName(QStringLiteral("app%1").arg(id));
        application->setDescription(QStringLiteral(""));
        store->insertRecord(application);
        QVERIFY(application->valid);
    }
    // Dated today, so these rows survive the pass and still count as users of their applications.
    table<HbComputerApplicationDailyUsageRecord>().insert(m_now, kDevice, 2);
    table<HbComputerUseRecord>().insert(m_now, kDevice, 3);
    table<HbKeyboardUseRecord>().insert(m_now, kDevice, 4);
    table<HbMouseUseRecord>().insert(m_now, kDevice, 5);
    // Enough deleted rows to leave free pages behind, which the vacuum gives back.
    QVERIFY(store->transaction([&] {
        // These 300 rows are 100 to 399 days old, all past the retention. They use id 3, which
        // today's row keeps in use after they are gone.
        for (int day = 100; day < 400; ++day)
            table<HbComputerUseRecord>().insert(m_now.addDays(-day), kDevice, 3);
        return true;
    }));

    AutoDeleteData().persist();
    // Sorted by id, since the comparison below depends on the order.
    const auto applications = store->selectRecords<HbComputerUseApplicationRecord>(QString(), {}, QStringLiteral("Id"));
    QList<int> ids;
    for (const auto &application : std::as_const(*applications))
        ids.append(application->id());
    QCOMPARE(ids, QList<int>({2, 3, 4, 5}));

    // SQLite counts here the pages of the file that hold no data. Deleting rows alone puts emptied
    // pages on that list; zero means the file was compacted afterwards.
    const auto pages = store->prepareQuery(store->databasePath(), QStringLiteral("PRAGMA freelist_count"));
    QVERIFY(pages->exec() && pages->next());
    QCOMPARE(pages->value(0).toInt(), 0);
}

QM_TEST_GUILESS_MAIN(tst_AutoDeleteData)
#include "tst_AutoDeleteData.moc"
