// SPDX-License-Identifier: MIT
#include "gui/easteregg/GameWorm.h"

#include "core/HbSignal.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSet>

namespace gui::easteregg {

// Plays a worm game on a grid of 40 by 40 cells whose two lowest rows hold the status bar. The
// timer runs from construction on and repaints in every state, but step() moves the worm only
// while RUNNING. Keys switch the state and set the direction in m_dx and m_dy that the next step
// applies. Positions are the top left pixels of cells, so head, body and food can be compared for
// plain equality.
bool GameWorm::s_decayStarted = false;
int GameWorm::s_decayCounter = 0;

GameWorm::GameWorm(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    m_timer = new HbSignal(this);
    m_timer->setSingleShot(false);
    m_timer->setInterval(m_tick);
    m_timer->connectTimeout(this, SLOT(onTimerTimeout()));
    m_timer->start();
    setFixedSize(m_gridCells * m_cell, m_gridCells * m_cell);
    m_playRect = QRect(0, 0, m_gridCells * m_cell, (m_gridCells - 2) * m_cell);
    reset();
}

GameWorm::~GameWorm() = default;

void GameWorm::reset()
{
    m_body.clear();
    // The highest offset goes in first, so the head starts at x 290 and the tail at 200, matching
    // the initial direction to the right.
    for (int n = m_initialLength - 1; n >= 0; --n)
        m_body.append(QPoint(m_playRect.width() / 2 + n * m_cell, m_playRect.height() / 2));
    m_dx = m_cell;
    m_dy = 0;
    m_score = 0;
    m_state = START;
}

void GameWorm::onTimerTimeout()
{
    // update() only schedules a repaint, so the painting that follows already shows the result of
    // the step below.
    update();
    if (m_state == RUNNING)
        step();
}

void GameWorm::step()
{
    // Kept before the shift overwrites it, as a meal puts this segment back.
    const QPoint tail = m_body.last();
    // Runs from the tail forward, so each segment takes its predecessor's old place; the other way
    // round the head's position would spread through the whole body.
    for (int i = m_body.size() - 1; i > 0; --i)
        m_body[i] = m_body[i - 1];
    QPoint &head = m_body[0];
    head += QPoint(m_dx, m_dy);

    // The field is 400 pixels wide: a head moved to 400 reappears at 0, and one at -10 at 390.
    if (head.x() < 0)
        head.setX(m_playRect.width() - m_cell);
    else if (head.x() > m_playRect.width() - m_cell)
        head.setX(0);
    if (head.y() < 0)
        head.setY(m_playRect.height() - m_cell);
    else if (head.y() > m_playRect.height() - m_cell)
        head.setY(0);

    // The search starts at 1 to skip the head itself. Since the body has already moved on, the
    // head may enter the cell the tail has just left.
    if (m_body.size() >= 2 && m_body.indexOf(m_body.first(), 1) > 0) {
        m_state = GAME_OVER;
        return;
    }

    for (int i = 0; i < m_food.size(); ++i) {
        if (m_food.at(i).positions.value(0) != m_body.first())
            continue;
        // Growing comes before scoring, so the new length counts: the first meal of a worm of 10
        // brings 11 points.
        m_body.append(tail);
        m_score += int(m_body.size()) * m_food.at(i).points;
        m_food.remove(i);
        // At most one item is eaten per step, and the loop does not go on over a list that has
        // just changed.
        break;
    }

    // The next round comes only when all the items of the last one are eaten.
    if (m_food.isEmpty())
        placeFood();
    decayScore();
}

void GameWorm::placeFood()
{
    const int columns = m_playRect.width() / m_cell;
    const int rows = m_playRect.height() / m_cell;
    // Food goes only on free cells; a worm that fills the field gets none, rather than
    // drawing for ever.
    QSet<QPoint> occupied;
    for (const QPoint &segment : std::as_const(m_body))
        occupied.insert(segment);
    if (occupied.size() >= columns * rows)
        return;
    for (int n = 0; n < m_foodPerRound; ++n) {
        QPoint position;
        do {
            // Draws a column from 0 to 39 and scales it to pixels, keeping the food aligned with
            // the worm's cells.
            const int x = int(m_random.bounded(columns)) * m_cell;
            const int y = int(m_random.bounded(rows)) * m_cell;
            position = QPoint(x, y);
        } while (occupied.contains(position));
        Food item;
        item.positions.append(position);
        item.points = 1;
        item.kind = int(m_random.bounded(2));
        m_food.append(item);
    }
}

void GameWorm::decayScore()
{
    const int length = int(m_body.size());
    if (!s_decayStarted) {
        s_decayStarted = true;
        // The longer the worm, the shorter the wait: 30 steps at length 10, or 1.5 seconds at 50
        // ms a step.
        s_decayCounter = m_decayBase - length;
    }
    if (s_decayCounter > 0) {
        // With a score of 0 the counter rests at 0, so the score never turns negative.
        --s_decayCounter;
    } else if (m_score > 0) {
        --m_score;
        // The floor of 5 steps applies from length 35 on and keeps the wait positive for worms
        // longer than m_decayBase.
        s_decayCounter = qMax(5, m_decayBase - length);
    }
}

void GameWorm::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    switch (m_state) {
    case START:
        if (event->key() == Qt::Key_Space)
            m_state = RUNNING;
        return;
    case PAUSED:
        // The key that resumes is used up here and does not turn the worm.
        m_state = RUNNING;
        return;
    case GAME_OVER:
        // Leads back to START, where only Space begins the new game.
        reset();
        return;
    default:
        break;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        // Left and Right count only during vertical movement, Up and Down only during horizontal;
        // a direct reversal would drive the head into the segment behind it.
        if (m_dx == 0) {
            m_dx = -m_cell;
            m_dy = 0;
        }
        break;
    case Qt::Key_Up:
        if (m_dy == 0) {
            m_dx = 0;
            m_dy = -m_cell;
        }
        break;
    case Qt::Key_Right:
        if (m_dx == 0) {
            m_dx = m_cell;
            m_dy = 0;
        }
        break;
    case Qt::Key_Down:
        if (m_dy == 0) {
            m_dx = 0;
            m_dy = m_cell;
        }
        break;
    default:
        // Every key but the arrows pauses, Space included.
        m_state = PAUSED;
        break;
    }
}

