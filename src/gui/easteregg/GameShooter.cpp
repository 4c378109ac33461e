// SPDX-License-Identifier: MIT
#include "gui/easteregg/GameShooter.h"

#include "core/HbSignal.h"

#include <QKeyEvent>
#include <QPainter>

namespace gui::easteregg {

namespace {
// Runs a small arcade game on a fixed 800 by 600 field. Key presses switch the state and change
// the player's velocity, while timer ticks move the objects, drop the dead ones, resolve
// collisions and repaint. Ships, bullets and debris are all Objects in one list, told apart by
// their kind. A level is won when the player is the only object left, and the game is over when
// the player has no life and fewer than ten objects remain.
constexpr int kStartX = 400;
constexpr int kStartY = 300;

// Each square reaches its half size from the centre, and merely touching does not count: with
// halves of 10, centres at x 100 and 120 cover 90 to 109 and 110 to 129 and miss, while 100 and
// 119 overlap.
bool squaresIntersect(int ax, int ay, int aHalf, int bx, int by, int bHalf)
{
    return QRect(ax - aHalf, ay - aHalf, 2 * aHalf, 2 * aHalf)
        .intersects(QRect(bx - bHalf, by - bHalf, 2 * bHalf, 2 * bHalf));
}
} // namespace

GameShooter::GameShooter(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(800, 600);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral("background-color:black;"));
    m_timer = new HbSignal(this);
    m_timer->setSingleShot(false);
    m_timer->connectTimeout(this, SLOT(onTimer()));
    newGame();
}

GameShooter::~GameShooter() = default;

int GameShooter::draw(int range)
{
    return int(m_random.bounded(quint64(range)));
}

void GameShooter::newGame()
{
    m_objects.clear();
    m_pending.clear();
    m_player = std::make_shared<Object>(Object{PLAYER, 0, 10, kStartX, kStartY, 0, 0, 3, 100});
    m_objects.append(m_player);
    m_level = 1;
    m_score = 0;
    spawnEnemies();
    // The timer is not started here; the next key press does that through startPlaying().
    m_state = START;
    update();
}

void GameShooter::spawnEnemies()
{
    // Covers 100 pixels each way around the player's start, so no enemy appears on top of the
    // ship.
    const QRect startArea(300, 200, 200, 200);
    for (int n = 0; n < m_level; ++n) {
        int x = 0;
        int y = 0;
        do {
            // Gives x from 10 to 790 and, below, y from 10 to 590: just the centres that move()
            // accepts for a ship of size 10.
            x = draw(781) + 10;
            y = draw(581) + 10;
        } while (startArea.contains(x, y));
        m_objects.append(std::make_shared<Object>(Object{ENEMY, 1, 10, x, y, 0, 0, 3, 100}));
    }
}

void GameShooter::startPlaying()
{
    m_state = PLAYING;
    m_timer->setInterval(m_tick);
    m_timer->start();
}

void GameShooter::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    const int key = event->key();
    // Outside PLAYING a key only changes the state, so the key that resumes the game does not
    // steer or fire as well.
    switch (m_state) {
    case START:
    case PAUSED:
        startPlaying();
        return;
    case LEVEL_COMPLETE:
        // Other keys are ignored here, so steering or firing on after the last hit does not skip
        // the message.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            startPlaying();
        return;
    case GAME_OVER:
        // This leads back to START, so it takes one more key to play.
        newGame();
        return;
    default:
        break;
    }
    Object &player = *m_player;
    switch (key) {
    case Qt::Key_P:
        m_timer->stop();
        m_state = PAUSED;
        update();
        break;
    case Qt::Key_Space:
        fire(player);
        break;
    case Qt::Key_2:
    case Qt::Key_Down:
        // A press changes the velocity by one pixel a tick, and the ship keeps drifting until
        // opposite presses cancel it. move() applies the speed limit.
        ++player.dy;
        break;
    case Qt::Key_4:
    case Qt::Key_Left:
        --player.dx;
        break;
    case Qt::Key_6:
    case Qt::Key_Right:
        ++player.dx;
        break;
    case Qt::Key_8:
    case Qt::Key_Up:
        --player.dy;
        break;
    default:
        break;
    }
}

