// SPDX-License-Identifier: MIT
#include "FailingCommit.h"
#include "UsePeriodSupport.h"
#include "analysis/HandlerDeviceUse.h"
#include "analysis/HandlerKeyboardUse.h"
#include "analysis/HandlerKeyboardUseDynamic.h"
#include "analysis/HandlerMouseUse.h"
#include "analysis/HbAnalysisEventFilter.h"
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "data/HbComputerUseRecord.h"
#include "data/HbKeyboardUseDynamicRecord.h"
#include "data/HbKeyboardUseRecord.h"
#include "data/HbMouseUseRecord.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>

#include <ctime>
#include <memory>

using test::PeriodRow;
using test::period;

namespace {

// Picks the handler under test, the input it takes and the table it writes. makeHandler(),
// inputFor() and storedRows() must agree on it, so a new kind needs a case in all three; otherwise
// it falls through to the mouse.
enum class Kind { Device, Keyboard, Dynamic, Mouse };

// One input at a time after the start, with its context.
struct Step
{
    // Milliseconds after the origin of the test clock. inputFor() does not use it: whoever sends
    // the step has to set the clock to it first.
    qint64 at = 0;
    int applicationId = 1;
    int deskPosition = 0;
    int deviceId = test::kDeviceId;
};

std::unique_ptr<analysis::HandlerUsePeriod> makeHandler(Kind kind)
{
    switch (kind) {
    case Kind::Device:
        return std::make_unique<analysis::HandlerDeviceUse>();
    case Kind::Keyboard:
        return std::make_unique<analysis::HandlerKeyboardUse>();
    case Kind::Dynamic:
        return std::make_unique<analysis::HandlerKeyboardUseDynamic>();
    case Kind::Mouse:
        break;
    }
    // Mouse leaves the switch by its break and is handled here, so that each path returns a value.
    return std::make_unique<analysis::HandlerMouseUse>();
}

// An input the handler takes that counts nothing: a HID input, a key press, a mouse event
// at the screen's edge with no buttons or wheel.
HbRecorderEventPtr inputFor(Kind kind, const Step &step)
{
    switch (kind) {
    case Kind::Device:
        return HbRecorderEventPtr(new HbRecorderEventHid(step.deviceId, step.deskPosition, step.applicationId));
    case Kind::Keyboard:
    // Both keyboard handlers take the same key press; they differ in their idle limit and their
    // table.
    case Kind::Dynamic:
        return test::keyEvent(test::Down, step.applicationId, step.deskPosition, step.deviceId);
    case Kind::Mouse:
        break;
    }
    return HbRecorderEventPtr(
        new HbRecorderEventMouse(step.deviceId, step.deskPosition, step.applicationId, 0, 0, test::Up, test::Up, 0));
}

QList<PeriodRow> storedRows(Kind kind, const QDateTime &origin)
{
    // Times come back relative to the origin, so that they compare directly with the offsets used
    // in the steps.
    switch (kind) {
    case Kind::Device:
        return test::periodRows<HbComputerUseRecord>(origin);
    case Kind::Keyboard:
        return test::periodRows<HbKeyboardUseRecord>(origin);
    case Kind::Dynamic:
        return test::periodRows<HbKeyboardUseDynamicRecord>(origin);
    case Kind::Mouse:
        break;
    }
    return test::periodRows<HbMouseUseRecord>(origin);
}

QList<Step> every(qint64 from, qint64 to, qint64 step)
{
    QList<Step> steps;
    // Both ends are included: every(0, 4000, 400) gives 11 steps. The step must be above zero or
    // the loop would not end.
    for (qint64 at = from; at <= to; at += step)
        steps.append(Step{at});
    return steps;
}

} // namespace

// QTest data columns and QFETCH need these types known to the meta-type system.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Step)

