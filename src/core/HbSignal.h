// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <functional>

class QTimer;

namespace detail {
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
    // Repeating timers: starts so that every timeout falls on the process's common phase
    // for this interval (HbClock::phaseOrigin() plus whole intervals), the next one first.
    // Timers of the same interval started this way fire together, whenever each started.
    void startOnPhase();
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
    void fireFromClock();
    void onTimerTimeout();

    QTimer *m_timer = nullptr;                    // real-time countdown
    detail::HbSignalRelay *m_relay = nullptr;     // what callers connect to
    int m_interval = 0;
    bool m_singleShot = true;
    bool m_manualActive = false;                  // countdown running under the test clock
    qint64 m_manualDeadline = 0;                  // msecs since epoch, test clock
    quint64 m_manualSequence = 0;                 // start order, to fire equal deadlines fairly
};
