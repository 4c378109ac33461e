// SPDX-License-Identifier: MIT
// The cost of an analysis persist pass with and without a year of stored periods, and of
// one recorded input event on its way to the usage handlers.
#include "analysis/HandlerDeviceUse.h"
#include "analysis/HandlerKeyboardUse.h"
#include "analysis/HandlerKeyboardUseDynamic.h"
#include "analysis/HandlerMouseUse.h"
#include "analysis/HbAnalysisListener.h"
#include "core/HbClock.h"
#include "data/HbComputerUseRecord.h"
#include "data/HbDataStore.h"
#include "data/HbKeyboardUseDynamicRecord.h"
#include "data/HbKeyboardUseRecord.h"
#include "data/HbMouseUseRecord.h"
#include "platform/HbInputScripted.h"
#include "recorder/HbRecorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {
// One extra pass runs ahead of these and is dropped, so a history sees 26 passes. An odd count
// gives the median a true middle value.
constexpr int kPasses = 25;          // timed passes per history; the median is reported
constexpr int kDevice = 1;

// Periods per day of stored history, per table: a working day's worth.
struct TableLoad
{
    // Spliced into the INSERT text as it stands, because a table name can't be a bound
    // placeholder.
    const char *table;
    int periodsPerDay;
    // Whether the INSERT names a Data column. The flag adds the column, its placeholder and its
    // bound value together, so the three must stay in step.
    bool hasData;
};
// Adds up to 2360 rows a day, so 365 days come to 861,400 rows.
const TableLoad kLoads[] = {
    {"ComputerUse", 60, false},
    {"KeyboardUse", 400, true},
    {"KeyboardUseDynamic", 1500, true},
    {"MouseUse", 400, true},
};

// Takes the list by value, so sorting leaves the caller's order alone. With 25 values it returns
// index 12 of the sorted list. An even count would give the upper of the two middle values, and an
// empty list has no valid index.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}
} // namespace

class bench_HbAnalysisListener : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test runs the slots in this order, and dispatch() and recorded() carry on from the clock
    // time and the stored rows this one leaves behind.
    void persistPass();
    void dispatch();
    void recorded();

private:
    // Ten minutes of typing and pointing from the clock's time on, one event at a time.
    void feedTenMinutes();
    // The median of timed passes, each after ten fresh minutes of input.
    double medianPass();
    // Returns the number of rows inserted, or -1 if the transaction did not go through.
    int fillHistory(int days);

    // Created once in initTestCase() and shared by every benchmark, so what the handlers hold
    // carries over from one slot to the next.
    HbAnalysisListener_ *m_listener = nullptr;
};

void bench_HbAnalysisListener::initTestCase()
{
    // A fixed working morning; each pass covers the next ten minutes.
    HbClock::setManual(QDateTime(QDate(2025, 5, 6), QTime(8, 0)));
    m_listener = new HbAnalysisListener_(this);
    m_listener->registerHandler(QSharedPointer<analysis::HandlerDeviceUse>::create());
    m_listener->registerHandler(QSharedPointer<analysis::HandlerKeyboardUse>::create());
    m_listener->registerHandler(QSharedPointer<analysis::HandlerKeyboardUseDynamic>::create());
    m_listener->registerHandler(QSharedPointer<analysis::HandlerMouseUse>::create());
    m_listener->setCategoryEnabled(HbAnalysisCategory::DEVICE, true);
}

// The clock is static state, so manual mode would outlast this object if it were not switched
// back.
void bench_HbAnalysisListener::cleanupTestCase()
{
    HbClock::setReal();
}

