// SPDX-License-Identifier: MIT
#include "analysis/DailyPass.h"
#include "analysis/HbAnalysisListener.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbClock.h"
#include "data/HbComputerApplicationDailyUsageRecord.h"
#include "data/HbComputerUseRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Summary = HbComputerApplicationDailyUsageRecord;
using SummaryList = QList<QSharedPointer<Summary>>;

// Yields each pair of date and device that has computer use and is either of today or without a
// summary. The inner query also compares the device, so a summary of one device does not hide the
// same day of another. The order by date and device is the order in which the days are built.
const QString kDaysSql = QStringLiteral(
    "SELECT DISTINCT DATE(DateStart) AS Date, DeviceId FROM ComputerUse WHERE DATE(DateStart) = :Today "
    "OR NOT EXISTS (SELECT * FROM ComputerApplicationDailyUsage WHERE Date = DATE(ComputerUse.DateStart) "
    "AND DeviceId = ComputerUse.DeviceId) ORDER BY DATE(DateStart), DeviceId");

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

// The start is 10:00 plus one hour per application id, so application 1 starts at 11:00 and
// application 3 at 13:00. Ids of 14 and above would land on the next day. Two periods of one
// application on the same day share their start.
void insertPeriod(const QDate &date, int applicationId, int seconds, int deviceId = 7)
{
    const auto period = HbDataStore_::createRecord<HbComputerUseRecord>();
    period->setDateStart(QDateTime(date, QTime(10, 0)).addSecs(applicationId * 3600));
    period->setDateStop(period->dateStart().addSecs(seconds));
    period->setDeviceId(deviceId);
    period->setApplicationId(applicationId);
    store()->insertRecord(period);
    QVERIFY(period->valid);
}

// The seconds of use are not set, so such a row reads "1=0 old" in storedSummaries(). That tells
// it apart from a row computed from the periods.
void insertSummary(const QDate &date, int applicationId, int deviceId = 7)
{
    const auto summary = HbDataStore_::createRecord<Summary>();
    summary->setDate(date);
    summary->setDeviceId(deviceId);
    summary->setApplicationId(applicationId);
    summary->setKeystrokes(99);   // marks a row the pass has not written
    summary->setSynchronized(true);
    store()->insertRecord(summary);
    QVERIFY(summary->valid);
}

// The seconds of use per application of one day, in ascending application id.
SummaryList buildFromPeriods(const analysis::DailyPassDay &day)
{
    // QMap keeps its keys sorted, which gives the ascending order of application ids promised
    // above. Date and device are not set on the records here; the stored rows carry them because
    // the pass fills them in.
    QMap<int, QSharedPointer<Summary>> byApplication;
    const HbRecordList<HbComputerUseRecord> periods = store()->selectRecords<HbComputerUseRecord>(
        QStringLiteral("DATE(DateStart) = :Date AND DeviceId = :DeviceId"), day.bindings, QStringLiteral("DateStart"));
    for (const auto &period : std::as_const(*periods)) {
        // operator[] adds a null pointer for an application not seen before. As this is a
        // reference, the record created below goes straight into the map.
        QSharedPointer<Summary> &summary = byApplication[period->applicationId()];
        if (!summary) {
            summary = HbDataStore_::createRecord<Summary>();
            summary->setApplicationId(period->applicationId());
        }
        // Adds up the periods of one application: the 30 s and 15 s of application 2 in init()
        // become 45.
        summary->setComputerUseStatic(summary->computerUseStatic() + period->dateStart().secsTo(period->dateStop()));
    }
    return byApplication.values();
}

// "date/device: application=seconds ..." for every stored row, Keystrokes 99 shown as "old".
QStringList storedSummaries()
{
    // The sort order makes the list comparable as a whole. The mark for old rows takes precedence
    // over the one for synchronized rows, so a row from insertSummary() shows just "old".
    QStringList rows;
    const auto records = store()->selectRecords<Summary>(QString(), {}, QStringLiteral("Date, DeviceId, ApplicationId"));
    for (const auto &record : std::as_const(*records)) {
        rows.append(QStringLiteral("%1/%2: %3=%4%5")
                        .arg(record->date().toString(Qt::ISODate))
                        .arg(record->deviceId())
                        .arg(record->applicationId())
                        .arg(record->computerUseStatic())
                        .arg(record->keystrokes() == 99 ? QStringLiteral(" old")
                                                        : record->synchronized() ? QStringLiteral(" synchronized")
                                                                                 : QString()));
    }
    return rows;
}

// A daily handler over the per-application table, as the daily handlers are built.
class ApplicationDaily : public HbAnalysisHandler
{
public:
    ApplicationDaily()
        : HbAnalysisHandler(HbAnalysisCategory::DEVICE, 0)
    {
    }

