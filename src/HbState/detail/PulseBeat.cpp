// SPDX-License-Identifier: MIT
#include "HbState/detail/PulseBeat.h"
#include "HbState/HbStateMachine.h"

#include "core/HbSignal.h"

#include <algorithm>

namespace detail {

// Beats live as long as the process, like the machines they drive.
PulseBeat::PulseBeat(int interval)
    : QObject(nullptr)
    , m_timer(new HbSignal(this))
{
    m_timer->setSingleShot(false);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(interval);
    m_timer->callOnTimeout(this, [this] { onBeat(); });
}

QList<PulseBeat *> &PulseBeat::beats()
{
    // Never destroyed, like the beats it holds: they stay reachable to the end.
    static auto *list = new QList<PulseBeat *>;
    return *list;
}

int PulseBeat::indexOf(const HbStateMachine *machine) const
{
    for (int i = 0; i < m_members.size(); ++i) {
        if (m_members.at(i).machine == machine)
            return i;
    }
    return -1;
}

PulseBeat *PulseBeat::find(const HbStateMachine *machine)
{
    for (PulseBeat *beat : std::as_const(beats())) {
        if (beat->indexOf(machine) >= 0)
            return beat;
    }
    return nullptr;
}

void PulseBeat::join(HbStateMachine *machine, int interval, quint64 order)
{
    PulseBeat *beat = nullptr;
    for (PulseBeat *candidate : std::as_const(beats())) {
        if (candidate->m_timer->interval() == interval)
            beat = candidate;
    }
    if (beat && beat == find(machine)) {
        beat->m_members[beat->indexOf(machine)].order = order;
        std::stable_sort(beat->m_members.begin(), beat->m_members.end(),
                         [](const Member &a, const Member &b) { return a.order < b.order; });
        return;
    }
    leave(machine);
    if (!beat) {
        beat = new PulseBeat(interval);
        beats().append(beat);
    }
    auto at = std::find_if(beat->m_members.begin(), beat->m_members.end(),
                           [order](const Member &m) { return m.order > order; });
    beat->m_members.insert(at, Member{machine, order});
    if (!beat->m_timer->isActive())
        beat->m_timer->startOnPhase();
}

void PulseBeat::leave(HbStateMachine *machine)
{
    for (PulseBeat *beat : std::as_const(beats())) {
        beat->m_members.removeIf([machine](const Member &m) { return !m.machine || m.machine == machine; });
        if (beat->m_members.isEmpty())
            beat->m_timer->stop();
    }
}

int PulseBeat::remainingTime(const HbStateMachine *machine)
{
    const PulseBeat *beat = find(machine);
    return beat && beat->m_timer->isActive() ? beat->m_timer->remainingTime() : -1;
}

void PulseBeat::restartAll()
{
    for (PulseBeat *beat : std::as_const(beats())) {
        if (beat->m_timer->isActive())
            beat->m_timer->startOnPhase();
    }
}

void PulseBeat::onBeat()
{
    // A pulse may take its own or another machine off this beat, or put one on: only those
    // on it when it fired pulse, each while it is still on it.
    const QList<Member> members = m_members;
    for (const Member &member : members) {
        if (member.machine && indexOf(member.machine) >= 0)
            member.machine->onPulse();
    }
    m_members.removeIf([](const Member &m) { return !m.machine; });
    if (m_members.isEmpty())
        m_timer->stop();
}

} // namespace detail
