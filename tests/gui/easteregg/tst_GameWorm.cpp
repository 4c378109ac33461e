// SPDX-License-Identifier: MIT
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "gui/easteregg/GameWorm.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <memory>

using gui::easteregg::GameWorm;

// Drives a GameWorm widget through key clicks and a manual clock, and checks its state, worm, food
// and score by reading the members directly. Each test starts from a fresh clock and game built in
// init() with a fixed random seed, so nothing depends on real time or chance. Most tests call
// run() to leave the start screen and then tick() to move the game on by whole steps. The worm
// lives on a grid of 10 px cells, with the head as the first point of the body.
class tst_GameWorm : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newWorm();
    void startsOnSpaceOnly();
    void firstStepPlacesFood();
    void eatingGrowsAndScores();
    void eatingTheLastFoodPlacesMore();
    // Qt Test pairs a slot with the one of the same name plus _data, and runs the test once for
    // each row, with init() and cleanup() around each run.
    void turns_data();
    void turns();
    void twoTurnsInOneTickReverseIntoTheBody();
    void wrapsAtTheEdges_data();
    void wrapsAtTheEdges();
    void pauseAndGameOverKeys();
    void scoreDecays_data();
    void scoreDecays();
    void foodOnlyOnFreeCells();
    void fullFieldPlacesNoFood();
    void leftoverFoodStays();
    void paints();

private:
    // Takes an int so that keys fetched from a data column can be passed as they are. The click is
    // delivered before this returns, so a state change can be checked right after it.
    void press(int key) { QTest::keyClick(m_game.get(), Qt::Key(key)); }
    // One step of the game takes 50 ms of manual time, so tick(3) advances 150 ms and moves a
    // running worm three cells. The count is widened first, so the product is computed in 64 bits.
    void tick(int count = 1) { m_clock->advance(qint64(count) * 50); }
    void run();

    // Declared before the game, so that the game is also destroyed first when the test object goes
    // away, the same order as in cleanup().
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<GameWorm> m_game;
};

void tst_GameWorm::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    // The decay state is static and outlives a game. Without these two lines a test would go on
    // with the counter of the test before it, and scoreDecays() could not rely on its first
    // period.
    GameWorm::s_decayStarted = false;
    GameWorm::s_decayCounter = 0;
    m_game = std::make_unique<GameWorm>();
    // Food is placed at random; the fixed seed gives the same places in every run.
    m_game->m_random.seed(33);
}

void tst_GameWorm::cleanup()
{
    m_game.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// A failed QCOMPARE leaves only this helper, not the test that called it; the test then goes on,
// already marked as failed.
void tst_GameWorm::run()
{
    press(Qt::Key_Space);
    QCOMPARE(m_game->m_state, int(GameWorm::RUNNING));
}

void tst_GameWorm::newWorm()
{
    QCOMPARE(m_game->size(), QSize(400, 400));
    QCOMPARE(m_game->m_playRect, QRect(0, 0, 400, 380));
    // Ten segments at 10 px each: the head at x = 290, the tail at 290 - 9 * 10 = 200, heading
    // right.
    QCOMPARE(m_game->m_body.size(), 10);
    QCOMPARE(m_game->m_body.first(), QPoint(290, 190));
    QCOMPARE(m_game->m_body.last(), QPoint(200, 190));
    QCOMPARE(m_game->m_dx, 10);
    QCOMPARE(m_game->m_dy, 0);
    QCOMPARE(m_game->m_state, int(GameWorm::START));
    QVERIFY(m_game->m_food.isEmpty());
    // The start screen does not move.
    tick(5);
    QCOMPARE(m_game->m_body.first(), QPoint(290, 190));
}

void tst_GameWorm::startsOnSpaceOnly()
{
    press(Qt::Key_A);
    press(Qt::Key_Right);
    QCOMPARE(m_game->m_state, int(GameWorm::START));
    run();
    tick();
    QCOMPARE(m_game->m_body.first(), QPoint(300, 190));
    // Nothing was eaten, so the tail moves up by one cell as well and the length stays the same.
    QCOMPARE(m_game->m_body.last(), QPoint(210, 190));
}

void tst_GameWorm::firstStepPlacesFood()
{
    run();
    tick();
    // The list is empty until the first step, which fills it with three items.
    QCOMPARE(m_game->m_food.size(), 3);
    for (const GameWorm::Food &item : std::as_const(m_game->m_food)) {
        const QPoint at = item.positions.first();
        QCOMPARE(at.x() % 10, 0);
        QCOMPARE(at.y() % 10, 0);
        QVERIFY(m_game->m_playRect.contains(at));
        QVERIFY(!m_game->m_body.contains(at));
        QCOMPARE(item.points, 1);
        QVERIFY(item.kind == 0 || item.kind == 1);
    }
}

void tst_GameWorm::eatingGrowsAndScores()
{
    run();
    GameWorm::Food item;
    item.positions = {QPoint(300, 190)};
    GameWorm::Food other;
    other.positions = {QPoint(0, 0)};
    // The second item, far from the worm, keeps the list from running empty. Otherwise the step
    // would place new food, as in eatingTheLastFoodPlacesMore(), and the size below would not show
    // that just the eaten item went.
    m_game->m_food = {item, other};
    tick();
    QCOMPARE(m_game->m_body.size(), 11);
    QCOMPARE(m_game->m_body.last(), QPoint(200, 190));   // the old tail stays
    QCOMPARE(m_game->m_score, 11);
    QCOMPARE(m_game->m_food.size(), 1);
}

void tst_GameWorm::eatingTheLastFoodPlacesMore()
{
    run();
    GameWorm::Food item;
    item.positions = {QPoint(300, 190)};
    m_game->m_food = {item};
    tick();
    QCOMPARE(m_game->m_body.size(), 11);
    QCOMPARE(m_game->m_food.size(), 3);
}

void tst_GameWorm::turns_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("head");

    // The worm starts out heading right from (290, 190). An ignored key therefore leaves the head
    // at (300, 190) after one step, while an accepted one moves it 10 px up or down; y grows
    // downwards.
    QTest::newRow("left while moving right is ignored") << int(Qt::Key_Left) << QPoint(300, 190);
    QTest::newRow("right again is ignored") << int(Qt::Key_Right) << QPoint(300, 190);
    QTest::newRow("up") << int(Qt::Key_Up) << QPoint(290, 180);
    QTest::newRow("down") << int(Qt::Key_Down) << QPoint(290, 200);
}

