// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace state {

// Completes the set of machines after the break engine made the break and limit machines:
// registers the sync-status, do-not-disturb and sit-stand machines, restores every machine
// from STATE_MACHINES_DATA, lets the micropause stand back for the rest break, and hands
// the machines' signals to the recorder's break listener. Saves all machines.
class StateMachines_ : public QObject
{
    Q_OBJECT
public:
    static StateMachines_ *instance();

    // Once, after the break engine is built. receiver is the GUI controller, with the slots
    // onSynchronizeStatusStateChanged() and onDoNotDisturbStateChanged().
    void initialize(QObject *receiver);
    // Stores every registered machine as STATE_MACHINES_DATA.
    void save();

    // Steps of initialize
    void initializeMicropauseYields();
    void connectStateMachineSignals();

public slots:
    // Records the signal of the sending machine as a break event.
    void onStateMachineSignal(int id);

private:
    StateMachines_() = default;
};

} // namespace state
