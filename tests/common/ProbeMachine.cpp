// SPDX-License-Identifier: MIT
#include "common/ProbeMachine.h"

namespace test {

// Builds a three-state machine whose handlers only log that they ran. initialize() sets up the
// states, transitions, timers and saved properties; restart() and the two hooks write to the same
// list, so a test can compare the order of all of them.
ProbeMachine::ProbeMachine(int id, QObject *parent)
    : HbStateMachine(id, parent)
{
}

// The handler holds copies of what and state but a plain this, so it must not outlive the machine.
HbStateMachine::Handler ProbeMachine::record(const QString &what, int state)
{
    return [this, what, state] { calls.append(QStringLiteral("%1 %2").arg(what).arg(state)); };
}

void ProbeMachine::initialize()
{
    for (const int state : {FIRST, SECOND, THIRD})
        addState(state, record(QStringLiteral("enter"), state), record(QStringLiteral("pulse"), state),
                 record(QStringLiteral("leave"), state));
    addTransition(FIRST, SECOND);
    addTransition(SECOND, THIRD);
    addTransition(SECOND, FIRST);
    addTransition(THIRD, FIRST);
    addTimer(COUNTER);
    addTimer(SPARE);
    addSerializedProperties({QStringLiteral("Flag"), QStringLiteral("Stamp"), QStringLiteral("Day")});
}

void ProbeMachine::restart()
{
    calls.append(QStringLiteral("restart"));
    switchTo(FIRST);
}

void ProbeMachine::afterDeserialize(const QDateTime &at)
{
    calls.append(QStringLiteral("restored"));
    savedAt = at;
    HbStateMachine::afterDeserialize(at);
}

// Logged before the base class runs, so whatever the base hook sets off is logged after this line.
void ProbeMachine::onStateChanged(int previous, int current)
{
    calls.append(QStringLiteral("changed %1>%2").arg(previous).arg(current));
    HbStateMachine::onStateChanged(previous, current);
}

} // namespace test