// The period algorithm of the four usage handlers: where periods start and end, and when
// they reach their tables.
class tst_HandlerUsePeriod : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void handlers_data();
    void handlers();
    void periods_data();
    void periods();
    void firstEventOpensWithoutWriting_data();
    void firstEventOpensWithoutWriting();
    void periodsWaitForPersist();
    void otherEventsAreIgnored_data();
    void otherEventsAreIgnored();
    void samePeriodTwiceLeavesOneRow();
    void failedWriteDropsOnlyItsRecord();
    void failedCommitWritesRowByRow_data();
    void failedCommitWritesRowByRow();
    void offsetChangeEndsThePeriod_data();
    void offsetChangeEndsThePeriod();

private:
    // Feeds the steps to the handler and leaves the clock at the last one; it does not call
    // persist().
    void run(analysis::HandlerUsePeriod *handler, Kind kind, const QList<Step> &steps);

    test::PeriodClock m_time;
};

void tst_HandlerUsePeriod::init()
{
    m_time.start();
}

void tst_HandlerUsePeriod::cleanup()
{
    m_time.stop();
}

void tst_HandlerUsePeriod::run(analysis::HandlerUsePeriod *handler, Kind kind, const QList<Step> &steps)
{
    for (const Step &step : steps) {
        // The clock moves before the input is made and taken, as the step's time reaches the
        // handler in no other way.
        m_time.set(step.at);
        handler->takeEvent(inputFor(kind, step));
    }
}

void tst_HandlerUsePeriod::handlers_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("mask");
    // Longest pause in milliseconds that a period survives; the expected ends in periods_data()
    // are built from these four values.
    QTest::addColumn<int>("idleLimit");

    QTest::newRow("device") << Kind::Device << int(HbAnalysisEventFilter::DEVICE) << 30000;
    QTest::newRow("keyboard") << Kind::Keyboard << int(HbAnalysisEventFilter::KEYBOARD) << 2500;
    QTest::newRow("dynamic keyboard") << Kind::Dynamic << int(HbAnalysisEventFilter::KEYBOARD) << 500;
    QTest::newRow("mouse") << Kind::Mouse << int(HbAnalysisEventFilter::MOUSE) << 5000;
}

void tst_HandlerUsePeriod::handlers()
{
    QFETCH(Kind, kind);
    QFETCH(int, mask);
    QFETCH(int, idleLimit);

    const auto handler = makeHandler(kind);
    QCOMPARE(handler->category(), HbAnalysisCategory::DEVICE);
    QCOMPARE(handler->eventMask(), mask);
    QCOMPARE(handler->idleLimit(), idleLimit);
    // A new handler reports itself as not enabled, yet takeEvent() works on it: the other tests
    // here do not enable theirs.
    QVERIFY(!handler->isEnabled());
    QVERIFY(!handler->isOpen());
}