void GameWorm::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawRect(rect());
    if (m_state == START) {
        paintMessage(painter, tr("Press Space to start."));
        // Worm, food and status bar stay hidden until the game has begun.
        return;
    }
    paintFood(painter);
    paintWorm(painter);
    paintStatusBar(painter);
    if (m_state == PAUSED)
        paintMessage(painter, tr("Paused. Press any key to continue."));
    else if (m_state == GAME_OVER)
        paintMessage(painter, tr("Game Over. Press any key."));
}

void GameWorm::paintWorm(QPainter &painter) const
{
    painter.setPen(QPen(Qt::white, 0));
    painter.setBrush(Qt::green);
    for (const QPoint &segment : m_body)
        painter.drawEllipse(QRect(segment.x(), segment.y(), m_cell, m_cell));
}

void GameWorm::paintFood(QPainter &painter) const
{
    const auto use = [&painter](const QColor &colour) {
        painter.setPen(QPen(colour, 0));
        painter.setBrush(colour);
    };
    for (const Food &item : m_food) {
        const QPoint at = item.positions.value(0);
        const int x = at.x();
        const int y = at.y();
        if (item.kind == 1) {
            use(m_brown);
            painter.drawLine(x + 3, y + 7, x + 6, y);
            painter.drawLine(x + 5, y + 8, x + 6, y);
            use(Qt::darkGreen);
            painter.drawLine(x + 6, y, x + 10, y + 1);
            painter.drawLine(x + 6, y, x + 9, y + 2);
            use(m_red);
            painter.drawEllipse(QRect(x + 2, y + 5, m_cell / 3, m_cell / 3));
            painter.drawEllipse(QRect(x + 5, y + 6, m_cell / 3, m_cell / 3));
        } else {
            use(m_orange);
            // Angles are in sixteenths of a degree: the slice runs from 65 to 115 degrees,
            // symmetric about straight up, with its tip at the bottom. The leaf below spans 70 to
            // 110.
            painter.drawPie(QRect(x - m_cell / 2, y + 2, 2 * m_cell, 2 * m_cell - 4), 65 * 16, 50 * 16);
            use(Qt::darkGreen);
            painter.drawPie(QRect(x, y, m_cell, m_cell - 4), 70 * 16, 40 * 16);
        }
    }
}

void GameWorm::paintStatusBar(QPainter &painter) const
{
    QFont statusFont = font();
    statusFont.setPointSize(10);
    painter.setFont(statusFont);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(QColor(30, 30, 30));
    const QRect bar(0, m_playRect.height(), width(), 2 * m_cell);
    painter.drawRect(bar);
    painter.drawText(bar, Qt::AlignLeft | Qt::AlignVCenter,
                     tr(" Size: %1    Score: %2").arg(m_body.size()).arg(m_score));
}

void GameWorm::paintMessage(QPainter &painter, const QString &text) const
{
    QFont messageFont = font();
    messageFont.setPointSize(m_fontPointSize);
    messageFont.setWeight(QFont::Bold);
    painter.setFont(messageFont);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::white);
    // Centred in the playing field rather than the widget, which keeps the text clear of the
    // status bar.
    painter.drawText(m_playRect, Qt::AlignCenter, text);
}

} // namespace gui::easteregg
