// SPDX-License-Identifier: MIT
// The cost of a sit-stand analysis persistence on an empty store and with a year of stored
// computer use and desk events, whose past days are built once.
#include "core/HbClock.h"
#include "data/HbComputerUseRecord.h"
#include "data/HbDataStore.h"
#include "data/HbDeskUseRecord.h"
#include "data/HbSitStandDailyBreaksRecord.h"
#include "data/HbSitStandDailyUsageRecord.h"
#include "recorder/HbDeskPosition.h"
#include "recorder/HbRecorderEvent.h"
#include "rvt/analysis/handler/BreaksDaily.h"
#include "rvt/analysis/handler/DeskUse.h"
#include "rvt/analysis/handler/SettingChange.h"
#include "rvt/analysis/handler/UsageDaily.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>

namespace {
constexpr int kPasses = 25;             // timed passes per store; the median is reported
constexpr int kDevice = 1;
constexpr int kPeriodsPerDay = 60;      // ComputerUse rows of a stored working day
constexpr int kDeskEventsPerDay = 20;   // DeskUse rows of a stored working day
// fillHistory() cycles through all six, while feedTenMinutes() uses the first three. Both pair an
// even index with position 1 and an odd one with position 2, so a code keeps the same position in
// stored and fresh events.
const int kCodes[] = {152, 155, 156, 157, 158, 153};

// Sorts its own copy. With 25 values it returns the thirteenth smallest, so a few slow passes do
// not shift the result. The list must not be empty.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}
} // namespace

class bench_SitStandAnalysis : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void persistPass();

private:
    // Ten minutes of today: computer-use periods and desk events, as the recorder gives them.
    void feedTenMinutes();
    // Writes out all four handlers. Both the timed passes and the first catch-up go through it, so
    // they measure the same work.
    void persist();
    double medianPass();
    // Takes the store and the clock back to eight o'clock today, for a second run on equal terms.
    void clearToday();
    int fillHistory(int days);

    // The handlers are driven directly, without a listener, so the benchmark itself has to enable
    // them, pass them events and persist them. They live through both runs, along with anything
    // they remember.
    rvt::analysis::handler::DeskUse m_deskUse;
    rvt::analysis::handler::SettingChange m_settingChange;
    rvt::analysis::handler::UsageDaily m_usage;
    rvt::analysis::handler::BreaksDaily m_breaks;
};

void bench_SitStandAnalysis::initTestCase()
{
    // With a manual clock, today stays the same date however long the fill takes, and the passes
    // always start at 8:00.
    HbClock::setManual(QDateTime(QDate(2025, 5, 6), QTime(8, 0)));
}

void bench_SitStandAnalysis::cleanupTestCase()
{
    HbClock::setReal();
}

void bench_SitStandAnalysis::feedTenMinutes()
{
    HbDataStore_ *store = HbDataStore_::instance();
    const QDateTime start = HbClock::currentDateTime();
    // The period handler writes a period when it ends; ten a minute here.
    for (int i = 0; i < 10; ++i) {
        // Inserted straight into the store, since no handler here produces these rows. Period i
        // starts at minute i and lasts 50 seconds, which leaves a gap of 10 seconds before the
        // next.
        const auto period = HbDataStore_::createRecord<HbComputerUseRecord>();
        period->setDateStart(start.addSecs(i * 60));
        period->setDateStop(start.addSecs(i * 60 + 50));
        period->setDeviceId(kDevice);
        period->setDeskPosition(i % 3);
        period->setApplicationId(1);
        store->insertRecord(period);
    }
    for (int i = 0; i < 3; ++i) {
        // Events fall 30, 230 and 430 seconds into the ten minutes. The clock is set before the
        // event is built and handed over, so the handler works at that time.
        HbClock::setCurrentDateTime(start.addSecs(i * 200 + 30));
        m_deskUse.takeEvent(HbRecorderEventPtr(new HbRecorderEventDesk(kDevice, kCodes[i], 3, 1, 1 + i % 2, 720)));
    }
    // Moves on from 430 to 600 seconds, so that persist() runs at the end of the ten minutes and
    // the next pass starts without overlapping this one.
    HbClock::setCurrentDateTime(start.addSecs(600));
}

void bench_SitStandAnalysis::persist()
{
    // In the listener's order.
    m_deskUse.persist();
    m_settingChange.persist();
    m_usage.persist();
    m_breaks.persist();
}

double bench_SitStandAnalysis::medianPass()
{
    QList<double> times;
    for (int pass = 0; pass <= kPasses; ++pass) {
        feedTenMinutes();
        // Started after the feed: inserting the ten periods and taking the three events is not
        // part of the time.
        QElapsedTimer timer;
        timer.start();
        persist();
        const double elapsed = timer.nsecsElapsed() / 1e6;
        if (pass > 0)   // the first pass opens the file
            times.append(elapsed);
    }
    return median(times);
}

void bench_SitStandAnalysis::clearToday()
{
    // Both stores see the same day: from eight in the morning, the same rows.
    HbDataStore_ *store = HbDataStore_::instance();
    // The bare date, 2025-05-06, is the lower bound, so earlier days are kept.
    const QVariantMap today = {{QStringLiteral(":Day"), HbClock::currentDate().toString(Qt::ISODate)}};
    store->deleteRecords<HbComputerUseRecord>(QStringLiteral("DateStart >= :Day"), today);
    store->deleteRecords<HbDeskUseRecord>(QStringLiteral("Timestamp >= :Day"), today);
    // A run of 26 passes takes the clock from 8:00 to 12:20. Without this step the second run
    // would cover the afternoon instead of the same hours.
    HbClock::setCurrentDateTime(QDateTime(HbClock::currentDate(), QTime(8, 0)));
}