void tst_HandlerUsePeriod::periods_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QList<Step>>("steps");
    // Time of the persist() call. It matters for the period still open, whose end depends on how
    // long ago the last input was.
    QTest::addColumn<qint64>("persistAt");
    QTest::addColumn<QList<PeriodRow>>("expected");

    // Pauses of 2000 ms stay below the keyboard's 2500 ms, so 31 inputs make one period.
    QTest::newRow("keys 2 s apart for a minute: one static period")
        << Kind::Keyboard << every(0, 60000, 2000) << qint64(60000) << QList<PeriodRow>{period(0, 60000)};
    // The same inputs exceed the dynamic limit of 500 ms each time, so a period ends 500 ms after
    // its single input.
    QList<PeriodRow> halfSeconds;
    for (qint64 at = 0; at < 60000; at += 2000)
        halfSeconds.append(period(at, at + 500));
    // The last input has no successor and is persisted at its own time, so its period has no
    // length but is still stored.
    halfSeconds.append(period(60000, 60000));
    QTest::newRow("keys 2 s apart for a minute: dynamic periods of 500 ms")
        << Kind::Dynamic << every(0, 60000, 2000) << qint64(60000) << halfSeconds;
    QTest::newRow("keys 0.4 s apart: one static period")
        << Kind::Keyboard << every(0, 4000, 400) << qint64(4000) << QList<PeriodRow>{period(0, 4000)};
    QTest::newRow("keys 0.4 s apart: one dynamic period")
        << Kind::Dynamic << every(0, 4000, 400) << qint64(4000) << QList<PeriodRow>{period(0, 4000)};
    // 10000 + 30000 = 40000: the pause counts as use up to the limit, and the next input opens a
    // period at 55000.
    QTest::newRow("pause of 45 s ends device use 30 s after the last input")
        << Kind::Device << QList<Step>{{0}, {10000}, {55000}} << qint64(55000)
        << QList<PeriodRow>{period(0, 40000), period(55000, 55000)};
    // A period ends when the pause is longer than the limit, not when it equals it.
    QTest::newRow("pause of exactly the limit goes on")
        << Kind::Mouse << QList<Step>{{0}, {5000}} << qint64(5000) << QList<PeriodRow>{period(0, 5000)};
    // The second number of a step is the application. The old period runs up to the switching
    // input at 5000, not just to its last own input at 0, so no time is lost between the two.
    QTest::newRow("application switch ends the period at the switching input")
        << Kind::Device << QList<Step>{{0}, {5000, 2}, {6000, 2}} << qint64(6000)
        << QList<PeriodRow>{period(0, 5000), period(5000, 6000, 2)};
    QTest::newRow("desk position change ends the period at the changing input")
        << Kind::Keyboard << QList<Step>{{0, 1, 1}, {1000, 1, 1}, {3000, 1, 2}} << qint64(3000)
        << QList<PeriodRow>{period(0, 3000, 1, 1), period(3000, 3000, 1, 2)};
    // The pause of 9000 ms is over the limit of 5000, so the period stops at 5000; ending it at
    // the switch would count 4000 ms of idle time.
    QTest::newRow("pause and switch at once: the pause decides")
        << Kind::Mouse << QList<Step>{{0}, {9000, 3}} << qint64(9000)
        << QList<PeriodRow>{period(0, 5000), period(9000, 9000, 3)};
    // 3000 ms of silence are within the limit, so the period closes at its last input and not at
    // the time of the pass.
    QTest::newRow("mouse persisted 3 s after the last input ends at it")
        << Kind::Mouse << QList<Step>{{0}, {1000}} << qint64(4000) << QList<PeriodRow>{period(0, 1000)};
    // 10000 ms of silence are over the limit, so persist() ends the period as a pause would: 1000
    // + 5000 = 6000.
    QTest::newRow("mouse persisted 10 s after the last input ends 5 s after it")
        << Kind::Mouse << QList<Step>{{0}, {1000}} << qint64(11000) << QList<PeriodRow>{period(0, 6000)};
    // The same times as for the mouse above, but 10000 ms are within the 30000 ms of device use,
    // hence the end at the last input.
    QTest::newRow("device use persisted 10 s after the last input ends at it")
        << Kind::Device << QList<Step>{{0}, {1000}} << qint64(11000) << QList<PeriodRow>{period(0, 1000)};
    QTest::newRow("device use persisted 60 s after the last input ends 30 s after it")
        << Kind::Device << QList<Step>{{0}, {1000}} << qint64(61000) << QList<PeriodRow>{period(0, 31000)};
    // A step back in time is handled like a pause that is too long: 1000 + 2500 = 3500 ends the
    // old period, and the new one opens at 500. Letting the period go on would move its end
    // backwards.
    QTest::newRow("input earlier than the last one ends the period a limit after the last")
        << Kind::Keyboard << QList<Step>{{0}, {1000}, {500}} << qint64(500)
        << QList<PeriodRow>{period(0, 3500), period(500, 500)};
    // The ending input's device names the period it ends; persist uses the last input's.
    QTest::newRow("device ids")
        << Kind::Device << QList<Step>{{0, 1, 0, 7}, {40000, 1, 0, 8}, {41000, 1, 0, 9}} << qint64(41000)
        << QList<PeriodRow>{period(0, 30000, 1, 0, 8), period(40000, 41000, 1, 0, 9)};
    // Milliseconds as an unsigned 32-bit number would wrap to 1000 here.
    const qint64 wrapped = (qint64(1) << 32) + 1000;
    // A gap wrapped to 1000 ms would look shorter than the 30 s limit and join both inputs into
    // one period.
    QTest::newRow("pause of 2^32 ms plus a second")
        << Kind::Device << QList<Step>{{0}, {wrapped}} << wrapped
        << QList<PeriodRow>{period(0, 30000), period(wrapped, wrapped)};
}

