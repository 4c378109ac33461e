// SPDX-License-Identifier: MIT
// Stored machine data (STATE_MACHINES_DATA): one machine's JSON object applied back to each
// kind of machine, which then pulses a few times.
#include "FuzzSupport.h"
#include "HbState/HbAppliedSettings.h"
#include "core/HbClock.h"
#include "rvt/state/SitStandMachine.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineDoNotDisturb.h"
#include "state/MachineMicropause.h"
#include "state/MachineRestBreak.h"
#include "state/MachineSynchronizeStatus.h"
#include "state/MachineWeeklyLimit.h"

#include <cstdlib>
#include <memory>

namespace {
template<class Machine>
void restore(const QByteArray &json)
{
    Machine machine;
    machine.initialize();
    machine.deserialize(json);
    // The record of the settings the timers count survives a save and a restore unchanged.
    const QByteArray saved = machine.serialize();
    Machine restored;
    restored.initialize();
    restored.deserialize(saved);
    if (HbAppliedSettings::of(&restored) != HbAppliedSettings::of(&machine))
        std::abort();
    // A few pulses on the restored data, as the running client would give it.
    for (int i = 0; i < 3; ++i)
        machine.onPulse();
    machine.setEnabled(false);
}
} // namespace

QM_FUZZ_INITIALIZE(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray json = fuzz::bytes(data, size);
    restore<state::MachineRestBreak_>(json);
    restore<state::MachineMicropause_>(json);
    restore<state::MachineDailyLimit_>(json);
    restore<state::MachineWeeklyLimit_>(json);
    restore<state::MachineDoNotDisturb_>(json);
    restore<state::MachineSynchronizeStatus_>(json);
    restore<state::SitStandMachine_>(json);
    return 0;
}
