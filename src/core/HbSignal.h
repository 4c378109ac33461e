// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <functional>

class QTimer;

namespace detail {
class HbPhaseTicker;

// Relays the timer's timeout, so that the test clock can fire it as well.
class HbSignalRelay : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void fire() { emit timeout(); }
signals:
    void timeout();
};
} // namespace detail

// Restartable single-shot timer: start() on a running timer starts the countdown over,
// which is the debounce behind idle closes, cache expiry and delayed triggers. Made
// repeating, it is the periodic timer that still fires under the test clock.
class HbSignal : public QObject
{
    Q_OBJECT
public:
    explicit HbSignal(QObject *parent);
    ~HbSignal() override;

    void setInterval(int msecs);                  // 0 becomes 1
    int interval() const { return m_interval; }
    void setSingleShot(bool singleShot);          // single-shot unless told otherwise
    void setTimerType(Qt::TimerType type);
    void start();
    // Starts on the process's common phase (HbClock::phaseOrigin() plus whole steps): a
    // repeating timer fires on every multiple of its interval, the next one first; a
    // single-shot one on the first multiple of grid at least its interval from now. Real
    // timers started this way share one precise timer, so that all that are due fire in
    // the same wake-up, in the order they were started: a 5 s timer fires with every fifth
    // of the 1 s ones.
    void startOnPhase(int grid = 1000);
    void stop();
    bool isActive() const;
    int remainingTime() const;                    // msecs until it fires, -1 when stopped

    // Connects the timeout to the receiver's slot, given by its SLOT() signature.
    void connectTimeout(const QObject *receiver, const char *slot);
    // Calls the function on timeout; context ends the connection when it dies.
    void callOnTimeout(std::function<void()> function);
    void callOnTimeout(const QObject *context, std::function<void()> function);

    static void singleShot(int msecs, const QObject *receiver, const char *slot);
    static void singleShot(int msecs, const QObject *context, std::function<void()> function);
    static void post(const QObject *receiver, const char *slot);
    static void wait(int msecs);

private:
    friend class HbClock;
    friend class detail::HbPhaseTicker;
    void fireFromClock();
    void onTimerTimeout();

    QTimer *m_timer = nullptr;                    // real-time countdown
    detail::HbSignalRelay *m_relay = nullptr;     // what callers connect to
    int m_interval = 0;
    bool m_singleShot = true;
    bool m_manualActive = false;                  // countdown running under the test clock
    qint64 m_manualDeadline = 0;                  // msecs since epoch, test clock
    quint64 m_manualSequence = 0;                 // start order, to fire equal deadlines fairly
    bool m_phased = false;                        // real time: on the shared phase ticker
    qint64 m_phaseDeadline = 0;                   // msecs after the phase origin
    int m_phaseGrid = 0;                          // single-shot: the steps it falls on
};
