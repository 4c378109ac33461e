// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

class HbStateMachine;

// The settings values a machine's timers were last planned for. They are saved with the
// timers ("AppliedSettings" in the machine's stored object) and restored with them, so that
// after a restart they say what the restored timers count. Empty when unknown: nothing
// applied yet, or stored data from before the record existed.
namespace HbAppliedSettings {
QList<int> of(const HbStateMachine *machine);
void set(HbStateMachine *machine, const QList<int> &values);
} // namespace HbAppliedSettings