// Inserts 80 rows for each past day, 29,200 for 365 days, and returns the count, or -1 if the
// transaction fails.
int bench_SitStandAnalysis::fillHistory(int days)
{
    HbDataStore_ *store = HbDataStore_::instance();
    int rows = 0;
    const QDate today = HbClock::currentDate();
    const bool written = store->transaction([&] {
        // The database path doubles as the connection's name.
        QSqlDatabase db = QSqlDatabase::database(store->databasePath());
        QSqlQuery period(db);
        QSqlQuery desk(db);
        // Both statements are prepared once and reused for every row. If the first fails, the
        // second is not prepared at all and adds no error text of its own to the warning.
        if (!period.prepare(QStringLiteral("INSERT INTO ComputerUse (DateStart, DateStop, DeviceId, DeskPosition, "
                                           "ApplicationId) VALUES (:DateStart, :DateStop, :DeviceId, :DeskPosition, 1)"))
            || !desk.prepare(QStringLiteral("INSERT INTO DeskUse (Timestamp, DeviceId, EventType, Controller, Method, "
                                            "Position, PositionHeight) VALUES (:Timestamp, :DeviceId, :EventType, 3, 1, "
                                            ":Position, 720)"))) {
            qWarning() << period.lastError().text() << desk.lastError().text();
            return false;
        }
        // Ends at day 1, yesterday, so the rows that clearToday() removed are not brought back.
        for (int day = days; day > 0; --day) {
            const QDateTime morning(today.addDays(-day), QTime(8, 0));
            // 600,000 ms, so a period starts every ten minutes and lasts five. The last one runs
            // from 17:50 to 17:55.
            const qint64 spacing = 10 * 3600 * 1000 / kPeriodsPerDay;   // over ten hours
            for (int i = 0; i < kPeriodsPerDay; ++i) {
                const QDateTime start = morning.addMSecs(i * spacing);
                period.bindValue(QStringLiteral(":DateStart"), start);
                period.bindValue(QStringLiteral(":DateStop"), start.addMSecs(spacing / 2));
                period.bindValue(QStringLiteral(":DeviceId"), kDevice);
                // Cycles through 0 to 7, where the fresh input uses only 0 to 2.
                period.bindValue(QStringLiteral(":DeskPosition"), i % 8);
                if (!period.exec()) {
                    qWarning() << period.lastError().text();
                    return false;
                }
                ++rows;
            }
            const qint64 deskSpacing = 10 * 3600 * 1000 / kDeskEventsPerDay;
            for (int i = 0; i < kDeskEventsPerDay; ++i) {
                // Every 30 minutes and one second past, from 8:00:01 to 17:30:01, so an event
                // never shares its timestamp with the start of a period.
                desk.bindValue(QStringLiteral(":Timestamp"), morning.addMSecs(i * deskSpacing + 1000));
                desk.bindValue(QStringLiteral(":DeviceId"), kDevice);
                desk.bindValue(QStringLiteral(":EventType"), kCodes[i % 6]);
                desk.bindValue(QStringLiteral(":Position"), 1 + i % 2);
                if (!desk.exec()) {
                    qWarning() << desk.lastError().text();
                    return false;
                }
                ++rows;
            }
        }
        return true;
    });
    // A count from a failed fill would look like a usable history, so -1 replaces it and the
    // caller's check stops the benchmark.
    return written ? rows : -1;
}

void bench_SitStandAnalysis::persistPass()
{
    // Zero or text that is not a number gives no rows and ends the test at the check below. A
    // value of 30 fills 2400 rows.
    const int days = qEnvironmentVariableIsSet("QM_BENCH_DAYS") ? qEnvironmentVariableIntValue("QM_BENCH_DAYS") : 365;
    // Switched on before the first pass, so the run on the empty store does the same work as the
    // run with history.
    m_usage.setEnabled(true);
    m_breaks.setEnabled(true);
    m_deskUse.setEnabled(true);
    const double empty = medianPass();

    // Comes after the baseline and before the fill. Otherwise the second run would start with the
    // 260 periods and 78 desk events of the first still in the store, and the ratio would measure
    // more than the history.
    clearToday();
    QElapsedTimer filling;
    filling.start();
    const int rows = fillHistory(days);
    QVERIFY(rows > 0);
    const double filled = filling.elapsed() / 1000.0;
    // The first persistence after the fill meets all the past days at once. It gets its own timer
    // and runs before medianPass(), so this one-time work stays out of the median.
    QElapsedTimer catchUp;
    catchUp.start();
    persist();
    const double first = catchUp.nsecsElapsed() / 1e6;
    HbDataStore_ *store = HbDataStore_::instance();
    const int built = store->countRecords<HbSitStandDailyUsageRecord>(QString());
    // The usage and breaks tables must hold the same number of rows. A difference would mean that
    // one handler built days the other did not, and the time would not stand for both.
    QCOMPARE(store->countRecords<HbSitStandDailyBreaksRecord>(QString()), built);
    const double history = medianPass();
    qInfo("sit-stand persistence, median of %d: empty store %.2f ms; %d days (%d rows, filled in %.1f s, "
          "%d days built by a first persistence of %.0f ms) %.2f ms; ratio %.2f (target at most 1.2)",
          kPasses, empty, days, rows, filled, built, first, history, history / empty);
}

// The handlers need no window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(bench_SitStandAnalysis)
#include "bench_SitStandAnalysis.moc"
