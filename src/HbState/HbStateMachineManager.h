// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>

class HbStateMachine;

// Keeps every machine by its type id and saves or restores all of them as one JSON array
// (the current-state value STATE_MACHINES_DATA). The machines are not owned here.
class HbStateMachineManager_ : public QObject
{
    Q_OBJECT
public:
    static HbStateMachineManager_ *instance();

    // Initialises the machine (its states, timers, defaults) and keeps it under its Id,
    // in place of any machine kept under that id.
    void registerMachine(HbStateMachine *machine);

    // The array of every machine's object, in ascending Id order.
    QByteArray serialize() const;
    // Applies each element to the machine of its "Id"; unknown ids are skipped.
    void deserialize(const QByteArray &data);

private:
    HbStateMachineManager_() = default;

    QMap<int, QPointer<HbStateMachine>> m_machines;   // by HbStateMachineType::Flag; gone ones are skipped
};
