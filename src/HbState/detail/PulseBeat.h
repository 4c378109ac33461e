// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class HbSignal;
class HbStateMachine;

namespace detail {

// The pulse shared by every enabled machine of one interval: one repeating precise timer
// on the process's common phase, so that all of them pulse in the same wake-up, in their
// pulse order. It runs exactly while it has members.
class PulseBeat : public QObject
{
    Q_OBJECT
public:
    // Puts the machine on the beat of its interval, off any other; leave() takes it off.
    static void join(HbStateMachine *machine, int interval, quint64 order);
    static void leave(HbStateMachine *machine);
    // msecs to the machine's next pulse, -1 when it is on no beat.
    static int remainingTime(const HbStateMachine *machine);
    // Puts every running beat back on the phase, after the test clock jumped.
    static void restartAll();

private:
    struct Member
    {
        QPointer<HbStateMachine> machine;
        quint64 order = 0;
    };

    explicit PulseBeat(int interval);
    static QList<PulseBeat *> &beats();
    static PulseBeat *find(const HbStateMachine *machine);
    int indexOf(const HbStateMachine *machine) const;
    void onBeat();

    HbSignal *const m_timer;
    QList<Member> m_members;   // ascending order
};

} // namespace detail
