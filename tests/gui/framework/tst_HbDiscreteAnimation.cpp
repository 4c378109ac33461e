// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "gui/framework/HbDiscreteAnimation.h"

#include <QApplication>
#include <QTest>

namespace {
using KeyValues = QVariantAnimation::KeyValues;
}

// Steps HbDiscreteAnimation through chosen times by hand and checks which values it reports, how
// it rescales key times to the range 0 to 1, and what it does with unusable ones. The table-driven
// tests take their rows from the function of the same name ending in _data. Each test builds its
// own animation, and those that record signals connect before start(), because starting already
// reports the first value. After each test, cleanup() passes the outcome on to the temporary
// profile.
class tst_HbDiscreteAnimation : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void keyTimesAreScaled_data();
    void keyTimesAreScaled();
    void badKeyTimesAreDropped();
    void reportsOnlyKeyValues_data();
    void reportsOnlyKeyValues();
    void infiniteLoop();
    void destroyedWhileRunning();
};

void tst_HbDiscreteAnimation::cleanup()
{
    // Qt Test runs cleanup() after each data row as well, not just once per test function.
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbDiscreteAnimation::keyTimesAreScaled_data()
{
    QTest::addColumn<KeyValues>("given");
    QTest::addColumn<KeyValues>("stored");

    // Times are divided by the last one: 1400 / 2800 = 0.5 and 2800 / 2800 = 1.
    QTest::newRow("milliseconds")
        << KeyValues{{0, 10}, {1400, 20}, {2800, 30}} << KeyValues{{0, 10}, {0.5, 20}, {1, 30}};
    // Division alone would put the first key at 5 / 10 = 0.5; it is stored at 0, so the animation
    // has a value from its start.
    QTest::newRow("first key moves to 0")
        << KeyValues{{5, 1}, {7.5, 2}, {10, 3}} << KeyValues{{0, 1}, {0.75, 2}, {1, 3}};
    // A list that ends at 1 counts as scaled already and is kept as it is, so the first key stays
    // at 0.2.
    QTest::newRow("already ending at 1")
        << KeyValues{{0.2, 1}, {1, 2}} << KeyValues{{0.2, 1}, {1, 2}};
    // The last time is off by only 1e-13 and is treated as 1. Scaling again would move the first
    // key from 0.2 to 0.
    QTest::newRow("ending within rounding of 1")
        << KeyValues{{0.2, 1}, {1 + 1e-13, 2}} << KeyValues{{0.2, 1}, {1 + 1e-13, 2}};
    // A single key is doubled, so that the same value 7 stands at both the start and the end.
    QTest::newRow("one key") << KeyValues{{3, 7}} << KeyValues{{0, 7}, {1, 7}};
}

void tst_HbDiscreteAnimation::keyTimesAreScaled()
{
    QFETCH(KeyValues, given);
    QFETCH(KeyValues, stored);

    HbDiscreteAnimation animation;
    animation.setKeyValues(given);
    QCOMPARE(animation.keyValues(), stored);
}

void tst_HbDiscreteAnimation::badKeyTimesAreDropped()
{
    // The level must let warnings through, or the message count at the end would come out too low.
    HbLogger_::instance()->setLevel(HbLogLevel::WARNING);
    const test::LogReader log;
    HbDiscreteAnimation animation;
    // A last key time of 0 leaves no scale for the middle key.
    animation.setKeyValues({{0, 1}, {5, 2}, {0, 3}});
    // The key at 5 is dropped, while the last key moves from 0 to 1 and keeps its value 3.
    QCOMPARE(animation.keyValues(), (KeyValues{{0, 1}, {1, 3}}));
    animation.setKeyValues({});
    QVERIFY(animation.keyValues().isEmpty());
    // The count covers both calls, the one with the zero end time and the one with the empty list.
    QCOMPARE(log.newMessages(QStringLiteral("gui.DiscreteAnimation")).size(), 2);
}

void tst_HbDiscreteAnimation::reportsOnlyKeyValues_data()
{
    QTest::addColumn<KeyValues>("keys");
    QTest::addColumn<int>("loops");
    QTest::addColumn<QList<int>>("times");        // current times stepped through, in ms
    QTest::addColumn<QStringList>("reported");    // "time:value" of each valueChanged

    // A key time counts as passed one millisecond after it.
    const KeyValues steps{{0, 10}, {1400, 20}, {2800, 30}};
    // The "0:10" comes from start(), so stepping to 0 adds nothing. At 1400 the value is still 10,
    // at 1401 it turns to 20, and 2799 is silent because 30 is due only at the end.
    QTest::newRow("one run") << steps << 1 << QList<int>{0, 700, 1399, 1400, 1401, 2000, 2799, 2800}
                             << QStringList{"0:10", "1401:20", "2800:30"};
    // The step to 1500 reports 20; the stop() after it must not add the end value 30.
    QTest::newRow("stopped before the end") << steps << 1 << QList<int>{1500} << QStringList{"0:10", "1500:20"};
    // The end is reported even when its value repeats the one before: 30 appears at 1500 and again
    // at 2800.
    QTest::newRow("last key already reported") << KeyValues{{0, 10}, {1400, 30}, {2800, 30}} << 1
                                               << QList<int>{1500, 2800}
                                               << QStringList{"0:10", "1500:30", "2800:30"};
    // Times count on across loops: 2900 is 100 ms into the second run, so 10 comes back, and 4201
    // is 2800 + 1401. No step lands on the end of the first run, so its 30 is not reported.
    QTest::newRow("two runs") << steps << 2 << QList<int>{1401, 2900, 4201, 5600}
                              << QStringList{"0:10", "1401:20", "2900:10", "4201:20", "5600:30"};
}

void tst_HbDiscreteAnimation::reportsOnlyKeyValues()
{
    QFETCH(KeyValues, keys);
    QFETCH(int, loops);
    QFETCH(QList<int>, times);
    QFETCH(QStringList, reported);

    HbDiscreteAnimation animation;
    animation.setKeyValues(keys);
    // With 2800 ms the stored fraction 0.5 falls on 1400 ms, which the expected times rely on.
    animation.setDuration(2800);
    animation.setLoopCount(loops);
    QStringList values;
    // The lambda stamps each report with this time, so the loop below sets it before it moves the
    // animation. It is 0 while start() reports.
    int now = 0;
    connect(&animation, &QVariantAnimation::valueChanged, this, [&values, &now](const QVariant &value) {
        values.append(QStringLiteral("%1:%2").arg(now).arg(value.toInt()));
    });

    // The animation's own timer never runs: the test sets its time.
    animation.start();
    for (const int time : std::as_const(times)) {
        now = time;
        animation.setCurrentTime(time);
    }
    // A report caused by stopping would show up as an extra entry with the last time.
    animation.stop();
    QCOMPARE(values, reported);
}

void tst_HbDiscreteAnimation::infiniteLoop()
{
    HbDiscreteAnimation animation;
    animation.setInfiniteLoop();
    // Qt uses a loop count of -1 for an animation that runs until it is stopped.
    QCOMPARE(animation.loopCount(), -1);
}

// Destroyed running (an infinite one, which reports its end value when stopped), it reports
// nothing: the base class stops it from its own destructor, when our slots and a parent
// widget listening to it may already be gone.
void tst_HbDiscreteAnimation::destroyedWhileRunning()
{
    auto *animation = new HbDiscreteAnimation;
    animation->setKeyValues({{0, 1}, {10, 2}});
    animation->setDuration(1000);
    animation->setInfiniteLoop();
    QStringList reported;
    connect(animation, &QAbstractAnimation::stateChanged, this, [&reported](QAbstractAnimation::State state) {
        reported.append(QStringLiteral("state %1").arg(int(state)));
    });
    connect(animation, &QVariantAnimation::valueChanged, this, [&reported](const QVariant &value) {
        reported.append(QStringLiteral("value %1").arg(value.toInt()));
    });
    animation->start();
    // The first value arrives before the state change; state 2 is QAbstractAnimation::Running.
    QCOMPARE(reported, (QStringList{QStringLiteral("value 1"), QStringLiteral("state 2")}));
    // Emptied here so that whatever the list holds afterwards can only come from the destructor.
    reported.clear();
    delete animation;
    QCOMPARE(reported, QStringList());
}

QM_TEST_WIDGETS_MAIN(tst_HbDiscreteAnimation)
#include "tst_HbDiscreteAnimation.moc"
