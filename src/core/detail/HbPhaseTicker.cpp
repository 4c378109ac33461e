// SPDX-License-Identifier: MIT
#include "core/detail/HbPhaseTicker.h"
#include "core/HbClock.h"
#include "core/HbSignal.h"

#include <QTimer>

#include <numeric>

namespace detail {

namespace {
// How late after its tick a slot may still run: the wall clock has moved on by then.
constexpr qint64 kLateness = 50;
} // namespace

qint64 HbPhaseTicker::firstStep(qint64 at, qint64 step)
{
    qint64 below = at - at % step;
    if (at % step < 0)
        below -= step;   // before the origin: % rounds towards zero
    return below + step;
}

HbPhaseTicker &HbPhaseTicker::instance()
{
    static HbPhaseTicker *ticker = new HbPhaseTicker;
    return *ticker;
}

HbPhaseTicker::HbPhaseTicker()
    : m_timer(new QTimer(this))
{
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &HbPhaseTicker::onTick);
}

qint64 HbPhaseTicker::sinceOrigin()
{
    return HbClock::currentMSecsSinceEpoch() - HbClock::phaseOrigin();
}

void HbPhaseTicker::add(HbSignal *signal, qint64 wait)
{
    m_members.removeIf([signal](const QPointer<HbSignal> &member) { return !member || member == signal; });
    m_members.append(signal);
    signal->m_phased = true;
    retune();
    // Counted on the ticks' own line, which a late wake-up may have moved off the wall clock;
    // a start from a tick's slot counts from that tick, not from the moment the slot ran.
    const qint64 lastTick = m_next - m_step;
    qint64 now = qBound(lastTick, sinceOrigin(), m_next - 1);
    if (now - lastTick <= qMin<qint64>(m_step / 2, kLateness))
        now = lastTick;
    signal->m_phaseDeadline = firstStep(now + wait - 1, signal->m_phaseGrid);
}

void HbPhaseTicker::remove(HbSignal *signal)
{
    signal->m_phased = false;
    m_members.removeIf([signal](const QPointer<HbSignal> &member) { return !member || member == signal; });
    retune();
}

int HbPhaseTicker::remainingTime(const HbSignal *signal) const
{
    if (!signal->m_phased || m_step == 0)
        return -1;
    return int(qMax<qint64>(0, signal->m_phaseDeadline - m_next + qMax(0, m_timer->remainingTime())));
}

void HbPhaseTicker::retune()
{
    qint64 step = 0;
    for (const QPointer<HbSignal> &member : std::as_const(m_members)) {
        if (member)
            step = std::gcd(step, qint64(member->m_phaseGrid));
    }
    if (step == 0) {
        m_timer->stop();
        m_step = 0;
        return;
    }
    if (step == m_step && m_timer->isActive())
        return;
    m_step = step;
    const qint64 now = sinceOrigin();
    m_next = firstStep(now, step);
    // The first tick after the rest of this step; onTick then sets the whole step.
    m_timer->start(int(m_next - now));
    // A member due far later than its interval after a jump back of the clock comes back.
    for (const QPointer<HbSignal> &member : std::as_const(m_members)) {
        const qint64 wait = member ? qMax(member->m_phaseGrid, member->m_interval) : 0;
        if (member && member->m_phaseDeadline - m_next >= wait)
            member->m_phaseDeadline = firstStep(m_next - 1, member->m_phaseGrid);
    }
}

void HbPhaseTicker::onTick()
{
    if (m_timer->interval() != m_step)
        m_timer->start(int(m_step));
    const qint64 at = m_next;
    m_next += m_step;
    // A slot may stop, restart or delete any member, or start new ones: those come next time.
    const QList<QPointer<HbSignal>> members = m_members;
    for (const QPointer<HbSignal> &member : members) {
        if (!member || !member->m_phased || member->m_phaseDeadline > at)
            continue;
        if (member->m_singleShot) {
            remove(member);
        } else {
            while (member->m_phaseDeadline <= at)
                member->m_phaseDeadline += member->m_phaseGrid;
        }
        member->m_relay->fire();
    }
    // Woken far too late (a suspended machine): the ticks go back onto the wall clock's grid.
    if (m_step > 0 && sinceOrigin() - at > 2 * m_step) {
        m_step = 0;
        retune();
    }
}

} // namespace detail
