// SPDX-License-Identifier: MIT
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "gui/easteregg/GameShooter.h"

#include <QApplication>
#include <QTest>

#include <memory>

using gui::easteregg::GameShooter;
using Object = GameShooter::Object;

// The tests set up the game's members directly, then let it act through press() and tick() and
// read the members back. Objects are written as kind, owner, size, position, speed and life; owner
// 2 marks the player's bullets, 1 the enemies and theirs.
class tst_GameShooter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newGame();
    void enemiesPerLevel_data();
    void enemiesPerLevel();
    void keysByState();
    void firing_data();
    void firing();
    void fiveShotsEmptyThePower();
    void playerHitsEnemy_data();
    void playerHitsEnemy();
    void enemyBulletsGiveNoPoints();
    void levelComplete();
    void borderDestroysThePlayer_data();
    void borderDestroysThePlayer();
    void skillFromLevelFive();

private:
    void press(int key) { QTest::keyClick(m_game.get(), Qt::Key(key)); }
    // One tick is 33 ms, so tick(10) moves the clock by 330 ms. The count is widened before the
    // multiplication.
    void tick(int count = 1) { m_clock->advance(qint64(count) * 33); }
    void play();
    // The player alone at the start, with the given objects added.
    void setField(const QList<Object> &others);
    int count(int kind) const;

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<GameShooter> m_game;
};

void tst_GameShooter::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_game = std::make_unique<GameShooter>();
    // A fixed seed makes enemy positions and steering repeatable. What the constructor has already
    // placed was drawn before it.
    m_game->m_random.seed(122);
}

void tst_GameShooter::cleanup()
{
    // The game goes first, while the clock it was built under still exists.
    m_game.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// The first key leaves START. A failed check here returns only from this helper; the calling test
// is marked as failed but runs on.
void tst_GameShooter::play()
{
    press(Qt::Key_X);
    QCOMPARE(m_game->m_state, int(GameShooter::PLAYING));
}

void tst_GameShooter::setField(const QList<Object> &others)
{
    // The list holds the same shared player as m_player, so changes through either are seen by
    // both. It sits at index 0, and the given objects are copied in from index 1 on.
    m_game->m_objects = {m_game->m_player};
    for (const Object &object : others)
        m_game->m_objects.append(std::make_shared<Object>(object));
}

int tst_GameShooter::count(int kind) const
{
    int found = 0;
    // as_const keeps the loop from detaching the shared list.
    for (const GameShooter::ObjectPtr &object : std::as_const(m_game->m_objects))
        found += object->kind == kind ? 1 : 0;
    return found;
}

void tst_GameShooter::newGame()
{
    QCOMPARE(m_game->size(), QSize(800, 600));
    QCOMPARE(m_game->m_state, int(GameShooter::START));
    QCOMPARE(m_game->m_level, 1);
    // The player and the one enemy of level 1.
    QCOMPARE(m_game->m_objects.size(), 2);
    const Object &player = *m_game->m_player;
    QCOMPARE(player.kind, int(GameShooter::PLAYER));
    QCOMPARE(QPoint(player.x, player.y), QPoint(400, 300));
    QCOMPARE(player.life, 3);
    QCOMPARE(player.power, 100);
    QCOMPARE(m_game->message(), QStringLiteral("Press any key to start new game"));
    tick(10);   // the timer waits for the first key
    QCOMPARE(m_game->m_state, int(GameShooter::START));
}

void tst_GameShooter::enemiesPerLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("1") << 1;
    QTest::newRow("3") << 3;
    QTest::newRow("12") << 12;
}

void tst_GameShooter::enemiesPerLevel()
{
    QFETCH(int, level);

    // Removes the enemy that the new game brought along, so the count afterwards equals the level.
    setField({});
    m_game->m_level = quint16(level);
    m_game->spawnEnemies();
    QCOMPARE(count(GameShooter::ENEMY), level);
    // Covers 300 to 499 across and 200 to 399 down, around the player's start at (400, 300). No
    // enemy may appear there, or the player could be hit at once.
    const QRect startArea(300, 200, 200, 200);
    for (const GameShooter::ObjectPtr &enemy : std::as_const(m_game->m_objects)) {
        if (enemy->kind != GameShooter::ENEMY)
            continue;
        QVERIFY(!startArea.contains(enemy->x, enemy->y));
        // The margin of 10 on the 800 x 600 field is the enemy's size, so an enemy does not start
        // in the border.
        QVERIFY(enemy->x >= 10 && enemy->x <= 790);
        QVERIFY(enemy->y >= 10 && enemy->y <= 590);
        QCOMPARE(enemy->life, 3);
    }
}