void GameShooter::fire(Object &ship)
{
    // A full charge of 100 pays for five volleys at 20 each, not counting what regenerates
    // meanwhile.
    if (ship.power < m_fireCost)
        return;
    const qint16 owner = ship.kind == PLAYER ? 2 : 1;
    // For a ship of size 10 this is 26 pixels from the centre, so a bullet of size 3 starts clear
    // of the ship that fires it.
    const int h = m_bulletSpeed + 2 * ship.size;
    const int v = m_bulletSpeed;
    const int offsets[4][4] = {{0, -h, 0, -v}, {0, h, 0, v}, {-h, 0, -v, 0}, {h, 0, v, 0}};
    // steer() calls this while iterating over m_objects; appending there would invalidate the
    // iteration, so the bullets wait in m_pending.
    for (const auto &o : offsets)
        m_pending.append(std::make_shared<Object>(Object{BULLET, owner, 3, ship.x + o[0], ship.y + o[1], o[2], o[3], 1, 0}));
    ship.power -= m_fireCost;
}

void GameShooter::onTimer()
{
    if (m_state == PLAYING) {
        for (int i = 0; i < m_objects.size();) {
            // Life reaches 0 in move() or collide(), and the object stays in the list until a
            // later tick finds it here.
            if (m_objects.at(i)->life > 0) {
                move(*m_objects.at(i));
                ++i;
            } else {
                // The last object takes this place and waits for the next tick.
                remove(i);
                // If the dead object is itself the last, it is assigned to itself and then dropped
                // by the next line.
                m_objects[i] = m_objects.last();
                m_objects.removeLast();
                ++i;
            }
        }
        collide();
        // Joining after the collision pass means that new bullets move once before they can hit
        // anything.
        m_objects += m_pending;
        m_pending.clear();

        // Bullets and debris must be gone too, not just the enemies.
        if (m_player->life > 0 && m_objects.size() == 1 && m_objects.first() == m_player) {
            // Raised before spawnEnemies(), which creates one enemy per level number.
            ++m_level;
            m_player->x = kStartX;
            m_player->y = kStartY;
            m_player->dx = 0;
            m_player->dy = 0;
            spawnEnemies();
            m_timer->start();
            m_state = LEVEL_COMPLETE;
            update();
        }
        if (m_player->life == 0 && m_objects.size() < 10 && m_state == PLAYING) {
            m_timer->stop();
            m_state = GAME_OVER;
            update();
        }
    }
    update();
}

void GameShooter::move(Object &object)
{
    if (object.kind == ENEMY)
        steer(object);
    if (object.kind == PLAYER || object.kind == ENEMY) {
        // Only ships are limited, to 4 pixels a tick on each axis; bullets keep their 6.
        object.dx = qBound(-int(m_maxSpeed), object.dx, int(m_maxSpeed));
        object.dy = qBound(-int(m_maxSpeed), object.dy, int(m_maxSpeed));
        // One point a tick earns back the cost of a volley in 20 ticks, about two thirds of a
        // second.
        if (object.power < m_maxPower)
            object.power += m_powerRegen;
    }
    if (object.kind == DEBRIS && object.life > 0)
        --object.life;
    object.x += object.dx;
    object.y += object.dy;
    // The edge takes all life at once: a ship with three shields left is destroyed there too.
    if (object.x < object.size || object.x > width() - object.size || object.y < object.size
        || object.y > height() - object.size)
        object.life = 0;
}

