// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>

namespace gui::easteregg {

// Watches the key presses of the widget it is installed on for the ten keys that open the
// hidden games. Only the keys of the sequence count, Escape starts over, every other key is
// ignored; once ten keys are held they are compared from the start and a wrong one means
// typing the whole sequence again. The keys still reach the widget.
class GameKeySequence : public QObject
{
    Q_OBJECT
public:
    explicit GameKeySequence(QObject *parent = nullptr);
    ~GameKeySequence() override;

    // The keys held so far.
    QList<int> keys() const { return m_keys; }

signals:
    // The whole sequence was typed; the keys are cleared once the receivers have returned.
    void completed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keyPressed(int key);

    QList<int> m_keys;
};

} // namespace gui::easteregg
