// SPDX-License-Identifier: MIT
#include "rvt/state/SitStandMachine.h"
#include "rvt/state/HbSitStandState.h"

#include "HbState/HbStateMachineType.h"
#include "core/HbLogger.h"

namespace state {

namespace {
const QString kCategory = QStringLiteral("rvt.state.SitStandMachine");
}

SitStandMachine_ *SitStandMachine_::instance()
{
    static SitStandMachine_ *machine = new SitStandMachine_;
    return machine;
}

SitStandMachine_::SitStandMachine_(QObject *parent)
    : HbStateMachine(HbStateMachineType::SITSTAND, parent)
{
}

void SitStandMachine_::initialize()
{
    HB_TRACE(kCategory, QStringLiteral("SitStandMachine_::initialize ()"));
    addState(HbSitStandState::START, {}, {}, {});
    for (const int id : {HbSitStandState::SITTING, HbSitStandState::STANDING, HbSitStandState::WRONG,
                         HbSitStandState::WARNING, HbSitStandState::TAKING, HbSitStandState::ERROR,
                         HbSitStandState::WRONG_STANDBY, HbSitStandState::ERROR_STANDBY,
                         HbSitStandState::REMOTE_DESKTOP, HbSitStandState::DESK_CONFIGURATION}) {
        addState(id, {}, {}, {});
        addTransition(id, HbSitStandState::START);
    }
}

void SitStandMachine_::restart()
{
    HB_TRACE(kCategory, QStringLiteral("SitStandMachine_::restart ()"));
    switchTo(HbSitStandState::START);
}

bool SitStandMachine_::canTake() const
{
    switch (currentStateId()) {
    case HbSitStandState::SITTING:
    case HbSitStandState::STANDING:
    case HbSitStandState::WRONG:
    case HbSitStandState::WARNING:
    case HbSitStandState::WRONG_STANDBY:
        return isEnabled();
    default:
        return false;
    }
}

} // namespace state
