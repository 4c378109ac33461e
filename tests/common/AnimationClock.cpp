// SPDX-License-Identifier: MIT
#include "common/AnimationClock.h"

#include "core/HbClock.h"

#include <QCoreApplication>

namespace test {

AnimationClock::AnimationClock(int frameMsecs)
    : m_frame(frameMsecs)
{
    install();
}

AnimationClock::~AnimationClock()
{
    uninstall();
}

void AnimationClock::start()
{
    m_startedAt = HbClock::currentMSecsSinceEpoch();
    QAnimationDriver::start();
}

qint64 AnimationClock::elapsed() const
{
    return isRunning() ? HbClock::currentMSecsSinceEpoch() - m_startedAt : 0;
}

void AnimationClock::advance(qint64 msecs)
{
    // Animations that were just started begin from the event loop.
    QCoreApplication::sendPostedEvents();
    for (qint64 left = msecs; left > 0;) {
        const qint64 step = qMin<qint64>(m_frame, left);
        HbClock::advance(step);
        left -= step;
        QCoreApplication::sendPostedEvents();
        if (isRunning())
            QAnimationDriver::advance();
    }
}

} // namespace test