void tst_GameWorm::turns()
{
    QFETCH(int, key);
    QFETCH(QPoint, head);

    run();
    press(key);
    QCOMPARE(m_game->m_state, int(GameWorm::RUNNING));
    tick();
    QCOMPARE(m_game->m_body.first(), head);
}

void tst_GameWorm::twoTurnsInOneTickReverseIntoTheBody()
{
    run();
    press(Qt::Key_Up);
    // Left is accepted because Up has already changed the direction, although no step was taken in
    // between. The head then moves from (290, 190) to (280, 190), where the second segment lies.
    press(Qt::Key_Left);
    tick();
    QCOMPARE(m_game->m_state, int(GameWorm::GAME_OVER));
}

void tst_GameWorm::wrapsAtTheEdges_data()
{
    QTest::addColumn<QPoint>("head");
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("wrapped");

    // The field is 400 x 380, so the last column is at 390 and the last row at 370. A step from
    // 390 would reach 400 and lands on 0; a step from 0 to the left lands on 390.
    QTest::newRow("right edge") << QPoint(390, 190) << int(Qt::Key_Right) << QPoint(0, 190);
    QTest::newRow("bottom edge") << QPoint(200, 370) << int(Qt::Key_Down) << QPoint(200, 0);
    QTest::newRow("left edge") << QPoint(0, 190) << int(Qt::Key_Left) << QPoint(390, 190);
    QTest::newRow("top edge") << QPoint(200, 0) << int(Qt::Key_Up) << QPoint(200, 370);
}

void tst_GameWorm::wrapsAtTheEdges()
{
    QFETCH(QPoint, head);
    QFETCH(int, key);
    QFETCH(QPoint, wrapped);

    run();
    // A one-segment worm at the edge, heading out.
    m_game->m_body = {head};
    // A worm that stands still accepts a vertical turn at once. Only the horizontal rows need a
    // vertical direction first, which the key then replaces before the first step.
    m_game->m_dx = 0;
    m_game->m_dy = 0;
    if (key == Qt::Key_Right || key == Qt::Key_Left)
        m_game->m_dy = 10;   // lets the horizontal turn happen
    press(key);
    tick();
    QCOMPARE(m_game->m_body.first(), wrapped);
    QCOMPARE(m_game->m_state, int(GameWorm::RUNNING));
}

void tst_GameWorm::pauseAndGameOverKeys()
{
    run();
    press(Qt::Key_P);
    QCOMPARE(m_game->m_state, int(GameWorm::PAUSED));
    tick(3);
    QCOMPARE(m_game->m_body.first(), QPoint(290, 190));
    // Any key does for the resume here, and the paused time is not made up for: the head is still
    // where it was.
    press(Qt::Key_X);
    QCOMPARE(m_game->m_state, int(GameWorm::RUNNING));
    press(Qt::Key_Up);
    press(Qt::Key_Left);
    tick();
    QCOMPARE(m_game->m_state, int(GameWorm::GAME_OVER));
    // A key after the end leads back to the start screen with a new worm and no score, not
    // straight into a running game.
    press(Qt::Key_Z);
    QCOMPARE(m_game->m_state, int(GameWorm::START));
    QCOMPARE(m_game->m_body.first(), QPoint(290, 190));
    QCOMPARE(m_game->m_score, 0);
}

