// SPDX-License-Identifier: MIT
#include "gui/easteregg/GameKeySequence.h"

#include <QKeyEvent>
#include <QPointer>

namespace gui::easteregg {

namespace {
// Holds the fixed key order that the event filter looks for. Each key press goes through
// keyPressed(), which collects matching keys in m_keys and emits completed() when the full list
// equals this one.
const QList<int> &sequence()
{
    static const QList<int> keys = {Qt::Key_F7, Qt::Key_Q,   Qt::Key_3, Qt::Key_Home, Qt::Key_W,
                                    Qt::Key_K,  Qt::Key_End, Qt::Key_9, Qt::Key_P,    Qt::Key_Tab};
    return keys;
}
} // namespace

GameKeySequence::GameKeySequence(QObject *parent)
    : QObject(parent)
{
}

GameKeySequence::~GameKeySequence() = default;

bool GameKeySequence::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        keyPressed(static_cast<QKeyEvent *>(event)->key());
    return QObject::eventFilter(watched, event);
}

void GameKeySequence::keyPressed(int key)
{
    const int length = int(sequence().size());
    if (key == Qt::Key_Escape) {
        m_keys.clear();
        return;
    }
    if (!sequence().contains(key))
        return;
    if (m_keys.size() > length)
        m_keys.clear();
    else
        m_keys.append(key);
    // Mistakes surface only at full length: F7, Q, Q keeps collecting and is thrown away at the
    // tenth key.
    if (m_keys.size() < length)
        return;
    for (int i = 0; i < m_keys.size(); ++i) {
        // The bound comes first, so at() is not asked for an entry past the end of the sequence.
        if (i >= length || m_keys.at(i) != sequence().at(i)) {
            m_keys.clear();
            return;
        }
    }
    // A receiver may remove the watched widget, and this filter with it.
    const QPointer<GameKeySequence> alive(this);
    emit completed();
    // The pointer is null when a receiver deleted this object; m_keys is then gone as well.
    if (alive)
        m_keys.clear();
}

} // namespace gui::easteregg
