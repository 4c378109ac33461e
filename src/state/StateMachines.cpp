// SPDX-License-Identifier: MIT
#include "state/StateMachines.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineDoNotDisturb.h"
#include "state/MachineMicropause.h"
#include "state/MachineRestBreak.h"
#include "state/MachineSynchronizeStatus.h"
#include "state/MachineWeeklyLimit.h"

#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "HbState/HbStateMachineManager.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerBreaks.h"
#include "rvt/state/SitStandMachine.h"

namespace state {

namespace {
const QString kCategory = QStringLiteral("state.StateMachines");
}

StateMachines_ *StateMachines_::instance()
{
    static StateMachines_ *machines = new StateMachines_;
    return machines;
}

void StateMachines_::initialize(QObject *receiver)
{
    HB_TRACE(kCategory, QStringLiteral("StateMachines_::initialize ()"));
    HbStateMachineManager_ *manager = HbStateMachineManager_::instance();

    // Enabled before registration: initialize sets their own pulse intervals on running timers.
    MachineSynchronizeStatus_ *synchronizeStatus = MachineSynchronizeStatus_::instance();
    HbStateMachine::connectStateChanged(synchronizeStatus, receiver, SLOT(onSynchronizeStatusStateChanged()));
    synchronizeStatus->setEnabled(true);
    manager->registerMachine(synchronizeStatus);

    MachineDoNotDisturb_ *doNotDisturb = MachineDoNotDisturb_::instance();
    HbStateMachine::connectStateChanged(doNotDisturb, receiver, SLOT(onDoNotDisturbStateChanged()));
    doNotDisturb->setEnabled(true);
    manager->registerMachine(doNotDisturb);

    // The sit-stand feature enables it when it is active.
    SitStandMachine_ *sitStand = SitStandMachine_::instance();
    sitStand->setEnabled(false);
    manager->registerMachine(sitStand);

    // Before the restore: a machine restored into a finished break (the user quit or shut
    // down while it ran) reports it from afterDeserialize, and that must be recorded.
    connectStateMachineSignals();
    manager->deserialize(HbDataStore_::instance()->currentState<QByteArray>(HbCurrentState::STATE_MACHINES_DATA));
    initializeMicropauseYields();
}

void StateMachines_::initializeMicropauseYields()
{
    MachineMicropause_ *micropause = MachineMicropause_::instance();
    MachineRestBreak_ *restBreak = MachineRestBreak_::instance();
    const auto restBreakIn = [restBreak](int state) {
        return restBreak->isEnabled() && restBreak->currentStateId() == state;
    };
    // The work left before the rest break is due.
    const auto restBreakRemaining = [restBreak] { return restBreak->timerRemainingSeconds(HbBreakTimer::ACTIVITY); };

    // A micropause that would come due before the rest break stands back for it...
    micropause->addCondition(
        [=] {
            return micropause->currentStateId() == HbBreakState::INTERVAL && restBreakIn(HbBreakState::INTERVAL)
                && restBreakRemaining() <= micropause->interval() && !micropause->isYielding();
        },
        [micropause] { micropause->setYielding(true); });
    // ...as it does while the rest break prompts or runs...
    micropause->addCondition(
        [=] {
            return (restBreakIn(HbBreakState::WARNING) || restBreakIn(HbBreakState::TAKING)
                    || restBreakIn(HbBreakState::INSISTING))
                && !micropause->isYielding();
        },
        [micropause] { micropause->setYielding(true); });
    // ...until the rest break is again more than one micropause interval away.
    micropause->addCondition(
        [=] {
            return micropause->isYielding() && restBreakIn(HbBreakState::INTERVAL)
                && restBreakRemaining() > micropause->interval();
        },
        [micropause] { micropause->setYielding(false); });
}

void StateMachines_::connectStateMachineSignals()
{
    for (HbStateMachine *machine : {static_cast<HbStateMachine *>(MachineMicropause_::instance()),
                                    static_cast<HbStateMachine *>(MachineRestBreak_::instance()),
                                    static_cast<HbStateMachine *>(MachineDailyLimit_::instance()),
                                    static_cast<HbStateMachine *>(MachineWeeklyLimit_::instance()),
                                    static_cast<HbStateMachine *>(MachineDoNotDisturb_::instance())})
        connect(machine, &HbStateMachine::signal, this, &StateMachines_::onStateMachineSignal);
}

void StateMachines_::onStateMachineSignal(int id)
{
    if (const auto *machine = qobject_cast<const HbStateMachine *>(sender()))
        HbRecorder_::instance()->breaksListener()->recordBreak(machine->id(), id);
}

void StateMachines_::save()
{
    HB_TRACE(kCategory, QStringLiteral("StateMachines_::save ()"));
    HbDataStore_::instance()->setCurrentState(HbCurrentState::STATE_MACHINES_DATA,
                                              HbStateMachineManager_::instance()->serialize());
}

} // namespace state