void GameShooter::steer(Object &enemy)
{
    const int skill = m_level <= m_gradedLevels ? m_skill[m_level] : m_skill[5];
    // A chasing step needs a draw from 0 to 100 above d. Level 1 has skill 10, so d is 90 and 10
    // of 101 draws succeed; from level 5 on skill is 90, d is 10 and 90 of 101 do.
    const int d = 100 - skill;
    // With more than 50 power 15 of 101 draws fire, otherwise 5 of 101, which saves a weak ship's
    // charge.
    const int fireThreshold = enemy.power > 50 ? 85 : 95;
    // The first object in list order that is near enough decides the reaction and ends the turn;
    // chasing happens only when none is.
    for (const ObjectPtr &other : std::as_const(m_objects)) {
        if (other.get() == &enemy)
            continue;
        if (other->kind == PLAYER) {
            // Sizes of 10 make this less than 110 pixels apart on both axes. Within that range the
            // enemy keeps its course and may fire.
            if (!squaresIntersect(enemy.x, enemy.y, enemy.size, other->x, other->y, 10 * other->size))
                continue;
            if (draw(101) > fireThreshold)
                fire(enemy);
            return;
        }
        if (other->kind == ENEMY) {
            // Less than 50 pixels apart on both axes, enemies steer away from each other, along y
            // only when their x is equal.
            if (!squaresIntersect(enemy.x, enemy.y, enemy.size, other->x, other->y, 4 * other->size))
                continue;
            if (other->x < enemy.x)
                ++enemy.dx;
            else if (other->x > enemy.x)
                --enemy.dx;
            else if (other->y < enemy.y)
                ++enemy.dy;
            else if (other->y > enemy.y)
                --enemy.dy;
            return;
        }
    }
    // Read from m_player, not the list: once the ship is gone, enemies head for the place where it
    // was lost.
    const Object &player = *m_player;
    // At most one axis changes per tick; y gets its turn when x is level or its draw fails.
    if (player.x > enemy.x && draw(101) > d) {
        ++enemy.dx;
        return;
    }
    if (player.x < enemy.x && draw(101) > d) {
        --enemy.dx;
        return;
    }
    if (player.y > enemy.y && draw(101) > d)
        ++enemy.dy;
    else if (player.y < enemy.y && draw(101) > d)
        --enemy.dy;
}

// Handles only the effects of a death; taking the entry out of m_objects is left to onTimer().
void GameShooter::remove(int index)
{
    const Object &object = *m_objects.at(index);
    // Debris must not burst, or it would produce new debris without end.
    if (object.kind == DEBRIS)
        return;
    burst(object);
    // Paid however the enemy died, the field's edge included.
    if (object.kind == ENEMY)
        m_score += 50;
}

void GameShooter::burst(const Object &object)
{
    const bool ship = object.kind == PLAYER || object.kind == ENEMY;
    const int count = ship ? 20 : 3;
    const int spread = ship ? 5 : 3;
    const quint16 life = ship ? 30 : 20;
    for (int n = 0; n < count; ++n) {
        // For a ship draw(11) - 5 gives -5 to 5; for a bullet draw(7) - 3 gives -3 to 3.
        const int dx = draw(2 * spread + 1) - spread;
        const int dy = draw(2 * spread + 1) - spread;
        const quint16 size = quint16(draw(3) + 1);
        m_pending.append(std::make_shared<Object>(Object{DEBRIS, 0, size, object.x, object.y, dx, dy, life, 0}));
    }
}

void GameShooter::collide()
{
    for (const ObjectPtr &a : std::as_const(m_objects)) {
        for (const ObjectPtr &b : std::as_const(m_objects)) {
            // The loops meet each pair in both orders, so two overlapping ships lose two lives
            // each in a tick if they have them. The life test ends this at 0, where a further
            // decrement would wrap the unsigned value to 65535.
            if (a == b || a->life == 0 || b->life == 0 || a->kind == DEBRIS || b->kind == DEBRIS)
                continue;
            if (!squaresIntersect(a->x, a->y, a->size, b->x, b->y, b->size))
                continue;
            --a->life;
            --b->life;
            // Only the player's bullets score: three hits on a fresh enemy bring 15, and its
            // removal another 50.
            if ((a->kind == ENEMY && b->kind == BULLET && b->owner == 2)
                || (b->kind == ENEMY && a->kind == BULLET && a->owner == 2))
                m_score += 5;
        }
    }
}

