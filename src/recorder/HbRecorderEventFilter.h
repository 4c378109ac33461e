// SPDX-License-Identifier: MIT
#pragma once

#include "recorder/HbRecorderEvent.h"

#include <QList>
#include <QObject>

#include <utility>

// Decides which listener events the recorder passes on: an ordered list of rules, each an
// event type and a predicate; the first predicate of the event's type that answers false
// rejects it. Types without a rule always pass.
class HbRecorderEventFilter : public QObject
{
    Q_OBJECT
public:
    using Predicate = bool (*)(const HbRecorderEventPtr &evt);

    explicit HbRecorderEventFilter(QObject *parent = nullptr);

    bool accept(const HbRecorderEventPtr &evt) const;

    // Passes a mouse event that moved 2 pixels or more from the last one passed, changed a
    // button or turned the wheel; the last passed values are kept once for the process.
    static bool acceptMouse(const HbRecorderEventPtr &evt);
    // Passes a gadget's daily diagnostics with a valid date and an address of 10 characters or more.
    static bool acceptGadgetDiagnosticsDaily(const HbRecorderEventPtr &evt);

private:
    QList<std::pair<int, Predicate>> m_rules;   // HbRecorderEventType::Flag and its test, in order
};