    void persist() override
    {
        analysis::runDailyPass<Summary>(kDaysSql, {{QStringLiteral(":Today"), HbClock::currentDate()}},
                                        [this](const analysis::DailyPassDay &day) {
                                            // Noted before the rows are built and stored, so a day
                                            // whose insert fails later is listed too.
                                            built.append(QStringLiteral("%1/%2").arg(day.date.toString(Qt::ISODate))
                                                             .arg(day.deviceId));
                                            SummaryList records = buildFromPeriods(day);
                                            // The hook gets the finished records before they are
                                            // stored, so a test can change them to make the insert
                                            // fail. It also runs at a known point between two
                                            // turns of the event loop.
                                            if (onBuild)
                                                onBuild(day, &records);
                                            return records;
                                        });
    }

    QStringList built;   // the days built, in order
    // Optional; when it is empty the records are stored as built.
    std::function<void(const analysis::DailyPassDay &, SummaryList *)> onBuild;
};

} // namespace

// The daily recomputation: which days are rebuilt, how their rows are replaced, and that
// the event loop runs between days.
class tst_DailyPass : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rebuildsTodayAndMissingDays();
    void laterPassesRebuildOnlyToday();
    void failedInsertKeepsTheOldRows();
    void eventLoopRunsBetweenDays();
    void saveBeforeQuitKeepsTheEventLoopOut();
    void passDuringYieldLeavesOneRowEach();
    void failedDaysQueryBuildsNothing();

private:
    std::unique_ptr<test::ManualClock> m_clock;
    QDate m_today;
};

void tst_DailyPass::init()
{
    // The store is closed before its file is removed, so that each test begins with an empty
    // database. The inserts below need no explicit opening.
    store()->close();
    QFile::remove(store()->databasePath());
    m_clock = std::make_unique<test::ManualClock>();
    m_today = m_clock->now().date();
    insertPeriod(m_today.addDays(-2), 1, 60);
    // This day has a summary and is not today, so a pass must leave it alone, even though its 0 s
    // do not match the 60 s of its period.
    insertSummary(m_today.addDays(-2), 1);
    // Yesterday has periods but no summary, so the first pass has to build it.
    insertPeriod(m_today.addDays(-1), 1, 60);
    insertPeriod(m_today.addDays(-1), 2, 30);
    insertPeriod(m_today.addDays(-1), 2, 15);
    insertPeriod(m_today, 1, 120);
    insertPeriod(m_today, 3, 10);
    insertSummary(m_today, 1);
    // Application 2 has an old summary today but no period. Updating rows one by one would leave
    // it behind; replacing the whole day removes it.
    insertSummary(m_today, 2);
    // The same day on a second device, which is built as a day of its own.
    insertPeriod(m_today, 1, 45, 8);
}

