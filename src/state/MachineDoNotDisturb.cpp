// SPDX-License-Identifier: MIT
#include "state/MachineDoNotDisturb.h"
#include "state/StateMachineDoNotDisturbState.h"
#include "state/detail/StateChangeLog.h"

#include "HbState/HbBreakSignal.h"
#include "HbState/HbStateMachineType.h"
#include "core/HbClock.h"
#include "core/HbLogger.h"

namespace state {

namespace {
// Switches between two states, USAGE and DO_NOT_DISTURB, with one stored end time deciding when
// the second is left. start() stores that end and then switches; each pulse of the mode compares
// it with the clock. The pulse and stop() both leave through finish(), which clears the end, sends
// DND_FINISH and switches back.
const QString kCategory = QStringLiteral("state.DoNotDisturbMachine");
constexpr int kPulseInterval = 30000;   // the end may come up to this late
}

MachineDoNotDisturb_ *MachineDoNotDisturb_::instance()
{
    static MachineDoNotDisturb_ *machine = new MachineDoNotDisturb_;
    return machine;
}

MachineDoNotDisturb_::MachineDoNotDisturb_(QObject *parent)
    : HbStateMachine(HbStateMachineType::DO_NO_DISTURB, parent)
{
    // Every launch starts outside the mode, whatever was saved.
    setRestoreEnabled(false);
}

void MachineDoNotDisturb_::initialize()
{
    HB_TRACE(kCategory, QStringLiteral("MachineDoNotDisturb::initialize ()"));
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Initializing do not disturb state machine."));
    // Still saved with the other machines, though never applied back.
    addSerializedProperties({QStringLiteral("RestoreTimestamp")});

    addState(StateMachineDoNotDisturbState::USAGE, {}, {}, {});
    addState(StateMachineDoNotDisturbState::DO_NOT_DISTURB, {}, [this] { onStateDoNotDisturbPulse(); }, {});
    addTransition(StateMachineDoNotDisturbState::USAGE, StateMachineDoNotDisturbState::DO_NOT_DISTURB);
    addTransition(StateMachineDoNotDisturbState::DO_NOT_DISTURB, StateMachineDoNotDisturbState::USAGE);

    // Run once by hand: it sends a first update to displays, and as no end is set yet, a machine
    // outside USAGE would be finished at once.
    onStateDoNotDisturbPulse();
    setPulseInterval(kPulseInterval);
}

void MachineDoNotDisturb_::setRestoreTimestamp(const QDateTime &timestamp)
{
    m_restoreTimestamp = timestamp;
}

void MachineDoNotDisturb_::start(int minutes)
{
    HB_TRACE(kCategory, QStringLiteral("MachineDoNotDisturb::start ()"));
    // A second start does not move the end; the mode has to be stopped first to get a new one.
    if (currentStateId() == StateMachineDoNotDisturbState::DO_NOT_DISTURB)
        return;
    const QDateTime now = HbClock::currentDateTime();
    // The cast widens before the multiplication, so a large number of minutes cannot overflow int.
    // Started at 14:00, 90 minutes end at 15:30.
    if (minutes > 0)
        setRestoreTimestamp(now.addSecs(qint64(minutes) * 60));
    else
        setRestoreTimestamp(QDateTime(now.date(), QTime(23, 59, 59, 999)));   // the rest of the day
    emitSignal(HbBreakSignal::DND_START);
    switchTo(StateMachineDoNotDisturbState::DO_NOT_DISTURB);
}

void MachineDoNotDisturb_::stop()
{
    HB_TRACE(kCategory, QStringLiteral("MachineDoNotDisturb::stop ()"));
    if (currentStateId() != StateMachineDoNotDisturbState::USAGE)
        finish();
}

void MachineDoNotDisturb_::finish()
{
    // Cleared before the signal and the switch, so the end is already invalid when they run.
    setRestoreTimestamp(QDateTime());
    emitSignal(HbBreakSignal::DND_FINISH);
    switchTo(StateMachineDoNotDisturbState::USAGE);
}

// The comparison is strict, so the mode still holds at the exact end. With an end at 15:00:00, a
// pulse at 15:00:00 keeps it and the following one finishes it.
void MachineDoNotDisturb_::onStateDoNotDisturbPulse()
{
    emit doNotDisturbUpdateTimestamp();
    // An unset end counts as earlier than any time.
    const bool ended = !m_restoreTimestamp.isValid() || HbClock::currentDateTime() > m_restoreTimestamp;
    if (ended && currentStateId() != StateMachineDoNotDisturbState::USAGE)
        finish();
}

void MachineDoNotDisturb_::onStateChanged(int previous, int current)
{
    detail::logStateChange(kCategory, QMetaEnum::fromType<StateMachineDoNotDisturbState::Flag>(), previous, current);
}

} // namespace state
