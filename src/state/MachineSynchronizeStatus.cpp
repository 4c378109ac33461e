// SPDX-License-Identifier: MIT
#include "state/MachineSynchronizeStatus.h"
#include "state/SynchronizeStatusState.h"
#include "state/detail/StateChangeLog.h"

#include "HbState/HbStateMachineType.h"
#include "core/HbClock.h"
#include "core/HbLogger.h"

namespace state {

namespace {
// Turns the length of a streak of failures into a status: STATUS_OK at first, STATUS_NOTOK after
// two days, STATUS_WARNING after four. updateErrorTimestamp() only records when the streak began
// and never switches state; the pulse handlers read that time and do the switching. An invalid
// timestamp means that nothing is failing, and it takes both failing states back to STATUS_OK on
// their next pulse.
const QString kCategory = QStringLiteral("state.SynchronizeStatusMachine");
constexpr int kOkPulseInterval = 5000;
// Shorter than in STATUS_OK, so that a recovery shows sooner than a new problem does.
constexpr int kFailingPulseInterval = 1000;
constexpr int kNotOkDays = 2;
// Counted from the first failure, not from STATUS_NOTOK, so it must stay above kNotOkDays. A
// streak begun on Monday at 09:00 turns to STATUS_NOTOK after Wednesday 09:00 and to
// STATUS_WARNING after Friday 09:00.
constexpr int kWarningDays = 4;
}

MachineSynchronizeStatus_ *MachineSynchronizeStatus_::instance()
{
    static MachineSynchronizeStatus_ *machine = new MachineSynchronizeStatus_;
    return machine;
}

MachineSynchronizeStatus_::MachineSynchronizeStatus_(QObject *parent)
    : HbStateMachine(HbStateMachineType::SYNCHRONIZE_STATUS, parent)
{
}

void MachineSynchronizeStatus_::initialize()
{
    HB_TRACE(kCategory, QStringLiteral("MachineSynchronizeStatus::initialize ()"));
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Initializing synchronize status state machine."));
    // The start of the streak is saved so that its days can go on counting across a restart.
    addSerializedProperties({QStringLiteral("ErrorTimestamp"), QStringLiteral("WarningStateAcknowledged")});

    addState(SynchronizeStatusState_::START, {}, [this] { onStateStartPulse(); }, {});
    addState(SynchronizeStatusState_::STATUS_OK, [this] { onStateOkEnter(); }, [this] { onStateOkPulse(); }, {});
    addState(SynchronizeStatusState_::STATUS_NOTOK, [this] { onStateNotOkEnter(); }, [this] { onStateNotOkPulse(); },
             {});
    addState(SynchronizeStatusState_::STATUS_WARNING, [this] { onStateWarningEnter(); },
             [this] { onStateWarningPulse(); }, {});

    addTransition(SynchronizeStatusState_::START, SynchronizeStatusState_::STATUS_OK);
    // STATUS_OK has no direct way to STATUS_WARNING: a streak already five days old passes through
    // STATUS_NOTOK and needs one pulse in each state.
    addTransition(SynchronizeStatusState_::STATUS_OK, SynchronizeStatusState_::STATUS_NOTOK);
    addTransition(SynchronizeStatusState_::STATUS_NOTOK, SynchronizeStatusState_::STATUS_OK);
    addTransition(SynchronizeStatusState_::STATUS_NOTOK, SynchronizeStatusState_::STATUS_WARNING);
    addTransition(SynchronizeStatusState_::STATUS_WARNING, SynchronizeStatusState_::STATUS_OK);
}

// Has to agree with the intervals that the enter handlers set. START gets the shorter one.
int MachineSynchronizeStatus_::pulseIntervalFor(int stateId) const
{
    return stateId == SynchronizeStatusState_::STATUS_OK ? kOkPulseInterval : kFailingPulseInterval;
}

// Further failures keep the first time, while a single success ends the streak, however long it
// was.
void MachineSynchronizeStatus_::updateErrorTimestamp(bool success)
{
    if (success)
        m_errorTimestamp = QDateTime();
    else if (!m_errorTimestamp.isValid())
        m_errorTimestamp = HbClock::currentDateTime();   // the first failure of the streak
}

bool MachineSynchronizeStatus_::failingLongerThan(int days) const
{
    // The validity check comes first because without a streak there is no date to add to. Exactly
    // the given number of days is not yet longer.
    return m_errorTimestamp.isValid() && m_errorTimestamp.addDays(days) < HbClock::currentDateTime();
}

void MachineSynchronizeStatus_::onStateStartPulse()
{
    HB_TRACE(kCategory, QStringLiteral("MachineSynchronizeStatus::onStateStartPulse ()"));
    // Taken even when a streak is already running; the pulses of STATUS_OK then move it on.
    switchTo(SynchronizeStatusState_::STATUS_OK);
}

void MachineSynchronizeStatus_::onStateOkEnter()
{
    HB_TRACE(kCategory, QStringLiteral("MachineSynchronizeStatus::onStateOkEnter ()"));
    setPulseInterval(kOkPulseInterval);
    // Cleared on recovery and not on entering STATUS_WARNING, so that each new streak starts
    // unacknowledged.
    m_warningStateAcknowledged = false;
}

void MachineSynchronizeStatus_::onStateOkPulse()
{
    HB_TRACE(kCategory, QStringLiteral("MachineSynchronizeStatus::onStateOkPulse ()"));
    if (failingLongerThan(kNotOkDays))
        switchTo(SynchronizeStatusState_::STATUS_NOTOK);
}

void MachineSynchronizeStatus_::onStateNotOkEnter()
{
    HB_TRACE(kCategory, QStringLiteral("MachineSynchronizeStatus::onStateNotOkEnter ()"));
    setPulseInterval(kFailingPulseInterval);
}

void MachineSynchronizeStatus_::onStateNotOkPulse()
{
    HB_TRACE(kCategory, QStringLiteral("MachineSynchronizeStatus::onStateNotOkPulse ()"));
    // failingLongerThan() is also false without a streak, so recovery needs this test of its own.
    if (!m_errorTimestamp.isValid())
        switchTo(SynchronizeStatusState_::STATUS_OK);
    else if (failingLongerThan(kWarningDays))
        switchTo(SynchronizeStatusState_::STATUS_WARNING);
}

void MachineSynchronizeStatus_::onStateWarningEnter()
{
    HB_TRACE(kCategory, QStringLiteral("MachineSynchronizeStatus::onStateWarningEnter ()"));
    setPulseInterval(kFailingPulseInterval);
}

void MachineSynchronizeStatus_::onStateWarningPulse()
{
    HB_TRACE(kCategory, QStringLiteral("MachineSynchronizeStatus::onStateWarningPulse ()"));
    // Only the end of the streak leads out of here; an acknowledgement does not change the state.
    if (!m_errorTimestamp.isValid())
        switchTo(SynchronizeStatusState_::STATUS_OK);
}

void MachineSynchronizeStatus_::onStateChanged(int previous, int current)
{
    detail::logStateChange(kCategory, QMetaEnum::fromType<SynchronizeStatusState_::Flag>(), previous, current);
}

} // namespace state
