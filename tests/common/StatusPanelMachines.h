// SPDX-License-Identifier: MIT
#pragma once

// Header only: link qm_state and qm_rvt.
#include "rvt/state/HbSitStandTimer.h"
#include "rvt/state/SitStandMachine.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineDoNotDisturb.h"
#include "state/MachineMicropause.h"
#include "state/MachineRestBreak.h"

namespace test {

// The machines that the status panel follows, ready for it: the break and limit machines,
// do-not-disturb, and the sit-stand machine with its sitting and standing timers.
inline void initializeStatusPanelMachines()
{
    state::MachineMicropause_::instance()->initialize();
    state::MachineRestBreak_::instance()->initialize();
    state::MachineDailyLimit_::instance()->initialize();
    state::MachineDoNotDisturb_::instance()->initialize();
    state::SitStandMachine_ *sitStand = state::SitStandMachine_::instance();
    sitStand->initialize();
    sitStand->addTimer(HbSitStandTimer::SITTING_ACTIVITY);
    sitStand->addTimer(HbSitStandTimer::STANDING_ACTIVITY);
}

} // namespace test
