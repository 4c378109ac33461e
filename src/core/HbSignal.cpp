// SPDX-License-Identifier: MIT
#include "core/HbSignal.h"
#include "core/HbClock.h"

#include "core/detail/HbPhaseTicker.h"

#include <QEventLoop>
#include <QTimer>

namespace {
quint64 g_startSequence = 0;
}

HbSignal::HbSignal(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_relay(new detail::HbSignalRelay(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &HbSignal::onTimerTimeout);
    HbClock::registerSignal(this);
}

HbSignal::~HbSignal()
{
    if (m_phased)
        detail::HbPhaseTicker::instance().remove(this);
    HbClock::unregisterSignal(this);
}

void HbSignal::setInterval(int msecs)
{
    m_interval = msecs == 0 ? 1 : msecs;
    m_timer->setInterval(m_interval);
    if (m_phased)
        startOnPhase(m_phaseGrid);
}

void HbSignal::setSingleShot(bool singleShot)
{
    m_singleShot = singleShot;
    m_timer->setSingleShot(singleShot);
}

void HbSignal::setTimerType(Qt::TimerType type)
{
    m_timer->setTimerType(type);
}

void HbSignal::start()
{
    stop();
    if (HbClock::isManual()) {
        m_manualActive = true;
        m_manualDeadline = HbClock::currentMSecsSinceEpoch() + m_interval;
        m_manualSequence = ++g_startSequence;
        return;
    }
    m_timer->start(m_interval);
}

void HbSignal::startOnPhase(int grid)
{
    stop();
    // A repeating timer steps by its interval; a single shot by the grid, after its interval.
    m_phaseGrid = m_singleShot ? qMax(1, grid) : qMax(1, m_interval);
    const qint64 wait = m_singleShot ? m_interval : 1;
    const qint64 now = HbClock::currentMSecsSinceEpoch();
    if (!HbClock::isManual()) {
        detail::HbPhaseTicker::instance().add(this, wait);
        return;
    }
    const qint64 sinceOrigin = now - HbClock::phaseOrigin();
    m_manualActive = true;
    m_manualDeadline = now + detail::HbPhaseTicker::firstStep(sinceOrigin + wait - 1, m_phaseGrid) - sinceOrigin;
    m_manualSequence = ++g_startSequence;
}

void HbSignal::onTimerTimeout()
{
    if (!m_singleShot && m_timer->interval() != m_interval)
        m_timer->start(m_interval);
    m_relay->fire();
}

void HbSignal::stop()
{
    m_manualActive = false;
    if (m_phased)
        detail::HbPhaseTicker::instance().remove(this);
    m_timer->stop();
}

bool HbSignal::isActive() const
{
    return m_manualActive || m_phased || m_timer->isActive();
}

int HbSignal::remainingTime() const
{
    if (m_manualActive)
        return int(qMax<qint64>(0, m_manualDeadline - HbClock::currentMSecsSinceEpoch()));
    if (m_phased)
        return detail::HbPhaseTicker::instance().remainingTime(this);
    return m_timer->remainingTime();
}

void HbSignal::connectTimeout(const QObject *receiver, const char *slot)
{
    connect(m_relay, SIGNAL(timeout()), receiver, slot);
}

void HbSignal::callOnTimeout(std::function<void()> function)
{
    connect(m_relay, &detail::HbSignalRelay::timeout, this, std::move(function));
}

void HbSignal::callOnTimeout(const QObject *context, std::function<void()> function)
{
    connect(m_relay, &detail::HbSignalRelay::timeout, context, std::move(function));
}

void HbSignal::fireFromClock()
{
    // A repeating timer is due again one interval after this deadline, not after the
    // moment the slot returns, so a test clock never drifts; the slot may still stop it.
    if (m_singleShot) {
        m_manualActive = false;
    } else {
        m_manualDeadline += qMax(1, m_interval);
        m_manualSequence = ++g_startSequence;
    }
    m_relay->fire();
}

void HbSignal::singleShot(int msecs, const QObject *receiver, const char *slot)
{
    if (!receiver)
        return;
    // Owned by the receiver, so it dies with it and never calls into a dead object.
    auto *signal = new HbSignal(const_cast<QObject *>(receiver));
    signal->setInterval(msecs);
    signal->connectTimeout(receiver, slot);
    signal->callOnTimeout([signal] { signal->deleteLater(); });
    signal->start();
}

void HbSignal::singleShot(int msecs, const QObject *context, std::function<void()> function)
{
    if (!context)
        return;
    auto *signal = new HbSignal(const_cast<QObject *>(context));
    signal->setInterval(msecs);
    signal->callOnTimeout(context, std::move(function));
    signal->callOnTimeout([signal] { signal->deleteLater(); });
    signal->start();
}

void HbSignal::post(const QObject *receiver, const char *slot)
{
    singleShot(1, receiver, slot);
}

void HbSignal::wait(int msecs)
{
    if (HbClock::isManual()) {
        HbClock::advance(msecs);
        QEventLoop loop;
        loop.processEvents(QEventLoop::AllEvents);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    loop.exec();
}
