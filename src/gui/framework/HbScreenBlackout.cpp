// SPDX-License-Identifier: MIT
#include "gui/framework/HbScreenBlackout.h"
#include "core/HbSignal.h"
#include "core/HbSystemSignals.h"
#include "gui/framework/detail/HbDialogScreenBlackout.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace {
constexpr int kStepInterval = 25;   // ms between fade steps

int levelOf(HbScreenBlackoutEffect::Flag effect)
{
    switch (effect) {
    case HbScreenBlackoutEffect::FADE:
        return 6;
    case HbScreenBlackoutEffect::BLUR:
        return 10;
    default:
        return 0;
    }
}
} // namespace

HbScreenBlackout_ *HbScreenBlackout_::instance()
{
    // Lives until the process ends: the covers must not outlive their owner.
    static HbScreenBlackout_ *blackout = new HbScreenBlackout_;
    return blackout;
}

HbScreenBlackout_::HbScreenBlackout_(QObject *parent)
    : QObject(parent)
    , m_fadeInTimer(new HbSignal(this))
    , m_fadeOutTimer(new HbSignal(this))
{
    m_fadeInTimer->setInterval(kStepInterval);
    m_fadeInTimer->connectTimeout(this, SLOT(onFadeInStep()));
    m_fadeOutTimer->setInterval(kStepInterval);
    m_fadeOutTimer->connectTimeout(this, SLOT(onFadeOutStep()));
}

HbScreenBlackout_::~HbScreenBlackout_()
{
    removeWindows();
}

void HbScreenBlackout_::show(HbScreenBlackoutEffect::Flag effect, bool immediate)
{
    m_fadeOutTimer->stop();
    const bool newPeriod = m_showCount == 0;
    if (newPeriod) {
        m_effect = effect;
        m_level = levelOf(effect);
    }
    ++m_showCount;

    // Covers still fading out from the last period are faded in again when they fit the
    // new effect; otherwise they go at once.
    if (newPeriod && !m_windows.isEmpty() && (m_level == 0 || m_windows.constFirst()->effect() != m_effect))
        removeWindows();
    if (m_effect == HbScreenBlackoutEffect::NONE || m_level == 0)
        return;
    if (m_windows.isEmpty()) {
        m_step = 0;
        createWindows();
        // The events processed meanwhile may have given this show back.
        if (m_showCount == 0) {
            removeWindows();
            return;
        }
    } else if (!newPeriod) {
        return;   // already shown or fading in
    }

    if (immediate) {
        // One step for this show only: later fades keep their steps.
        m_fadeInTimer->stop();
        m_step = m_steps;
        setOpacity(m_level / 10.0);
    } else {
        m_fadeInTimer->start();
    }
}

void HbScreenBlackout_::hide(bool immediate)
{
    if (m_showCount <= 0)
        return;
    --m_showCount;
    if (m_showCount > 0 || m_effect == HbScreenBlackoutEffect::NONE || m_level == 0 || m_windows.isEmpty())
        return;

    // The fade-in stops only here: a hide that leaves other shows must not freeze it.
    m_fadeInTimer->stop();
    if (immediate) {
        m_step = 0;
        onFadeOutStep();
    } else {
        // From the opacity reached, so that a fade-in cut short does not flash to full.
        m_fadeOutTimer->start();
    }
}

void HbScreenBlackout_::onFadeInStep()
{
    if (m_step < m_steps) {
        setOpacity(qreal(m_step) / m_steps * m_level / 10.0);
        ++m_step;
        m_fadeInTimer->start();
    } else {
        m_step = m_steps;
        setOpacity(m_level / 10.0);
    }
}

void HbScreenBlackout_::onFadeOutStep()
{
    if (m_step > 0) {
        setOpacity(qreal(m_step) / m_steps * m_level / 10.0);
        --m_step;
        m_fadeOutTimer->start();
    } else {
        removeWindows();
    }
}

void HbScreenBlackout_::createWindows()
{
    // Without a compositor each cover paints the screen behind it, darkened, itself.
    const bool compositing = HbSystemSignals_::instance()->isCompositing();
    if (!compositing || m_effect == HbScreenBlackoutEffect::BLUR) {
        // Its picture of the screen is taken once the window system has caught up: a window
        // closed just before (the set-up wizard closed by its Finish) has lost its frame too,
        // and what it uncovered of ours is painted again.
        HbSystemSignals_::instance()->syncWithWindowManager();
        QGuiApplication::sync();
        // The events processed meanwhile may have made the covers, or given this show back.
        if (!m_windows.isEmpty() || m_showCount == 0)
            return;
    }
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        auto *window = new detail::HbDialogScreenBlackout(screen, m_effect, m_level, compositing);
        window->setUp();
        m_windows.append(window);
        window->setCoverOpacity(0.0);
        window->show();
        window->raise();
        QCoreApplication::processEvents();
    }
}

void HbScreenBlackout_::removeWindows()
{
    m_fadeInTimer->stop();
    m_fadeOutTimer->stop();
    m_step = 0;
    const QList<detail::HbDialogScreenBlackout *> windows = std::exchange(m_windows, {});
    for (detail::HbDialogScreenBlackout *window : windows) {
        window->close();
        delete window;
    }
}

void HbScreenBlackout_::setOpacity(qreal opacity)
{
    for (detail::HbDialogScreenBlackout *window : std::as_const(m_windows))
        window->setCoverOpacity(opacity);
}