void bench_HbAnalysisListener::feedTenMinutes()
{
    const QDateTime start = HbClock::currentDateTime();
    // Each minute has 34 seconds of typing, 16 of pointing and 10 of quiet. That makes 136 key and
    // 160 mouse events, or 2960 events over the ten minutes.
    for (int second = 0; second < 600; ++second) {
        // Runs from 1 to 5: second 119 still gives 1, second 120 gives 2 and second 599 gives 5.
        const int application = 1 + second / 120;   // a new application every two minutes
        const bool typing = second % 20 < 12;
        const bool pause = second % 60 >= 50;       // ten quiet seconds a minute
        if (pause)
            continue;
        for (int step = 0; step < 10; ++step) {
            // The clock moves before the event is built and handed over, so the handlers see
            // manual time advance in 100 ms steps, however fast the loop runs.
            HbClock::setCurrentDateTime(start.addMSecs(second * 1000 + step * 100));
            if (typing) {
                // Keys 200 ms apart, with a longer gap every second: dynamic periods close.
                if (step % 2 == 0 && step < 8)
                    m_listener->onEvent(HbRecorderEventPtr(
                        new HbRecorderEventKeyboard(kDevice, 0, application, 0x41, step % 4 == 0 ? 1 : 0)));
            } else {
                // Position changes with every step, a button is down only at step 5 and the wheel
                // turns only at step 9, so each pointing second mixes moves, a click and a scroll.
                m_listener->onEvent(HbRecorderEventPtr(new HbRecorderEventMouse(
                    kDevice, 0, application, 200 + (second % 7) * 40 + step * 15, 300 + step * 9,
                    step == 5 ? 1 : 0, 0, step == 9 ? 120 : 0)));
            }
        }
    }
    // The last second is a quiet one, so the clock still stands where the last event left it.
    // Setting the full ten minutes makes the next call start exactly where this one ends.
    HbClock::setCurrentDateTime(start.addSecs(600));
}

double bench_HbAnalysisListener::medianPass()
{
    QList<double> times;
    for (int pass = 0; pass <= kPasses; ++pass) {
        feedTenMinutes();
        // Started after the feed, so handing over the events is not part of the time, only writing
        // what they left behind.
        QElapsedTimer timer;
        timer.start();
        m_listener->persist();
        const double elapsed = timer.nsecsElapsed() / 1e6;
        if (pass > 0)   // the first pass opens the file
            times.append(elapsed);
    }
    return median(times);
}

int bench_HbAnalysisListener::fillHistory(int days)
{
    HbDataStore_ *store = HbDataStore_::instance();
    int rows = 0;
    const QDate today = HbClock::currentDate();
    const bool written = store->transaction([&] {
        // The connection is looked up by name, and its name is the database path.
        QSqlDatabase db = QSqlDatabase::database(store->databasePath());
        for (const TableLoad &load : kLoads) {
            QSqlQuery insert(db);
            // For ComputerUse both strings stay empty and the statement has no :Data placeholder.
            // The three-argument arg() below fills all the markers in one pass.
            const QString columns = load.hasData ? QStringLiteral(", Data") : QString();
            const QString values = load.hasData ? QStringLiteral(", :Data") : QString();
            if (!insert.prepare(QStringLiteral("INSERT INTO %1 (DateStart, DateStop, DeviceId, DeskPosition, "
                                               "ApplicationId%2) VALUES (:DateStart, :DateStop, :DeviceId, 0, "
                                               ":ApplicationId%3)")
                                    .arg(QLatin1String(load.table), columns, values))) {
                qWarning() << insert.lastError().text();
                return false;
            }
            // Counts down to 1, so the newest stored day is yesterday and no history row falls on
            // the day the passes write to.
            for (int day = days; day > 0; --day) {
                const QDateTime morning(today.addDays(-day), QTime(8, 0));
                // For 60 periods this is 600,000 ms: one starts every ten minutes and lasts five,
                // as DateStop lies half a spacing on. For 1500 periods it is 24,000 ms. The
                // product, 36,000,000, still fits an int.
                const qint64 spacing = 10 * 3600 * 1000 / load.periodsPerDay;   // over ten hours
                for (int i = 0; i < load.periodsPerDay; ++i) {
                    const QDateTime periodStart = morning.addMSecs(i * spacing);
                    insert.bindValue(QStringLiteral(":DateStart"), periodStart);
                    insert.bindValue(QStringLiteral(":DateStop"), periodStart.addMSecs(spacing / 2));
                    insert.bindValue(QStringLiteral(":DeviceId"), kDevice);
                    insert.bindValue(QStringLiteral(":ApplicationId"), 1 + i % 12);
                    if (load.hasData)
                        insert.bindValue(QStringLiteral(":Data"), QByteArray("{\n    \"0\": 12\n}\n"));
                    if (!insert.exec()) {
                        qWarning() << insert.lastError().text();
                        return false;
                    }
                    ++rows;
                }
            }
        }
        return true;
    });
    return written ? rows : -1;
}

