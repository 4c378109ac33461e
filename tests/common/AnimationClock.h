// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractAnimation>
#include <QtGlobal>

namespace test {

// Drives Qt's animations from the test clock: while it exists, animations move only as
// advance() moves HbClock on, frame by frame, with the HbSignal timers falling due on the
// way. Construct it after test::ManualClock and before any animation starts.
class AnimationClock : public QAnimationDriver
{
    Q_OBJECT
public:
    explicit AnimationClock(int frameMsecs = 20);
    ~AnimationClock() override;

    void advance(qint64 msecs);
    qint64 elapsed() const override;

protected:
    void start() override;

private:
    const int m_frame;
    qint64 m_startedAt = 0;   // test-clock ms when the animations last started
};

} // namespace test
