// SPDX-License-Identifier: MIT
#include "gui/dialog/detail/RestartCountdown.h"

#include "core/HbDuration.h"
#include "core/HbSignal.h"
#include "gui/framework/HbLabelText.h"

namespace gui::dialog::detail {

// Counts down on a label: start() shows the first text at once, the repeating timer then runs
// step() every 1000 ms, and the step that finds no time left stops the timer before emitting
// expired.
RestartCountdown::RestartCountdown(HbLabelText *label, std::function<QString(const QString &)> text, QObject *parent)
    : QObject(parent)
    , m_label(label)
    , m_text(std::move(text))
    , m_timer(new HbSignal(this))
{
    m_timer->setSingleShot(false);
    m_timer->setInterval(1000);
    m_timer->callOnTimeout(this, [this] { step(); });
}

void RestartCountdown::start()
{
    step();
    m_timer->start();
}

void RestartCountdown::stop()
{
    // m_remaining keeps its value, so a later start() goes on from there.
    m_timer->stop();
}

void RestartCountdown::step()
{
    if (m_remaining > 0) {
        // The text is set before the decrement, so the full 60 seconds are shown first.
        m_label->setText(m_text(formatDuration(m_remaining)));
        --m_remaining;
        return;
    }
    m_timer->stop();
    emit expired();
}

} // namespace gui::dialog::detail
