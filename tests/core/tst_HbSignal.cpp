// SPDX-License-Identifier: MIT
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbClock.h"
#include "core/HbSignal.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

class Receiver : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    qint64 at = -1;
public slots:
    void onCalled()
    {
        ++calls;
        at = HbClock::currentMSecsSinceEpoch();
    }
};

class tst_HbSignal : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { test::TemporaryProfile::current()->noteTestResult(); }

    void zeroIntervalBecomesOne();
    void startRestarts();
    void stopAndIsActive();
    void firedTimerStaysStopped();
    void staticSingleShot_data();
    void staticSingleShot();
    void singleShotDiesWithReceiver();
    void waitRunsEvents();
    void realTimerFires();
    void repeatingFiresEveryInterval();
    void repeatingStopsFromItsSlot();
    void repeatingRestartedFromItsSlot();
    void remainingTime();
    void realRepeatingTimerFires();
    void phasedTimersFireTogether();
    void phaseOriginFollowsClockJumps();
    void realPhasedTimerKeepsItsInterval();
    void realPhasedTimersShareTheWakeUp();
    void phasedSingleShotWaitsForTheGrid();
    void realPhasedSingleShotRestartedFromItsSlot();
};

void tst_HbSignal::zeroIntervalBecomesOne()
{
    HbSignal signal(nullptr);
    signal.setInterval(0);
    QCOMPARE(signal.interval(), 1);
    test::ManualClock clock;
    int calls = 0;
    signal.callOnTimeout(this, [&calls] { ++calls; });
    signal.start();
    clock.advance(0);
    QCOMPARE(calls, 0);
    clock.advance(1);
    QCOMPARE(calls, 1);
}

void tst_HbSignal::startRestarts()
{
    test::ManualClock clock;
    HbSignal signal(nullptr);
    signal.setInterval(5000);
    Receiver receiver;
    signal.connectTimeout(&receiver, SLOT(onCalled()));
    const qint64 begin = clock.now().toMSecsSinceEpoch();
    signal.start();
    clock.advance(4000);
    signal.start(); // debounce: the countdown starts over
    clock.advance(4999);
    QCOMPARE(receiver.calls, 0);
    clock.advance(1);
    QCOMPARE(receiver.calls, 1);
    QCOMPARE(receiver.at - begin, qint64(9000));
    clock.advance(60000);
    QCOMPARE(receiver.calls, 1);
}

void tst_HbSignal::stopAndIsActive()
{
    test::ManualClock clock;
    HbSignal signal(nullptr);
    signal.setInterval(10);
    QVERIFY(!signal.isActive());
    signal.start();
    QVERIFY(signal.isActive());
    signal.stop();
    QVERIFY(!signal.isActive());
    int calls = 0;
    signal.callOnTimeout(this, [&calls] { ++calls; });
    clock.advance(100);
    QCOMPARE(calls, 0);
}

void tst_HbSignal::firedTimerStaysStopped()
{
    test::ManualClock clock;
    HbSignal signal(nullptr);
    signal.setInterval(10);
    int calls = 0;
    signal.callOnTimeout(this, [&calls] { ++calls; });
    signal.start();
    clock.advance(10);
    QVERIFY(!signal.isActive());
    clock.advance(100);
    QCOMPARE(calls, 1);
    signal.start();
    clock.advance(10);
    QCOMPARE(calls, 2);
}

void tst_HbSignal::staticSingleShot_data()
{
    QTest::addColumn<int>("msecs");
    QTest::addColumn<bool>("post");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("0 becomes 1") << 0 << false << qint64(1);
    QTest::newRow("250") << 250 << false << qint64(250);
    QTest::newRow("post") << 0 << true << qint64(1);
}