void tst_GameShooter::keysByState()
{
    play();
    press(Qt::Key_Right);
    press(Qt::Key_6);
    press(Qt::Key_Up);
    // Right and 6 both push to the right and their speeds add up, while Up counts as negative.
    QCOMPARE(m_game->m_player->dx, 2);
    QCOMPARE(m_game->m_player->dy, -1);
    press(Qt::Key_P);
    QCOMPARE(m_game->m_state, int(GameShooter::PAUSED));
    QCOMPARE(m_game->message(), QStringLiteral("Game Paused\n\nPress any key to continue"));
    // The player still has its speed of (2, -1), so an unchanged position after five ticks shows
    // that the pause stops the movement.
    const QPoint at(m_game->m_player->x, m_game->m_player->y);
    tick(5);
    QCOMPARE(QPoint(m_game->m_player->x, m_game->m_player->y), at);
    press(Qt::Key_Q);
    QCOMPARE(m_game->m_state, int(GameShooter::PLAYING));
    // Level complete waits for Return or Enter.
    m_game->m_state = GameShooter::LEVEL_COMPLETE;
    press(Qt::Key_Space);
    QCOMPARE(m_game->m_state, int(GameShooter::LEVEL_COMPLETE));
    press(Qt::Key_Enter);
    QCOMPARE(m_game->m_state, int(GameShooter::PLAYING));
    m_game->m_state = GameShooter::GAME_OVER;
    // A score other than zero is needed to see that leaving GAME_OVER really resets it.
    m_game->m_score = 70;
    QCOMPARE(m_game->message(), QStringLiteral("Game Over\n\nScore 70\n\nPress any key to continue"));
    press(Qt::Key_A);
    QCOMPARE(m_game->m_state, int(GameShooter::START));
    QCOMPARE(m_game->m_score, 0);
}

void tst_GameShooter::firing_data()
{
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("bullets");
    QTest::addColumn<int>("left");

    // A shot costs 20 power and gives four bullets: 19 is just too little, 20 is used up
    // completely, and 100 leaves 80.
    QTest::newRow("19 cannot fire") << 19 << 0 << 19;
    QTest::newRow("20 fires once") << 20 << 4 << 0;
    QTest::newRow("100") << 100 << 4 << 80;
}

void tst_GameShooter::firing()
{
    QFETCH(int, power);
    QFETCH(int, bullets);
    QFETCH(int, left);

    play();
    m_game->m_player->power = quint16(power);
    press(Qt::Key_Space);
    // No tick has passed since the key, so the new bullets are still in m_pending and not yet
    // among the objects.
    QCOMPARE(m_game->m_pending.size(), bullets);
    QCOMPARE(int(m_game->m_player->power), left);
    // Without a shot the list is empty and at(0) below would be out of range.
    if (bullets == 0)
        return;
    // h = 6 + 2 x 10 from the centre, moving outwards at 6.
    const Object &up = *m_game->m_pending.at(0);
    // The distance is 26, so the upper bullet starts at 300 - 26 = 274 and the right one at 400 +
    // 26 = 426.
    QCOMPARE(QPoint(up.x, up.y), QPoint(400, 274));
    QCOMPARE(QPoint(up.dx, up.dy), QPoint(0, -6));
    const Object &right = *m_game->m_pending.at(3);
    QCOMPARE(QPoint(right.x, right.y), QPoint(426, 300));
    QCOMPARE(QPoint(right.dx, right.dy), QPoint(6, 0));
    QCOMPARE(up.owner, 2);
    QCOMPARE(up.size, 3);
}

void tst_GameShooter::fiveShotsEmptyThePower()
{
    play();
    // Five shots use 5 x 20 = 100 power and leave 5 x 4 = 20 bullets. The sixth press finds no
    // power and must add nothing.
    for (int shot = 0; shot < 6; ++shot)
        press(Qt::Key_Space);
    QCOMPARE(m_game->m_player->power, 0);
    QCOMPARE(m_game->m_pending.size(), 20);
}

void tst_GameShooter::playerHitsEnemy_data()
{
    QTest::addColumn<int>("enemyLife");
    QTest::addColumn<int>("score");

    QTest::newRow("hit") << 3 << 5;
    QTest::newRow("hit and destroyed") << 1 << 55;
}

void tst_GameShooter::playerHitsEnemy()
{
    QFETCH(int, enemyLife);
    QFETCH(int, score);

    play();
    // An enemy far from the player with the player's bullet on it; two more enemies keep
    // the level going.
    const Object enemy{GameShooter::ENEMY, 1, 10, 100, 100, 0, 0, quint16(enemyLife), 0};
    const Object bullet{GameShooter::BULLET, 2, 3, 100, 100, 0, 0, 1, 0};
    const Object keeper{GameShooter::ENEMY, 1, 10, 700, 500, 0, 0, 3, 0};
    setField({enemy, bullet, keeper});
    tick();
    // The hit gives 5 points in the first tick for both rows. An enemy with life 1 is then down to
    // 0, and the second tick adds 50 for its destruction, 55 in all; with life 3 it survives and
    // the score stays at 5.
    QCOMPARE(m_game->m_score, 5);
    tick();
    QCOMPARE(m_game->m_score, score);
}

