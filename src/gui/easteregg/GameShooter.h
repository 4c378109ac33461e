// SPDX-License-Identifier: MIT
#pragma once

#include "core/HbClock.h"
#include "core/HbRandom.h"

#include <QList>
#include <QWidget>

#include <memory>

class HbSignal;
class tst_GameShooter;
QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

namespace gui::easteregg {

// The shooter game: the player's ship against a growing number of enemy ships that chase
// it and fire back, level by level. Stores nothing.
class GameShooter : public QWidget
{
    Q_OBJECT
public:
    explicit GameShooter(QWidget *parent = nullptr);
    ~GameShooter() override;

    enum Kind { PLAYER = 1, ENEMY = 2, BULLET = 3, DEBRIS = 4 };
    enum State { START = 1, PLAYING = 2, PAUSED = 3, LEVEL_COMPLETE = 4, GAME_OVER = 5 };

    struct Object
    {
        qint32 kind = 0;
        qint16 owner = 0;       // of a bullet: 2 the player's, 1 an enemy's
        quint16 size = 0;       // radius
        qint32 x = 0;
        qint32 y = 0;
        qint32 dx = 0;
        qint32 dy = 0;
        quint16 life = 0;       // shields, or ticks left of debris
        quint16 power = 0;      // of a ship
    };
    using ObjectPtr = std::shared_ptr<Object>;

public slots:
    void onTimer();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::tst_GameShooter;

    // A non-negative draw below the range, as the game's tables expect.
    int draw(int range);
    void newGame();
    void spawnEnemies();
    void startPlaying();
    void fire(Object &ship);
    void move(Object &object);
    void steer(Object &enemy);
    void remove(int index);
    void burst(const Object &object);
    void collide();
    QString message() const;   // the centred text of the state, empty while playing
    void paintObjects(QPainter &painter) const;
    void paintShip(QPainter &painter, const Object &ship) const;
    void paintStatus(QPainter &painter) const;

    const int m_tick = 33;
    const quint16 m_maxSpeed = 4;
    const quint16 m_bulletSpeed = 6;
    const quint16 m_maxPower = 100;
    const quint16 m_fireCost = 20;
    const quint16 m_powerRegen = 1;
    const quint16 m_skill[6] = {14, 10, 20, 40, 80, 90};
    const quint16 m_gradedLevels = 4;
    quint16 m_level = 1;
    int m_state = START;
    int m_score = 0;
    ObjectPtr m_player;            // kept after the ship is destroyed
    QList<ObjectPtr> m_objects;    // every live object, the player included
    QList<ObjectPtr> m_pending;    // made during a tick, added after the collisions
    HbSignal *m_timer = nullptr;
    // The game's own draws, seeded with the time: the process-wide source stays as it was.
    HbRandom::Source m_random {quint64(HbClock::currentMSecsSinceEpoch())};
};

} // namespace gui::easteregg