void tst_HbSignal::staticSingleShot()
{
    QFETCH(int, msecs);
    QFETCH(bool, post);
    QFETCH(qint64, expected);
    test::ManualClock clock;
    Receiver receiver;
    const qint64 begin = clock.now().toMSecsSinceEpoch();
    if (post)
        HbSignal::post(&receiver, SLOT(onCalled()));
    else
        HbSignal::singleShot(msecs, &receiver, SLOT(onCalled()));
    clock.advance(expected - 1);
    QCOMPARE(receiver.calls, 0);
    clock.advance(1000);
    QCOMPARE(receiver.calls, 1);
    QCOMPARE(receiver.at - begin, expected);
    // The helper timer removed itself.
    QCOMPARE(receiver.findChildren<HbSignal *>().size(), 0);
}

void tst_HbSignal::singleShotDiesWithReceiver()
{
    test::ManualClock clock;
    auto *receiver = new Receiver;
    HbSignal::singleShot(100, receiver, SLOT(onCalled()));
    delete receiver;
    clock.advance(1000); // no call into a dead object
    QVERIFY(true);
}

void tst_HbSignal::waitRunsEvents()
{
    int calls = 0;
    QMetaObject::invokeMethod(this, [&calls] { ++calls; }, Qt::QueuedConnection);
    HbSignal::wait(0);
    QCOMPARE(calls, 1);

    test::ManualClock clock;
    HbSignal signal(nullptr);
    signal.setInterval(300);
    signal.callOnTimeout(this, [&calls] { ++calls; });
    signal.start();
    HbSignal::wait(300);
    QCOMPARE(calls, 2);
}

void tst_HbSignal::realTimerFires()
{
    // Outside the test clock a real Qt timer does the counting.
    HbSignal signal(nullptr);
    signal.setInterval(0);
    QSignalSpy spy(signal.findChild<detail::HbSignalRelay *>(), &detail::HbSignalRelay::timeout);
    QElapsedTimer elapsed;
    elapsed.start();
    signal.start();
    QVERIFY(spy.wait(1000));
    QCOMPARE(spy.size(), 1);
}

void tst_HbSignal::repeatingFiresEveryInterval()
{
    test::ManualClock clock;
    HbSignal signal(nullptr);
    signal.setSingleShot(false);
    signal.setInterval(40);
    QList<qint64> at;
    const qint64 begin = clock.now().toMSecsSinceEpoch();
    signal.callOnTimeout(this, [&at, begin] { at.append(HbClock::currentMSecsSinceEpoch() - begin); });
    signal.start();
    clock.advance(39);
    QVERIFY(at.isEmpty());
    clock.advance(1);
    clock.advance(85);  // two more deadlines inside one step, each at its own time
    QCOMPARE(at, (QList<qint64>{40, 80, 120}));
    QVERIFY(signal.isActive());
    signal.stop();
    clock.advance(1000);
    QCOMPARE(at.size(), 3);
}

void tst_HbSignal::repeatingStopsFromItsSlot()
{
    test::ManualClock clock;
    HbSignal signal(nullptr);
    signal.setSingleShot(false);
    signal.setInterval(100);
    int calls = 0;
    signal.callOnTimeout(this, [&calls, &signal] {
        if (++calls == 2)
            signal.stop();
    });
    signal.start();
    clock.advance(1000);
    QCOMPARE(calls, 2);
    QVERIFY(!signal.isActive());
}

void tst_HbSignal::repeatingRestartedFromItsSlot()
{
    // A new interval set in the slot counts from the moment of that expiry.
    test::ManualClock clock;
    HbSignal signal(nullptr);
    signal.setSingleShot(false);
    signal.setInterval(1000);
    QList<qint64> at;
    const qint64 begin = clock.now().toMSecsSinceEpoch();
    signal.callOnTimeout(this, [&] {
        at.append(HbClock::currentMSecsSinceEpoch() - begin);
        if (at.size() == 1) {
            signal.stop();
            signal.setInterval(40);
            signal.start();
        }
    });
    signal.start();
    clock.advance(1080);
    QCOMPARE(at, (QList<qint64>{1000, 1040, 1080}));
}