void bench_HbAnalysisListener::persistPass()
{
    // A value that is not a number reads as 0, which inserts no rows and fails the check on rows
    // below. With 30 days the fill is 70,800 rows.
    const int days = qEnvironmentVariableIsSet("QM_BENCH_DAYS") ? qEnvironmentVariableIntValue("QM_BENCH_DAYS") : 365;
    // Must come before fillHistory(), as this is the baseline of the ratio. It moves the clock on
    // by 26 times ten minutes, from 8:00 to 12:20, and the second run goes on from there to 16:40
    // on the same day.
    const double empty = medianPass();
    int written = 0;
    HbDataStore_ *store = HbDataStore_::instance();
    // Counted before the history goes in, so the total holds what the passes wrote. Dividing it by
    // kPasses + 1 in the message includes the untimed first pass, which wrote rows too.
    written += store->countRecords<HbComputerUseRecord>(QString());
    written += store->countRecords<HbKeyboardUseRecord>(QString());
    written += store->countRecords<HbKeyboardUseDynamicRecord>(QString());
    written += store->countRecords<HbMouseUseRecord>(QString());
    QElapsedTimer filling;
    filling.start();
    const int rows = fillHistory(days);
    QVERIFY(rows > 0);
    const double filled = filling.elapsed() / 1000.0;
    const double history = medianPass();
    qInfo("persist pass of %d periods, median of %d: no history %.2f ms; %d days (%d rows, filled in %.1f s) "
          "%.2f ms; ratio %.2f (target at most 1.2)",
          written / (kPasses + 1), kPasses, empty, days, rows, filled, history, history / empty);
}

void bench_HbAnalysisListener::dispatch()
{
    // One minute of mixed input, replayed: no period closes except at the replay's start.
    QList<HbRecorderEventPtr> events;
    const QDateTime start = HbClock::currentDateTime();
    // 600 events 100 ms apart make the minute: mouse moves at even i, keys at odd i, with a press
    // at 1, 5, 9 and a release at 3, 7, 11.
    for (int i = 0; i < 600; ++i) {
        HbClock::setCurrentDateTime(start.addMSecs(i * 100));
        if (i % 2)
            events.append(HbRecorderEventPtr(new HbRecorderEventKeyboard(kDevice, 0, 1, 0x41, i % 4 == 1)));
        else
            events.append(HbRecorderEventPtr(new HbRecorderEventMouse(kDevice, 0, 1, 200 + i, 300, 0, 0, 0)));
    }
    // The reported time is for the whole list, so divide it by 600 for one event. The events are
    // built beforehand and their cost stays out.
    QBENCHMARK {
        for (const HbRecorderEventPtr &event : std::as_const(events))
            m_listener->onEvent(event);
    }
    // Outside the measured block, so the write does not count towards dispatch.
    m_listener->persist();
}

void bench_HbAnalysisListener::recorded()
{
    auto input = std::make_unique<HbInputScripted>();
    // Taken before the move, since the recorder owns the input from then on. The pointer is good
    // only while the recorder lives.
    HbInputScripted *scripted = input.get();
    HbRecorder_ recorder(std::move(input));
    // SIGNAL turns the signature into text, so the compiler does not check it. It has to match the
    // signal's normalised form, without const and reference.
    m_listener->listenTo(&recorder, SIGNAL(event(HbRecorderEventPtr)));
    // The foreground process and its path are set before start(), so the recorder has them from
    // its first event.
    scripted->setExecutablePath(4100, QStringLiteral("/usr/bin/editor"));
    scripted->setForeground(4100);
    recorder.start();
    int x = 100;
    QBENCHMARK {
        for (int i = 0; i < 300; ++i) {
            HbClock::setCurrentDateTime(HbClock::currentDateTime().addMSecs(100));
            scripted->sendKey(0x41, i % 2 == 1);
            // Each round moves the cursor, by 7 to the right or back to the left edge: 996 goes to
            // 1003, and 1003 to 10. No mouse event repeats the position before it.
            scripted->setCursorPosition({x = x % 1000 + 7, 300});
            scripted->sendMouse(0);
        }
    }
    m_listener->persist();
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(bench_HbAnalysisListener)
#include "bench_HbAnalysisListener.moc"