void tst_DailyPass::cleanup()
{
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_DailyPass::rebuildsTodayAndMissingDays()
{
    ApplicationDaily handler;
    handler.persist();
    QCOMPARE(handler.built, QStringList({"2025-05-05/7", "2025-05-06/7", "2025-05-06/8"}));
    // The day with a summary is kept; today's old rows, app 2 among them, are replaced.
    QCOMPARE(storedSummaries(), QStringList({"2025-05-04/7: 1=0 old", "2025-05-05/7: 1=60", "2025-05-05/7: 2=45",
                                             "2025-05-06/7: 1=120", "2025-05-06/7: 3=10", "2025-05-06/8: 1=45"}));
}

void tst_DailyPass::laterPassesRebuildOnlyToday()
{
    ApplicationDaily handler;
    handler.persist();
    const QStringList afterFirst = storedSummaries();
    // Clears just the handler's own list. The summaries stay in the database, and they are what
    // keeps the second pass away from yesterday.
    handler.built.clear();
    handler.persist();
    QCOMPARE(handler.built, QStringList({"2025-05-06/7", "2025-05-06/8"}));
    // Equal lists mean that today's rows were replaced by the same values and not added a second
    // time.
    QCOMPARE(storedSummaries(), afterFirst);
}

void tst_DailyPass::failedInsertKeepsTheOldRows()
{
    test::LogReader log;
    ApplicationDaily handler;
    // Today's second row clashes with its first: the insert fails.
    handler.onBuild = [this](const analysis::DailyPassDay &day, SummaryList *records) {
        // Today's records of device 7 are for applications 1 and 3. Giving the last one the id of
        // the first makes two rows for the same date, device and application.
        if (day.date == m_today && day.deviceId == 7)
            records->last()->setApplicationId(records->first()->applicationId());
    };
    handler.persist();
    QVERIFY(log.contains(QStringLiteral("Insert failed [ComputerApplicationDailyUsage]")));
    // Both old rows of device 7 are still there, so removing the old rows and inserting the new
    // ones take effect together or not at all. Device 8 is built after the failure, so one failed
    // day does not end the pass.
    QCOMPARE(storedSummaries(), QStringList({"2025-05-04/7: 1=0 old", "2025-05-05/7: 1=60", "2025-05-05/7: 2=45",
                                             "2025-05-06/7: 1=0 old", "2025-05-06/7: 2=0 old", "2025-05-06/8: 1=45"}));
}

void tst_DailyPass::eventLoopRunsBetweenDays()
{
    ApplicationDaily handler;
    QStringList order;
    handler.onBuild = [&order](const analysis::DailyPassDay &day, SummaryList *) {
        const QString name = day.date.toString(Qt::ISODate) + QLatin1Char('/') + QString::number(day.deviceId);
        order.append(QStringLiteral("build ") + name);
        // A queued call runs when the event loop gets its next turn, so its place in the list
        // shows when that was. The name is captured by value because the call runs after the hook
        // has returned.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&order, name] { order.append(QStringLiteral("event after ") + name); }, Qt::QueuedConnection);
    };
    handler.persist();
    // The last event also comes before persist() returns, so the loop gets a turn after the final
    // day too.
    QCOMPARE(order, QStringList({"build 2025-05-05/7", "event after 2025-05-05/7", "build 2025-05-06/7",
                                 "event after 2025-05-06/7", "build 2025-05-06/8", "event after 2025-05-06/8"}));
}

// The save before a quit or a session end: the event loop's turn may never come back (once
// the display is gone, Qt ends the process inside it), so the whole pass runs first.
void tst_DailyPass::saveBeforeQuitKeepsTheEventLoopOut()
{
    HbAnalysisListener_ listener;
    const auto handler = QSharedPointer<ApplicationDaily>::create();
    handler->setEnabled(true);
    listener.registerHandler(handler);
    QStringList order;
    handler->onBuild = [&order](const analysis::DailyPassDay &day, SummaryList *) {
        order.append(QStringLiteral("build ") + day.date.toString(Qt::ISODate) + QLatin1Char('/')
                     + QString::number(day.deviceId));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&order] { order.append(QStringLiteral("event")); }, Qt::QueuedConnection);
    };
    listener.persist(HbAnalysisListener_::Yield::Never);
    // No event appears between the builds, although each build has queued one.
    QCOMPARE(order, QStringList({"build 2025-05-05/7", "build 2025-05-06/7", "build 2025-05-06/8"}));
    QCOMPARE(storedSummaries(), QStringList({"2025-05-04/7: 1=0 old", "2025-05-05/7: 1=60", "2025-05-05/7: 2=45",
                                             "2025-05-06/7: 1=120", "2025-05-06/7: 3=10", "2025-05-06/8: 1=45"}));
    // Held back, not lost.
    QCoreApplication::processEvents();
    // One call for each of the three days built. They hold a reference to order, so they have to
    // run before this function returns.
    QCOMPARE(order.count(QStringLiteral("event")), 3);
}

void tst_DailyPass::passDuringYieldLeavesOneRowEach()
{
    HbAnalysisListener_ listener;
    const auto handler = QSharedPointer<ApplicationDaily>::create();
    handler->setEnabled(true);
    listener.registerHandler(handler);
    bool requested = false;
    handler->onBuild = [&](const analysis::DailyPassDay &, SummaryList *) {
        // Lets just one extra request through; otherwise the builds of the second pass would queue
        // further passes.
        if (requested)
            return;
        requested = true;
        // Another persist request arrives while the first pass yields.
        QMetaObject::invokeMethod(&listener, [&listener] { listener.persist(); }, Qt::QueuedConnection);
    };
    listener.persist();
    // The second pass builds today's two entries again but not 2025-05-05, because the rows of
    // that day are already stored when it asks which days to build.
    QCOMPARE(handler->built, QStringList({"2025-05-05/7", "2025-05-06/7", "2025-05-06/8", "2025-05-06/7",
                                          "2025-05-06/8"}));
    // Today was written twice, yet each application has one row, since a rebuild replaces what the
    // earlier one stored.
    QCOMPARE(storedSummaries(), QStringList({"2025-05-04/7: 1=0 old", "2025-05-05/7: 1=60", "2025-05-05/7: 2=45",
                                             "2025-05-06/7: 1=120", "2025-05-06/7: 3=10", "2025-05-06/8: 1=45"}));
}

void tst_DailyPass::failedDaysQueryBuildsNothing()
{
    test::LogReader log;
    int builds = 0;
    analysis::runDailyPass<Summary>(QStringLiteral("SELECT Date, DeviceId FROM NoSuchTable"), {},
                                    [&builds](const analysis::DailyPassDay &) {
                                        ++builds;
                                        return SummaryList();
                                    });
    // The failed query is treated as a list without days, so the build function is not called.
    QCOMPARE(builds, 0);
    // The message names the table of the record type given to the template, not the missing table
    // in the SQL.
    QVERIFY(log.contains(QStringLiteral("Select failed [ComputerApplicationDailyUsage]")));
    // The three rows are the summaries seeded in init(): a failed query must not remove old rows.
    QCOMPARE(storedSummaries().size(), 3);
}

QM_TEST_GUILESS_MAIN(tst_DailyPass)
#include "tst_DailyPass.moc"
