// SPDX-License-Identifier: MIT
#include "UsePeriodSupport.h"
#include "analysis/HandlerMouseUse.h"
#include "common/TemporaryProfile.h"
#include "data/HbMouseUseRecord.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using test::Down;
using test::Up;
using Counters = QMap<QString, int>;

namespace {
// A mouse input at a time after the start.
struct Move
{
    // With the defaults, {200} is an input at 200 ms at point 100, 100 with both buttons up and no
    // wheel. After an input with a button down it therefore acts as the release.
    qint64 at = 0;
    int x = 100;
    int y = 100;
    int left = Up;
    int right = Up;
    int wheelDelta = 0;
};

// Empty data gives an empty map, which is how a period without counts is expected in the table.
Counters countersOf(const QByteArray &data)
{
    Counters counters;
    const QJsonObject object = QJsonDocument::fromJson(data).object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        counters.insert(it.key(), it.value().toInt());
    return counters;
}
} // namespace

// Needed for the lists of moves used as a test data column.
Q_DECLARE_METATYPE(Move)

// Clicks, wheel, button times, travel and turns counted into the mouse periods.
class tst_HandlerMouseUse : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void counts_data();
    void counts();
    void clickTimeSurvivesPersist();

private:
    void move(analysis::HandlerMouseUse *handler, const QList<Move> &moves);
    QList<Counters> storedCounters() const;

    test::PeriodClock m_time;
};

void tst_HandlerMouseUse::init()
{
    m_time.start();
    // The last significant move is the process's: make it a move to the right.
    analysis::HandlerMouseUse primer;
    // These 100 pixels to the right give each row the same starting direction. Otherwise a row
    // that ends with a move to the left would make the first move to the right in the next row
    // count as a turn.
    primer.takeEvent(test::mouseEvent(100, 100));
    primer.takeEvent(test::mouseEvent(200, 100));
}

void tst_HandlerMouseUse::cleanup()
{
    m_time.stop();
}

void tst_HandlerMouseUse::move(analysis::HandlerMouseUse *handler, const QList<Move> &moves)
{
    for (const Move &m : moves) {
        // The clock is moved first because the event is given no time of its own.
        m_time.set(m.at);
        handler->takeEvent(test::mouseEvent(m.x, m.y, m.left, m.right, m.wheelDelta));
    }
}

QList<Counters> tst_HandlerMouseUse::storedCounters() const
{
    QList<Counters> result;
    for (const QByteArray &data : test::periodData<HbMouseUseRecord>())
        result.append(countersOf(data));
    return result;
}