void tst_HandlerUsePeriod::periods()
{
    QFETCH(Kind, kind);
    QFETCH(QList<Step>, steps);
    QFETCH(qint64, persistAt);
    QFETCH(QList<PeriodRow>, expected);

    const auto handler = makeHandler(kind);
    run(handler.get(), kind, steps);
    // Set after the inputs and before persist(), which decides the end of the open period by the
    // current time.
    m_time.set(persistAt);
    handler->persist();
    QCOMPARE(storedRows(kind, m_time.origin()), expected);
    // The pass closes the open period and empties the queue, so nothing is left behind for the
    // next one.
    QVERIFY(!handler->isOpen());
    QCOMPARE(handler->pendingCount(), 0);
}

void tst_HandlerUsePeriod::firstEventOpensWithoutWriting_data()
{
    // Reuses the rows of handlers_data(); the test fetches just the kind from them.
    handlers_data();
}

void tst_HandlerUsePeriod::firstEventOpensWithoutWriting()
{
    QFETCH(Kind, kind);

    const auto handler = makeHandler(kind);
    // 100 ms apart and then 100 ms to the pass: below the smallest limit of 500 ms, so the four
    // kinds give the same period.
    run(handler.get(), kind, {{0}, {100}});
    m_time.set(200);
    handler->persist();
    QCOMPARE(storedRows(kind, m_time.origin()), QList<PeriodRow>{period(0, 100)});

    // After a pass the next input opens a new period at its own time.
    run(handler.get(), kind, {{10 * 60000}});
    // Nothing is pending because the earlier period was closed by the pass; the ten minutes of
    // silence must not end it a second time.
    QVERIFY(handler->isOpen());
    QCOMPARE(handler->pendingCount(), 0);
    // Clock and last input coincide, so the new period is stored with equal start and stop.
    handler->persist();
    QCOMPARE(storedRows(kind, m_time.origin()), (QList<PeriodRow>{period(0, 100), period(10 * 60000, 10 * 60000)}));
}

void tst_HandlerUsePeriod::periodsWaitForPersist()
{
    analysis::HandlerKeyboardUseDynamic handler;
    // Six inputs 1000 ms apart: each of the five pauses exceeds 500 ms and closes a period, while
    // the sixth period stays open. The closed ones wait in memory and the table is empty until the
    // pass.
    run(&handler, Kind::Dynamic, every(0, 5000, 1000));
    QCOMPARE(handler.pendingCount(), 5);
    QVERIFY(storedRows(Kind::Dynamic, m_time.origin()).isEmpty());

    handler.persist();
    // The pass writes the five waiting periods and the open one, six rows together.
    QCOMPARE(handler.pendingCount(), 0);
    QCOMPARE(storedRows(Kind::Dynamic, m_time.origin()).size(), 6);
    // Nothing is written twice.
    handler.persist();
    QCOMPARE(storedRows(Kind::Dynamic, m_time.origin()).size(), 6);
}

void tst_HandlerUsePeriod::otherEventsAreIgnored_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<HbRecorderEventPtr>("event");

    // Three events that each suit one kind of handler; the rows below hand them to another kind.
    const HbRecorderEventPtr mouse = test::mouseEvent(10, 10);
    const HbRecorderEventPtr key = test::keyEvent(test::Up);
    const HbRecorderEventPtr hid(new HbRecorderEventHid(test::kDeviceId, 0, 1));
    QTest::newRow("mouse to keyboard") << Kind::Keyboard << mouse;
    QTest::newRow("hid to dynamic keyboard") << Kind::Dynamic << hid;
    QTest::newRow("key to mouse") << Kind::Mouse << key;
    QTest::newRow("break to device") << Kind::Device << HbRecorderEventPtr(new HbRecorderEventBreak(1, 3, 2));
    QTest::newRow("desk to device") << Kind::Device
                                    << HbRecorderEventPtr(new HbRecorderEventDesk(1, 100, 0, 0, 1, 720));
    // A null pointer must be ignored like a foreign event and not be dereferenced.
    QTest::newRow("null to device") << Kind::Device << HbRecorderEventPtr();
}

