// SPDX-License-Identifier: MIT
#include "HbState/HbAppliedSettings.h"
#include "HbState/HbStateMachine.h"

#include <QVariant>

namespace {
// Kept as a dynamic property of the machine: it lives and dies with the machine, and only
// the saving code and the settings code need to know of it.
constexpr char kProperty[] = "hbAppliedSettings";
}

namespace HbAppliedSettings {

QList<int> of(const HbStateMachine *machine)
{
    return machine ? machine->property(kProperty).value<QList<int>>() : QList<int>();
}

void set(HbStateMachine *machine, const QList<int> &values)
{
    if (machine)
        machine->setProperty(kProperty, QVariant::fromValue(values));
}

} // namespace HbAppliedSettings