void tst_GameShooter::enemyBulletsGiveNoPoints()
{
    play();
    const Object enemy{GameShooter::ENEMY, 1, 10, 100, 100, 0, 0, 1, 0};
    // Same place and size as in the test above, but owner 1: the enemy still loses its life, only
    // the points are missing.
    const Object bullet{GameShooter::BULLET, 1, 3, 100, 100, 0, 0, 1, 0};
    const Object keeper{GameShooter::ENEMY, 1, 10, 700, 500, 0, 0, 3, 0};
    setField({enemy, bullet, keeper});
    tick();
    // Index 1 is the enemy, behind the player. After a single tick it is still in the list, so its
    // life can be read.
    QCOMPARE(m_game->m_objects.at(1)->life, 0);
    QCOMPARE(m_game->m_score, 0);
}

void tst_GameShooter::levelComplete()
{
    play();
    // A field without enemies counts as won at the next tick.
    setField({});
    tick();
    QCOMPARE(m_game->m_state, int(GameShooter::LEVEL_COMPLETE));
    // The level is raised and its two enemies are placed at once, before Enter. The message
    // therefore has to name the level before m_level.
    QCOMPARE(m_game->m_level, 2);
    QCOMPARE(count(GameShooter::ENEMY), 2);
    QCOMPARE(m_game->message(), QStringLiteral("Level 1 complete\n\nPress Enter to start next level"));
    QCOMPARE(QPoint(m_game->m_player->x, m_game->m_player->y), QPoint(400, 300));
    // The timer only repaints until Enter.
    tick(5);
    QCOMPARE(m_game->m_state, int(GameShooter::LEVEL_COMPLETE));
    press(Qt::Key_Return);
    QCOMPARE(m_game->m_state, int(GameShooter::PLAYING));
}

void tst_GameShooter::borderDestroysThePlayer_data()
{
    QTest::addColumn<int>("enemies");
    QTest::addColumn<int>("state");

    // With one enemy the list holds two objects and the player's death ends the game; with nine it
    // holds ten and the game goes on.
    QTest::newRow("few objects: game over") << 1 << int(GameShooter::GAME_OVER);
    QTest::newRow("ten objects: play on") << 9 << int(GameShooter::PLAYING);
}

void tst_GameShooter::borderDestroysThePlayer()
{
    QFETCH(int, enemies);
    QFETCH(int, state);

    play();
    QList<Object> others;
    // Three columns at 500, 530 and 560 and three rows at 100, 250 and 400; the ninth enemy stands
    // at (560, 400). All are far from the left border, so only the border can destroy the player.
    for (int n = 0; n < enemies; ++n)
        others.append(Object{GameShooter::ENEMY, 1, 10, 500 + 30 * (n % 3), 100 + 150 * (n / 3), 0, 0, 3, 0});
    setField(others);
    // At a speed of -4 the player runs into the left border within one tick.
    m_game->m_player->x = 12;
    m_game->m_player->dx = -4;
    tick();
    QCOMPARE(m_game->m_player->life, 0);
    QCOMPARE(m_game->m_state, state);
    if (state == GameShooter::GAME_OVER) {
        tick(5);   // the timer is stopped
        // The destroyed player and the enemy are still there, because no further tick clears them
        // away.
        QCOMPARE(m_game->m_objects.size(), enemies + 1);
    }
}

void tst_GameShooter::skillFromLevelFive()
{
    // With skill 90 an enemy chasing from the left steers towards the player in most ticks;
    // with skill 10 (level 1) seldom.
    const auto chases = [this](int level) {
        int towards = 0;
        for (int n = 0; n < 200; ++n) {
            // A fresh enemy without speed in each round, at the player's height but 300 to its
            // left, so a positive dx means it turned towards the player.
            Object enemy{GameShooter::ENEMY, 1, 10, 100, 300, 0, 0, 3, 100};
            m_game->m_level = quint16(level);
            setField({});
            m_game->steer(enemy);
            towards += enemy.dx > 0 ? 1 : 0;
        }
        return towards;
    };
    // 10 % of 200 rounds is 20 and 90 % is 180, so the limits of 40 and 150 leave room for chance.
    // Level 9 shows that the skill does not fall again after level 5.
    QVERIFY(chases(1) < 40);
    QVERIFY(chases(5) > 150);
    QVERIFY(chases(9) > 150);
}

QM_TEST_WIDGETS_MAIN(tst_GameShooter)
#include "tst_GameShooter.moc"