void tst_HandlerUsePeriod::otherEventsAreIgnored()
{
    QFETCH(Kind, kind);
    QFETCH(HbRecorderEventPtr, event);

    const auto handler = makeHandler(kind);
    handler->takeEvent(event);
    QVERIFY(!handler->isOpen());
    // A pass with no period open and nothing pending must leave the table empty.
    handler->persist();
    QVERIFY(storedRows(kind, m_time.origin()).isEmpty());
}

void tst_HandlerUsePeriod::samePeriodTwiceLeavesOneRow()
{
    analysis::HandlerKeyboardUse first;
    analysis::HandlerKeyboardUse second;
    // Both handlers get the same events at the same times, so they build the same period. Key
    // releases are used here, which shows that a period goes on with them as with key presses.
    for (const qint64 at : {0, 1000, 2000}) {
        m_time.set(at);
        const HbRecorderEventPtr key = test::keyEvent(test::Up);
        first.takeEvent(key);
        second.takeEvent(key);
    }
    first.persist();
    // The period is already in the table from the first handler; storing it again must not add a
    // second row, or the use would count twice.
    second.persist();
    const QList<PeriodRow> rows = storedRows(Kind::Keyboard, m_time.origin());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().start, qint64(0));
    QCOMPARE(rows.first().stop, qint64(2000));
}