QString GameShooter::message() const
{
    switch (m_state) {
    case START:
        return tr("Press any key to start new game");
    case PAUSED:
        return tr("Game Paused\n\nPress any key to continue");
    case LEVEL_COMPLETE:
        // m_level already counts the coming level in this state, hence the minus one.
        return tr("Level %1 complete\n\nPress Enter to start next level").arg(m_level - 1);
    case GAME_OVER:
        return tr("Game Over\n\nScore %1\n\nPress any key to continue").arg(m_score);
    default:
        return QString();
    }
}

void GameShooter::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::black);
    if (m_state == PLAYING || m_state == PAUSED)
        paintObjects(painter);
    const QString text = message();
    if (text.isEmpty())
        return;
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    QFont bold = painter.font();
    bold.setWeight(QFont::Bold);
    bold.setPixelSize(14);
    painter.setFont(bold);
    painter.drawText(rect(), Qt::AlignCenter, text);
}

void GameShooter::paintObjects(QPainter &painter) const
{
    for (const ObjectPtr &object : m_objects) {
        if (object->kind == PLAYER || object->kind == ENEMY) {
            paintShip(painter, *object);
            // The bars are drawn along with the player's ship, so they disappear once it has left
            // the list.
            if (object == m_player)
                paintStatus(painter);
        } else if (object->kind == BULLET) {
            const QColor colour = object->owner == 2 ? QColor(10, 10, 255) : QColor(255, 10, 10);
            painter.setPen(colour.lighter(150));
            painter.setBrush(colour);
            painter.drawEllipse(QPoint(object->x, object->y), object->size, object->size);
        } else {
            // Debris fades with its life: a ship's starts at 30 / 60, half opaque, a bullet's at
            // 20 / 60.
            painter.setOpacity(object->life / 60.0);
            painter.setPen(QColor(255, 255, 0));
            painter.setBrush(QColor(255, 255, 0));
            painter.drawEllipse(QPoint(object->x, object->y), object->size, object->size);
            // Without the reset, objects later in the list would be drawn translucent too.
            painter.setOpacity(1.0);
        }
    }
}

void GameShooter::paintShip(QPainter &painter, const Object &ship) const
{
    const QColor colour = ship.kind == PLAYER ? QColor(10, 10, 255) : QColor(255, 10, 10);
    const QPoint centre(ship.x, ship.y);
    const int r = ship.size;
    const QColor grey(200, 200, 200);
    painter.setPen(QPen(grey, 3));
    painter.setBrush(grey);
    painter.drawEllipse(centre, r, r);
    painter.drawLine(ship.x - r - 3, ship.y, ship.x + r + 3, ship.y);
    painter.drawLine(ship.x, ship.y - r - 3, ship.x, ship.y + r + 3);
    painter.setPen(colour.lighter(110));
    painter.setBrush(colour);
    painter.drawEllipse(centre, r - 3, r - 3);
    painter.setPen(colour.lighter(120));
    painter.setBrush(colour.lighter(120));
    painter.drawEllipse(QPoint(ship.x - 2, ship.y - 2), 1, 1);
}

void GameShooter::paintStatus(QPainter &painter) const
{
    const Object &player = *m_player;
    painter.setPen(Qt::white);
    painter.drawText(5, 15, tr("Shields"));
    painter.drawText(5, 25, tr("Power"));
    painter.drawText(5, 40, tr("Score"));
    painter.drawText(50, 40, QString::number(m_score));
    // Ten pixels per shield: 30 when full, and a red 10 for the last one.
    painter.fillRect(QRect(50, 10, int(player.life / 3.0 * 30), 5), player.life == 1 ? Qt::red : Qt::blue);
    // Red up to 40, green from 41 to 80, blue above; the bar is 30 pixels long at 100.
    const QColor power = player.power <= 40 ? Qt::red : player.power > 80 ? Qt::blue : Qt::green;
    painter.fillRect(QRect(50, 20, int(player.power / 100.0 * 30), 5), power);
}

} // namespace gui::easteregg