void tst_HbSignal::remainingTime()
{
    test::ManualClock clock;
    HbSignal signal(nullptr);
    signal.setInterval(1000);
    QCOMPARE(signal.remainingTime(), -1);
    signal.setSingleShot(false);
    signal.start();
    QCOMPARE(signal.remainingTime(), 1000);
    clock.advance(1300);
    QCOMPARE(signal.remainingTime(), 700);
    signal.stop();
    QCOMPARE(signal.remainingTime(), -1);
}

void tst_HbSignal::realRepeatingTimerFires()
{
    HbSignal signal(nullptr);
    signal.setSingleShot(false);
    signal.setTimerType(Qt::PreciseTimer);
    signal.setInterval(5);
    QSignalSpy spy(signal.findChild<detail::HbSignalRelay *>(), &detail::HbSignalRelay::timeout);
    signal.start();
    QTRY_VERIFY_WITH_TIMEOUT(spy.size() >= 2, 2000);
    QVERIFY(signal.isActive());
}

void tst_HbSignal::phasedTimersFireTogether()
{
    // Started 300 ms and 2.7 s after the origin, both fire on its whole seconds.
    test::ManualClock clock;
    const qint64 origin = HbClock::phaseOrigin();
    QCOMPARE(origin, clock.now().toMSecsSinceEpoch());
    HbSignal first(nullptr);
    HbSignal second(nullptr);
    QList<qint64> firstAt;
    QList<qint64> secondAt;
    for (auto [signal, at] : {std::pair{&first, &firstAt}, std::pair{&second, &secondAt}}) {
        signal->setSingleShot(false);
        signal->setInterval(1000);
        signal->callOnTimeout(this, [at, origin] { at->append(HbClock::currentMSecsSinceEpoch() - origin); });
    }
    clock.advance(300);
    first.startOnPhase();
    QCOMPARE(first.remainingTime(), 700);
    clock.advance(2400);
    second.startOnPhase();
    QCOMPARE(second.remainingTime(), 300);
    clock.advance(2000);
    QCOMPARE(firstAt, (QList<qint64>{1000, 2000, 3000, 4000}));
    QCOMPARE(secondAt, (QList<qint64>{3000, 4000}));

    // Other intervals count from the same origin; a start on the phase waits a whole interval.
    HbSignal fast(nullptr);
    fast.setSingleShot(false);
    fast.setInterval(40);
    clock.advance(10);   // 4710 ms after the origin
    fast.startOnPhase();
    QCOMPARE(fast.remainingTime(), 10);
    clock.advance(10);
    fast.startOnPhase();
    QCOMPARE(fast.remainingTime(), 40);
}

void tst_HbSignal::phaseOriginFollowsClockJumps()
{
    test::ManualClock clock;
    const qint64 origin = HbClock::phaseOrigin();
    // A jump of the wall clock leaves the phase where it was, as it leaves running timers.
    clock.set(clock.now().addSecs(3600).addMSecs(250));
    QCOMPARE(HbClock::phaseOrigin(), origin + 3600 * 1000 + 250);
    // A new test clock is a new time line with its own origin.
    const QDateTime later = clock.now().addDays(1).addMSecs(123);
    test::ManualClock other(later);
    QCOMPARE(HbClock::phaseOrigin(), later.toMSecsSinceEpoch());
}

void tst_HbSignal::realPhasedTimerKeepsItsInterval()
{
    // The first timeout comes early, to reach the phase; the next ones a whole interval apart.
    HbClock::phaseOrigin();
    HbSignal signal(nullptr);
    signal.setSingleShot(false);
    signal.setTimerType(Qt::PreciseTimer);
    signal.setInterval(200);
    QElapsedTimer elapsed;
    QList<qint64> at;
    signal.callOnTimeout(this, [&] { at.append(elapsed.elapsed()); });
    QTest::qWait(70);
    elapsed.start();
    signal.startOnPhase();
    QVERIFY(signal.remainingTime() < 200);
    QTRY_VERIFY_WITH_TIMEOUT(at.size() >= 3, 5000);
    QVERIFY2(at.at(0) < 190, qPrintable(QString::number(at.at(0))));
    QVERIFY2(qAbs(at.at(2) - at.at(1) - 200) < 100, qPrintable(QString::number(at.at(2) - at.at(1))));
}