void tst_HandlerUsePeriod::failedWriteDropsOnlyItsRecord()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // The store has to be open with its table in place, since a trigger can only be created on an
    // existing table.
    QVERIFY(store->ensureOpen());
    // Rows at desk position 9 are refused by the table.
    QVERIFY(store
                ->prepareQuery(store->databasePath(),
                               QStringLiteral("CREATE TRIGGER Refuse BEFORE INSERT ON MouseUse WHEN NEW.DeskPosition = 9 "
                                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"))
                ->exec());
    test::LogReader log;

    analysis::HandlerMouseUse handler;
    // The third number is the desk position, and its changes cut the inputs into 0-1000, 1000-2000
    // at position 9 and 2000-3000. The refused record lies in the middle, so the rows before and
    // after it must both survive.
    run(&handler, Kind::Mouse, {{0, 1, 0}, {1000, 1, 9}, {2000, 1, 0}, {3000}});
    handler.persist();
    // The refused record is dropped and not kept for another try, so it cannot block later passes.
    QCOMPARE(handler.pendingCount(), 0);
    QCOMPARE(storedRows(Kind::Mouse, m_time.origin()), (QList<PeriodRow>{period(0, 1000), period(2000, 3000)}));
    QVERIFY(log.contains(QStringLiteral("Update failed [MouseUse]")));
}

void tst_HandlerUsePeriod::failedCommitWritesRowByRow_data()
{
    // How many commits in a row fail, starting with that of the whole pass.
    QTest::addColumn<int>("failedCommits");
    QTest::addColumn<QList<PeriodRow>>("stored");

    // The three periods made by the steps of the test, cut at each change of the desk position.
    const QList<PeriodRow> all{period(0, 1000), period(1000, 2000, 1, 1), period(2000, 3000)};
    QTest::newRow("none") << 0 << all;
    // The common commit fails, then the writes one by one succeed and no row is missing.
    QTest::newRow("the pass") << 1 << all;
    // The second failure hits the first row's own write: that row is lost, and the other two are
    // stored.
    QTest::newRow("the pass and the first row alone") << 2 << all.mid(1);
}

// A pass whose commit fails keeps its rows for the writes one by one.
void tst_HandlerUsePeriod::failedCommitWritesRowByRow()
{
    QFETCH(int, failedCommits);
    QFETCH(QList<PeriodRow>, stored);

    analysis::HandlerMouseUse handler;
    run(&handler, Kind::Mouse, {{0, 1, 0}, {1000, 1, 1}, {2000, 1, 0}, {3000}});
    {
        // Lives in its own block, so that commits behave normally again before the rows are read
        // and the second pass runs.
        test::FailingCommit failing(failedCommits);
        QVERIFY(failing.isInstalled());
        handler.persist();
        // The planned failures were really used up; otherwise the test would pass without having
        // met them.
        QCOMPARE(failing.left(), 0);
    }
    QCOMPARE(handler.pendingCount(), 0);
    QCOMPARE(storedRows(Kind::Mouse, m_time.origin()), stored);
    // Another pass changes nothing: a lost row is not tried again and the stored ones are not
    // doubled.
    handler.persist();
    QCOMPARE(storedRows(Kind::Mouse, m_time.origin()), stored);
}

void tst_HandlerUsePeriod::offsetChangeEndsThePeriod_data()
{
    QTest::addColumn<QByteArray>("zoneBefore");
    QTest::addColumn<QByteArray>("zoneAfter");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QList<qint64>>("inputs");
    // Offset in milliseconds from which zoneAfter applies; it takes effect with the first input or
    // pass at or after it.
    QTest::addColumn<qint64>("zoneChangeAt");
    QTest::addColumn<qint64>("persistAt");
    // Local start and stop of the periods, sorted as text, so a later period can come first when
    // the local time goes back.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<qint64>("total");

    // POSIX rules, so that no zone database is needed; central Europe changes at 01:00 UTC.
    const QByteArray utc("UTC0");
    // In POSIX rules the sign counts westwards, so CET-1 lies one hour east of UTC. Summer time
    // runs from the last Sunday of March to the last Sunday of October, 03:00 local time.
    const QByteArray central("CET-1CEST,M3.5.0,M10.5.0/3");
    const QDateTime morning(QDate(2025, 5, 6), QTime(9, 30), Qt::UTC);
    const QDateTime autumn(QDate(2025, 10, 26), QTime(0, 59, 45), Qt::UTC);
    const QDateTime spring(QDate(2025, 3, 30), QTime(0, 59, 45), Qt::UTC);
    const QList<qint64> steady{0, 10000, 20000, 30000};
    // The change at 15000 lies between the inputs at 10000 and 20000. The first period ends at its
    // last input, 09:30:10, and the next opens at 18:30:20 local time; 10 s + 10 s are counted,
    // and the 10 s between are not.
    QTest::newRow("time zone 9 h east") << utc << QByteArray("JST-9") << morning << steady << qint64(15000)
                                        << qint64(30000) << QStringList{"09:30:00 09:30:10", "18:30:20 18:30:30"}
                                        << qint64(20000);
    QTest::newRow("time zone 5 h west") << utc << QByteArray("EST5") << morning << steady << qint64(15000)
                                        << qint64(30000) << QStringList{"04:30:20 04:30:30", "09:30:00 09:30:10"}
                                        << qint64(20000);
    // 00:59:45 UTC is 02:59:45 in summer time, and 20 s later it is 02:00:05. Stored as one
    // period, 02:59:45 to 02:00:15 would have a length of -3570 s.
    QTest::newRow("daylight saving time ends") << central << central << autumn << steady << qint64(0) << qint64(30000)
                                               << QStringList{"02:00:05 02:00:15", "02:59:45 02:59:55"}
                                               << qint64(20000);
    // The local time jumps from 02:00 to 03:00, so one period from 01:59:45 to 03:00:15 would
    // measure 3630 s instead of 30.
    QTest::newRow("daylight saving time begins") << central << central << spring << steady << qint64(0)
                                                 << qint64(30000)
                                                 << QStringList{"01:59:45 01:59:55", "03:00:05 03:00:15"}
                                                 << qint64(20000);
    // The idle limit after the last input would lie past the change.
    const QDateTime beforeAutumn = autumn.addSecs(-25);
    // The last input is at 02:59:30, and 30 s later the clocks have gone back to 02:00:00. The
    // period therefore ends at its last input and not at the idle limit.
    QTest::newRow("daylight saving time ends in a pause")
        << central << central << beforeAutumn << QList<qint64>{0, 10000, 70000} << qint64(0) << qint64(70000)
        << QStringList{"02:00:30 02:00:30", "02:59:20 02:59:30"} << qint64(10000);
    // The same rule in persist(): no further input arrives, and the pass itself finds the changed
    // offset.
    QTest::newRow("persisted after a pause across the end of daylight saving time")
        << central << central << beforeAutumn << QList<qint64>{0, 10000} << qint64(0) << qint64(70000)
        << QStringList{"02:59:20 02:59:30"} << qint64(10000);
    // The change at 40000 falls into the pause, and the input at 70000 is the first to meet the
    // new zone, at 18:31:10.
    QTest::newRow("time zone changes in a pause")
        << utc << QByteArray("JST-9") << morning << QList<qint64>{0, 10000, 70000} << qint64(40000) << qint64(70000)
        << QStringList{"09:30:00 09:30:10", "18:31:10 18:31:10"} << qint64(10000);
}

// Periods are stored in local time without an offset: one that went on across a change of
// the offset would be stored with the difference in its length, hours or even negative.
void tst_HandlerUsePeriod::offsetChangeEndsThePeriod()
{
    QFETCH(QByteArray, zoneBefore);
    QFETCH(QByteArray, zoneAfter);
    QFETCH(QDateTime, start);
    QFETCH(QList<qint64>, inputs);
    QFETCH(qint64, zoneChangeAt);
    QFETCH(qint64, persistAt);
    QFETCH(QStringList, stored);
    QFETCH(qint64, total);

    const QByteArray zone = qgetenv("TZ");
    // Kept apart from the value, because an unset TZ and an empty one both read as empty but must
    // be restored differently.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    const auto setZone = [](const QByteArray &value, bool set) {
        if (set)
            qputenv("TZ", value);
        else
            qunsetenv("TZ");
        // Makes the C library read TZ again; changing the variable alone need not affect later
        // conversions to local time.
        tzset();
    };
    // TZ belongs to the whole process. The guard restores it even when a failed check returns
    // early, so the following tests are not run in a foreign zone.
    const auto restore = qScopeGuard([&] { setZone(zone, hadZone); });
    setZone(zoneBefore, true);

    // Device use: a pause ends it 30 s after its last input.
    analysis::HandlerDeviceUse handler;
    const auto moveTo = [&](qint64 at) {
        // The zone is switched before the clock is set, so the handler meets the new time and the
        // new offset together.
        if (at >= zoneChangeAt)
            setZone(zoneAfter, true);
        // The start is in UTC, so adding milliseconds gives the true instant whatever the local
        // zone is at that moment.
        HbClock::setCurrentDateTime(start.addMSecs(at));
    };
    for (const qint64 at : inputs) {
        moveTo(at);
        handler.takeEvent(inputFor(Kind::Device, Step{at}));
    }
    moveTo(persistAt);
    handler.persist();

    QStringList periods;
    qint64 sum = 0;
    const HbRecordList<HbComputerUseRecord> records =
        HbDataStore_::instance()->selectRecords<HbComputerUseRecord>(QString(), {}, QStringLiteral("DateStart"));
    for (const QSharedPointer<HbComputerUseRecord> &record : std::as_const(*records)) {
        periods << record->dateStart().toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ')
                       + record->dateStop().toString(QStringLiteral("hh:mm:ss"));
        // As the daily handlers read them.
        const qint64 length = record->dateStart().msecsTo(record->dateStop());
        // Checked for each record before it is added: a negative length could otherwise cancel out
        // one that is too long and still give the right sum.
        QVERIFY2(length >= 0, qPrintable(periods.last()));
        sum += length;
    }
    // Sorted as text to match the expected lists, whatever order the query returned.
    periods.sort();
    QCOMPARE(periods, stored);
    // What lies between the last input before the change and the first after it counts for
    // neither period.
    QCOMPARE(sum, total);
}

QM_TEST_GUILESS_MAIN(tst_HandlerUsePeriod)
#include "tst_HandlerUsePeriod.moc"
