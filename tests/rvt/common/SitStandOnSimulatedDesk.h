// SPDX-License-Identifier: MIT
#pragma once

#include "common/ScriptedRecorder.h"
#include "core/HbEnvironment.h"
#include "rvt/desk/SimulatedDesk.h"
#include "rvt/state/SitStandMachine.h"

namespace test {

// Once per process, before the link manager's first use: the simulated desk's rig (see
// SimulatedDesk::prepare), the recorder on scripted input, the local desktop and the
// sit-stand machine. Link qm_recorder and qm_platform.
inline bool prepareSitStandOnSimulatedDesk()
{
    if (!SimulatedDesk::prepare() || !scriptedRecorder())
        return false;
    HbEnvironment_::instance()->checkDesktopType();
    state::SitStandMachine_::instance()->initialize();
    return true;
}

} // namespace test
