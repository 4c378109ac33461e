// SPDX-License-Identifier: MIT
#include "UsePeriodSupport.h"
#include "analysis/HandlerKeyboardUse.h"
#include "analysis/HandlerKeyboardUseDynamic.h"
#include "common/TemporaryProfile.h"
#include "data/HbKeyboardUseDynamicRecord.h"
#include "data/HbKeyboardUseRecord.h"

#include <QTest>

using test::Down;
using test::Up;

namespace {
// A key state at a time after the start, in application 1 unless given.
struct Key
{
    // Milliseconds after the start of the test clock. With the defaults, {100} is a press at 100
    // ms in application 1 and {200, Up} a release.
    qint64 at = 0;
    int state = Down;
    int applicationId = 1;
};

// The expected data of a period with the given number of releases, byte for byte: indented JSON
// with the single key "0" and a closing newline. A period without releases has empty data instead
// of a zero count.
QByteArray releases(int count)
{
    return QByteArray("{\n    \"0\": ") + QByteArray::number(count) + QByteArray("\n}\n");
}
} // namespace

// Needed for the lists of keys used as a test data column.
Q_DECLARE_METATYPE(Key)

// Key releases counted into the static keyboard periods.
class tst_HandlerKeyboardUse : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void counts_data();
    void counts();
    void dynamicPeriodsCarryNoCounts();

private:
    // A template, so the same sequence of keys can be fed to the static and the dynamic handler.
    template<class Handler>
    void type(Handler *handler, const QList<Key> &keys);

    test::PeriodClock m_time;
};

void tst_HandlerKeyboardUse::init()
{
    m_time.start();
}

void tst_HandlerKeyboardUse::cleanup()
{
    m_time.stop();
}

template<class Handler>
void tst_HandlerKeyboardUse::type(Handler *handler, const QList<Key> &keys)
{
    for (const Key &key : keys) {
        // The event is given no time of its own, so the clock has to be moved before the event is
        // made and handed over.
        m_time.set(key.at);
        handler->takeEvent(test::keyEvent(key.state, key.applicationId));
    }
}

// Releases are counted, not presses, which is why auto-repeat adds nothing: five presses and one
// release give 1.
void tst_HandlerKeyboardUse::counts_data()
{
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<QList<QByteArray>>("data");   // of the periods in order

    QTest::newRow("press and release") << QList<Key>{{0}, {100}, {200, Up}} << QList<QByteArray>{releases(1)};
    QTest::newRow("auto-repeat counts once")
        << QList<Key>{{0}, {100}, {130}, {160}, {190}, {220, Up}} << QList<QByteArray>{releases(1)};
    QTest::newRow("opening release is not counted")
        << QList<Key>{{0, Up}, {100}, {200, Up}} << QList<QByteArray>{releases(1)};
    QTest::newRow("presses alone: empty data") << QList<Key>{{0}, {100}, {200}} << QList<QByteArray>{QByteArray()};
    // The release that ends a period counts for it, and the next period starts empty.
    QTest::newRow("ending release belongs to the ended period")
        << QList<Key>{{0}, {100, Up}, {5000, Up}, {5100}}
        << QList<QByteArray>{releases(2), QByteArray()};
    // The release at 300 ms is already in application 2, yet it ends the first period and counts
    // there: 100 and 300 make 2. The second period is left with the release at 500.
    QTest::newRow("application switch")
        << QList<Key>{{0}, {100, Up}, {200}, {300, Up, 2}, {400, Down, 2}, {500, Up, 2}}
        << QList<QByteArray>{releases(2), releases(1)};
}

void tst_HandlerKeyboardUse::counts()
{
    QFETCH(QList<Key>, keys);
    QFETCH(QList<QByteArray>, data);

    analysis::HandlerKeyboardUse handler;
    type(&handler, keys);
    // Periods are read from the data store, so the handler has to persist first.
    handler.persist();
    QVERIFY(handler.statisticKeys().isEmpty());
    QCOMPARE(test::periodData<HbKeyboardUseRecord>(), data);
}

void tst_HandlerKeyboardUse::dynamicPeriodsCarryNoCounts()
{
    analysis::HandlerKeyboardUseDynamic handler;
    type(&handler, {{0}, {100, Up}, {200}, {300, Up}, {1000, Up}});
    handler.persist();
    // Two empty entries: the five keys, with a gap of 700 ms before the last, make two periods,
    // and their releases leave no data in either.
    QCOMPARE(test::periodData<HbKeyboardUseDynamicRecord>(), QList<QByteArray>(2));
}

QM_TEST_GUILESS_MAIN(tst_HandlerKeyboardUse)
#include "tst_HandlerKeyboardUse.moc"