void tst_HandlerMouseUse::counts_data()
{
    QTest::addColumn<QList<Move>>("moves");
    QTest::addColumn<QList<Counters>>("expected");   // of the periods in order

    // Releases fall at 200, 500 and 800. The first two form a double click, and the third, though
    // also 300 ms later, does not form another with the second.
    QTest::newRow("two left releases 300 ms apart, then a third")
        << QList<Move>{{0}, {100, 100, 100, Down}, {200}, {350, 100, 100, Down}, {500}, {650, 100, 100, Down}, {800}}
        << QList<Counters>{{{"ClicksLeft", 3}, {"ClicksDouble", 1}}};
    // A double click needs the same button twice; left at 200 and right at 500 count singly.
    QTest::newRow("left then right release 300 ms later")
        << QList<Move>{{0}, {100, 100, 100, Down}, {200}, {400, 100, 100, Up, Down}, {500}}
        << QList<Counters>{{{"ClicksLeft", 1}, {"ClicksRight", 1}}};
    QTest::newRow("double right click")
        << QList<Move>{{0}, {100, 100, 100, Up, Down}, {200}, {300, 100, 100, Up, Down}, {400}}
        << QList<Counters>{{{"ClicksRight", 2}, {"ClicksDouble", 1}}};
    // Releases at 200 and 700: a distance of exactly 500 ms is already too long.
    QTest::newRow("releases 500 ms apart are no double click")
        << QList<Move>{{0}, {100, 100, 100, Down}, {200}, {600, 100, 100, Down}, {700}}
        << QList<Counters>{{{"ClicksLeft", 2}}};
    // One step between two inputs adds at most 2000 pixels.
    QTest::newRow("5000 pixels count 2000") << QList<Move>{{0}, {100, 5100, 100}}
                                            << QList<Counters>{{{"Distance", 2000}}};
    // The steps are 5 and about 1.41 pixels long, which gives 6.
    QTest::newRow("diagonal travel rounds down") << QList<Move>{{0}, {100, 103, 104}, {200, 104, 105}}
                                                 << QList<Counters>{{{"Distance", 6}}};
    QTest::newRow("previous at x = 0 travels nothing") << QList<Move>{{0, 0, 300}, {100, 400, 300}}
                                                       << QList<Counters>{Counters()};
    // This is 200 pixels to the left after the primer's move to the right, so it would be a turn
    // if the previous point counted.
    QTest::newRow("previous at y = 0 neither travels nor turns") << QList<Move>{{0, 300, 0}, {100, 100, 0}}
                                                                 << QList<Counters>{Counters()};
    // The first move continues the primer's direction and is no turn; the second reverses it.
    QTest::newRow("20 right then 20 left turns once")
        << QList<Move>{{0}, {100, 120, 100}, {200, 100, 100}}
        << QList<Counters>{{{"Distance", 40}, {"DirectionChanges", 1}}};
    QTest::newRow("8 left after 20 right does not turn") << QList<Move>{{0}, {100, 120, 100}, {200, 112, 100}}
                                                         << QList<Counters>{{{"Distance", 28}}};
    // The 8 pixels to the left add to the distance but do not replace the move to the right as the
    // one to compare with. The following 20 to the left therefore still turn, and the distance is
    // 20 + 8 + 20 = 48.
    QTest::newRow("small moves keep the last significant one")
        << QList<Move>{{0}, {100, 120, 100}, {200, 112, 100}, {300, 92, 100}}
        << QList<Counters>{{{"Distance", 48}, {"DirectionChanges", 1}}};
    // Down time runs between inputs that both have the button down, from 100 to 300. The last
    // stretch up to the release at 400 is not included.
    QTest::newRow("left button held across three inputs, then released")
        << QList<Move>{{0}, {100, 100, 100, Down}, {200, 150, 100, Down}, {300, 200, 100, Down}, {400, 200, 100}}
        << QList<Counters>{{{"ClicksLeft", 1},
                            {"DownTime", 200},
                            {"DragTime", 200},
                            {"Distance", 100},
                            {"DragDistance", 100}}};
    // The button is not released, so there is no click either.
    QTest::newRow("right button held: down time, no drag")
        << QList<Move>{{0}, {100, 100, 100, Up, Down}, {250, 130, 100, Up, Down}}
        << QList<Counters>{{{"DownTime", 150}, {"Distance", 30}}};
    // Counts inputs and not their size: the delta of 240 adds 1 like the delta of 120. Wheel time
    // runs between wheel inputs, 150 + 50 = 200 ms.
    QTest::newRow("wheel") << QList<Move>{{0}, {100, 100, 100, Up, Up, 120}, {250, 100, 100, Up, Up, -120},
                                          {300, 100, 100, Up, Up, 240}}
                           << QList<Counters>{{{"WheelUp", 2}, {"WheelDown", 1}, {"WheelTime", 200}}};
    // The opening input still serves as the starting point for time, hence the 100 ms.
    QTest::newRow("the opening input is not counted")
        << QList<Move>{{0, 100, 100, Up, Up, 120}, {100, 100, 100, Up, Up, 120}}
        << QList<Counters>{{{"WheelUp", 1}, {"WheelTime", 100}}};
    QTest::newRow("the ending input counts for the ended period")
        << QList<Move>{{0}, {6000, 100, 100, Up, Up, 120}, {6100}}
        << QList<Counters>{{{"WheelUp", 1}}, Counters()};
    // The step back from 1000 to 500 starts a new period. Time is counted again from there, 500 to
    // 600.
    QTest::newRow("time running backwards counts no time")
        << QList<Move>{{0}, {1000, 100, 100, Down}, {500, 100, 100, Down}, {600, 100, 100, Down}}
        << QList<Counters>{Counters(), {{"DownTime", 100}, {"DragTime", 100}}};
    QTest::newRow("no counts: empty data") << QList<Move>{{0}, {100}, {200}} << QList<Counters>{Counters()};
}

void tst_HandlerMouseUse::counts()
{
    QFETCH(QList<Move>, moves);
    QFETCH(QList<Counters>, expected);

    analysis::HandlerMouseUse handler;
    move(&handler, moves);
    handler.persist();
    QCOMPARE(storedCounters(), expected);
    // Zero counters are left out: a period with none has an empty Data text.
    for (const QByteArray &data : test::periodData<HbMouseUseRecord>())
        QCOMPARE(data.isEmpty(), countersOf(data).isEmpty());
}

// Persisting stores the period but must not forget the last release, or a double click that spans
// a pass would be lost. The same handler is used throughout, and the double click is counted in
// the second period.
void tst_HandlerMouseUse::clickTimeSurvivesPersist()
{
    analysis::HandlerMouseUse handler;
    move(&handler, {{0}, {100, 100, 100, Down}, {200}});
    handler.persist();
    // The release at 450 is 250 ms after the one before the pass.
    move(&handler, {{300}, {350, 100, 100, Down}, {450}});
    handler.persist();
    QCOMPARE(storedCounters(), (QList<Counters>{{{"ClicksLeft", 1}}, {{"ClicksLeft", 1}, {"ClicksDouble", 1}}}));
}

QM_TEST_GUILESS_MAIN(tst_HandlerMouseUse)
#include "tst_HandlerMouseUse.moc"