void tst_GameWorm::scoreDecays_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("period");

    // The period is the larger of 5 and 40 - length, plus 1: 31 for 10 segments and 6 for 35. For
    // 38 segments 40 - 38 = 2 is below 5, so it is 6 again.
    QTest::newRow("10 segments") << 10 << 31;
    QTest::newRow("35 segments") << 35 << 6;
    QTest::newRow("38 segments") << 38 << 6;
}

void tst_GameWorm::scoreDecays()
{
    QFETCH(int, length);
    QFETCH(int, period);

    run();
    // A straight worm along a row: it never meets itself.
    QVector<QPoint> body;
    // The head is at the right edge and wraps on the first step. With 38 segments the tail is at x
    // = 20, which leaves two of the row's 40 columns free.
    for (int n = 0; n < length; ++n)
        body.append(QPoint(390 - 10 * n, 100));
    m_game->m_body = body;
    m_game->m_score = 1000;
    // Food far off the worm's row, so nothing is eaten.
    GameWorm::Food item;
    item.positions = {QPoint(0, 300)};
    m_game->m_food = {item};
    // The counter runs out first.
    tick(qMax(0, 40 - length));
    QCOMPARE(m_game->m_score, 1000);
    tick();
    QCOMPARE(m_game->m_score, 999);
    tick(period - 1);
    QCOMPARE(m_game->m_score, 999);
    tick();
    QCOMPARE(m_game->m_score, 998);
    // A new game does not start the period over.
    m_game->reset();
    m_game->m_body = body;
    m_game->m_score = 10;
    run();
    // The row with 38 segments is the telling one: if the new game began with a first period
    // again, the score would drop on the third tick instead of the sixth.
    tick(period - 1);
    QCOMPARE(m_game->m_score, 10);
    tick();
    QCOMPARE(m_game->m_score, 9);
}

void tst_GameWorm::foodOnlyOnFreeCells()
{
    // A worm over every cell but three: the food fills exactly those.
    QVector<QPoint> body;
    // 38 rows of 40 columns make 1520 cells; taking out three leaves a body of 1517.
    for (int y = 0; y < 380; y += 10) {
        for (int x = 0; x < 400; x += 10)
            body.append(QPoint(x, y));
    }
    const QList<QPoint> free = {QPoint(10, 0), QPoint(200, 200), QPoint(390, 370)};
    for (const QPoint &cell : free)
        body.removeOne(cell);
    m_game->m_body = body;
    m_game->placeFood();
    QCOMPARE(m_game->m_food.size(), 3);
    for (const GameWorm::Food &item : std::as_const(m_game->m_food))
        QVERIFY(free.contains(item.positions.first()));
}

void tst_GameWorm::fullFieldPlacesNoFood()
{
    // The body covers all 1520 cells, so no random draw could ever hit a free one.
    QVector<QPoint> body;
    for (int y = 0; y < 380; y += 10) {
        for (int x = 0; x < 400; x += 10)
            body.append(QPoint(x, y));
    }
    m_game->m_body = body;
    m_game->placeFood();   // returns rather than drawing for ever
    QVERIFY(m_game->m_food.isEmpty());
}

void tst_GameWorm::leftoverFoodStays()
{
    run();
    tick();
    const int placed = int(m_game->m_food.size());
    QCOMPARE(placed, 3);
    // After one step the head is at (300, 190). Up and Left within the same tick send it back to
    // (290, 190), onto its own body, which ends the game without eating anything.
    press(Qt::Key_Up);
    press(Qt::Key_Left);
    tick();
    QCOMPARE(m_game->m_state, int(GameWorm::GAME_OVER));
    press(Qt::Key_Space);
    QCOMPARE(m_game->m_state, int(GameWorm::START));
    QCOMPARE(m_game->m_food.size(), placed);
}

void tst_GameWorm::paints()
{
    run();
    tick();
    // After one step the body starts at (300, 190), so the pixel (295, 195) is the middle of the
    // cell at (290, 190), the segment behind the first. The row y = 395 lies below the play field,
    // which ends at 380.
    const QImage image = m_game->grab().toImage();
    // The head's cell holds the worm's green; the status bar its dark grey.
    QCOMPARE(image.pixelColor(295, 195), QColor(Qt::green));
    QCOMPARE(image.pixelColor(395, 395), QColor(30, 30, 30));
}

QM_TEST_WIDGETS_MAIN(tst_GameWorm)
#include "tst_GameWorm.moc"
