// SPDX-License-Identifier: MIT
#pragma once

#include "core/HbClock.h"
#include "core/HbRandom.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QVector>
#include <QWidget>

class HbSignal;

class tst_GameWorm;

namespace gui::easteregg {

// The worm game: a worm on a grid of cells that wraps around the field's edges, grows by
// eating food and dies when its head runs into its body. Stores nothing.
class GameWorm : public QWidget
{
    Q_OBJECT
public:
    explicit GameWorm(QWidget *parent = nullptr);
    ~GameWorm() override;

    struct Food
    {
        QList<QPoint> positions;   // the item sits at the first
        int points = 1;
        int kind = 0;              // 0 orange, 1 fruit with stalks
    };

    enum State { START = 0, RUNNING = 1, PAUSED = 2, GAME_OVER = 3 };

public slots:
    void onTimerTimeout();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::tst_GameWorm;

    void reset();
    void step();
    void placeFood();
    void decayScore();
    void paintWorm(QPainter &painter) const;
    void paintFood(QPainter &painter) const;
    void paintStatusBar(QPainter &painter) const;
    void paintMessage(QPainter &painter, const QString &text) const;

    const int m_cell = 10;
    const int m_initialLength = 10;
    const int m_gridCells = 40;
    const int m_fontPointSize = 10;
    const int m_tick = 50;
    const int m_foodPerRound = 3;
    const int m_decayBase = 40;
    const QColor m_orange = QColor(237, 94, 33);
    const QColor m_red = QColor(204, 37, 44);
    const QColor m_brown = QColor(150, 75, 0);
    QVector<QPoint> m_body;        // element 0 is the head
    QVector<Food> m_food;
    int m_dx = 0;
    int m_dy = 0;
    int m_score = 0;
    int m_state = START;
    QRect m_playRect;
    HbSignal *m_timer = nullptr;
    // The game's own draws, seeded with the time: the process-wide source stays as it was.
    HbRandom::Source m_random {quint64(HbClock::currentMSecsSinceEpoch())};

    // The score decay period runs on across games: set once, at the first step ever.
    static bool s_decayStarted;
    static int s_decayCounter;
};

} // namespace gui::easteregg
