// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class HbLabelText;
class HbSignal;

namespace gui::dialog::detail {

// The minute before a dialog restarts the client by itself: the label shows the time left,
// one step a second on the test clock, and `expired` comes at the 61st step.
class RestartCountdown : public QObject
{
    Q_OBJECT
public:
    // text turns the time left ("1:00 mins", "59 secs", ...) into the label's sentence.
    RestartCountdown(HbLabelText *label, std::function<QString(const QString &left)> text, QObject *parent);

    // Shows the first text and starts counting.
    void start();
    void stop();
    // One second: the next text, or expired once the minute is over.
    void step();
    int remaining() const { return m_remaining; }

signals:
    void expired();

private:
    HbLabelText *m_label;
    std::function<QString(const QString &)> m_text;
    HbSignal *m_timer;
    int m_remaining = 60;   // seconds
};

} // namespace gui::dialog::detail