void tst_HbSignal::realPhasedTimersShareTheWakeUp()
{
    // 50 ms and 150 ms timers started apart, and a single shot: each of the slower ones
    // fires between the same two sleeps of the event loop as one of the 50 ms ones.
    HbClock::phaseOrigin();
    int sleeps = 0;
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [&sleeps] { ++sleeps; });
    HbSignal fast(nullptr);
    HbSignal slow(nullptr);
    HbSignal once(nullptr);
    QList<int> fastAt;
    QList<int> slowAt;
    QList<int> onceAt;
    for (auto [signal, interval, at] : {std::tuple{&fast, 50, &fastAt}, std::tuple{&slow, 150, &slowAt},
                                        std::tuple{&once, 120, &onceAt}}) {
        signal->setSingleShot(signal == &once);
        signal->setTimerType(Qt::PreciseTimer);
        signal->setInterval(interval);
        signal->callOnTimeout(this, [at = at, &sleeps] { at->append(sleeps); });
    }
    fast.startOnPhase();
    QTest::qWait(20);
    slow.startOnPhase();
    QTest::qWait(20);
    once.startOnPhase(50);
    QTRY_VERIFY_WITH_TIMEOUT(slowAt.size() >= 3, 5000);
    fast.stop();
    slow.stop();
    QCOMPARE(onceAt.size(), 1);
    QVERIFY(!once.isActive());
    for (const QList<int> *at : {&slowAt, &onceAt}) {
        for (const int wakeUp : *at)
            QVERIFY2(fastAt.contains(wakeUp), qPrintable(QStringLiteral("%1 alone").arg(wakeUp)));
    }
}

void tst_HbSignal::phasedSingleShotWaitsForTheGrid()
{
    test::ManualClock clock;
    HbClock::phaseOrigin();
    HbSignal signal(nullptr);
    signal.setInterval(5000);
    Receiver receiver;
    signal.connectTimeout(&receiver, SLOT(onCalled()));
    clock.advance(2500);
    signal.startOnPhase();   // 7500 ms after the origin: the next whole second, 8000
    QCOMPARE(signal.remainingTime(), 5500);
    clock.advance(5499);
    QCOMPARE(receiver.calls, 0);
    clock.advance(1);
    QCOMPARE(receiver.calls, 1);
    QVERIFY(!signal.isActive());
    signal.startOnPhase();   // from a whole second: exactly the interval
    QCOMPARE(signal.remainingTime(), 5000);
}

void tst_HbSignal::realPhasedSingleShotRestartedFromItsSlot()
{
    // Started again from its own timeout, a single shot waits its interval from that tick,
    // not a step more because the clock moved on while the slot ran.
    HbClock::phaseOrigin();
    HbSignal step(nullptr);
    HbSignal check(nullptr);
    int steps = 0;
    QList<int> checkedAt;
    step.setSingleShot(false);
    step.setInterval(200);
    step.callOnTimeout(this, [&steps] { ++steps; });
    check.setInterval(400);
    check.callOnTimeout(this, [&] {
        checkedAt.append(steps);
        QTest::qSleep(5);   // the slot takes its time
        check.startOnPhase(200);
    });
    step.startOnPhase();
    check.startOnPhase(200);
    QTRY_VERIFY_WITH_TIMEOUT(checkedAt.size() >= 4, 10000);
    step.stop();
    check.stop();
    for (int i = 1; i < checkedAt.size(); ++i)
        QCOMPARE(checkedAt.at(i) - checkedAt.at(i - 1), 2);
}

QM_TEST_GUILESS_MAIN(tst_HbSignal)
#include "tst_HbSignal.moc"
