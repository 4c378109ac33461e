// SPDX-License-Identifier: MIT
#include "rvt/state/SitStandMachine.h"
#include "rvt/state/HbSitStandCustomSignal.h"
#include "rvt/state/HbSitStandDeskPosition.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/HbSitStandTimer.h"
#include "rvt/state/HbSitStandTimerMode.h"

#include "HbState/HbStateMachineType.h"
#include "core/HbClock.h"
#include "core/HbLogger.h"
#include "data/settings/HbSettingValues.h"

#include <QDateTime>
#include <QMetaEnum>

#include <limits>

namespace state {

namespace {
// Tracks whether the user sits or stands and prompts for a change when the period of that position
// is over. START picks SITTING, STANDING or WRONG from the desk position; a position state counts
// ticks and moves to WARNING, which is left by an answer, by a long idle spell or by turning
// alerts off. Sitting and standing share one set of handlers, fed with a Position that names their
// timers and durations. After a restore, afterDeserialize() repairs the stored values and decides
// whether the old period still counts.
const QString kCategory = QStringLiteral("rvt.state.SitStandMachine");
// A save older than this starts over from WRONG.
constexpr qint64 kStaleSeconds = 1800;
// Ticks spent in WRONG before the machine assumes a position through WRONG_STANDBY.
constexpr int kWrongTimeout = 60;
constexpr int kIdleThreshold = 30;
// A natural break is reported only after this much of the position period.
constexpr int kBreakMinimumTicks = 600;

// An id without a key in the enumeration is shown as its number, so logging works for it too.
QString stateName(int id)
{
    const char *key = QMetaEnum::fromType<HbSitStandState::Flag>().valueToKey(id);
    return key ? QString::fromLatin1(key) : QString::number(id);
}

void trace(const char *method)
{
    HB_TRACE(kCategory, QStringLiteral("SitStandMachine_::%1 ()").arg(QLatin1String(method)));
}

// Sums are formed in 64 bits and clamped here, because an int overflow could turn a long timeout
// into a negative one.
int saturated(qint64 value)
{
    return int(qBound(qint64(std::numeric_limits<int>::min()), value, qint64(std::numeric_limits<int>::max())));
}
} // namespace

SitStandMachine_ *SitStandMachine_::instance()
{
    // Created on first use and not destroyed at exit, so late callers still find a live object.
    static SitStandMachine_ *machine = new SitStandMachine_;
    return machine;
}

SitStandMachine_::SitStandMachine_(QObject *parent)
    : HbStateMachine(HbStateMachineType::SITSTAND, parent)
{
}

void SitStandMachine_::initialize()
{
    trace("initialize");
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Initializing sit stand state machine ()"));
    // AlertsEnabled is saved with the others, but afterDeserialize() sets it back to true.
    addSerializedProperties({QStringLiteral("Overdue"), QStringLiteral("MustInsist"), QStringLiteral("AlertsCount"),
                             QStringLiteral("IgnoresCount"), QStringLiteral("AlertsEnabled")});

    using S = HbSitStandState;
    addState(S::START, {}, [this] { onStartPulse(); }, {});
    addState(S::SITTING, [this] { onSittingEnter(); }, [this] { onSittingPulse(); }, [this] { onSittingLeave(); });
    addState(S::STANDING, [this] { onStandingEnter(); }, [this] { onStandingPulse(); },
             [this] { onStandingLeave(); });
    addState(S::WRONG, [this] { onWrongEnter(); }, [this] { onWrongPulse(); }, [this] { onWrongLeave(); });
    addState(S::WARNING, [this] { onWarningEnter(); }, [this] { onWarningPulse(); }, [this] { onWarningLeave(); });
    // States with empty handlers do nothing on a pulse: the machine stays in them until a call
    // such as ignore(), postpone() or restart() moves it on.
    addState(S::TAKING, {}, {}, {});
    addState(S::ERROR, {}, {}, {});
    addState(S::WRONG_STANDBY, [this] { onWrongStandbyEnter(); }, [this] { onWrongStandbyPulse(); },
             [this] { onWrongStandbyLeave(); });
    addState(S::ERROR_STANDBY, [this] { onErrorStandbyEnter(); }, [this] { onErrorStandbyPulse(); },
             [this] { onErrorStandbyLeave(); });
    addState(S::REMOTE_DESKTOP, {}, {}, {});
    addState(S::DESK_CONFIGURATION, {}, {}, {});

    // START can be reached from every other state, which restart() depends on. WRONG_STANDBY is
    // entered from WRONG or DESK_CONFIGURATION alone, and REMOTE_DESKTOP can be left for START or
    // DESK_CONFIGURATION alone.
    const QList<QPair<int, QList<int>>> transitions{
        {S::START, {S::SITTING, S::STANDING, S::TAKING, S::WRONG, S::ERROR, S::REMOTE_DESKTOP, S::DESK_CONFIGURATION}},
        {S::SITTING,
         {S::START, S::STANDING, S::WARNING, S::TAKING, S::WRONG, S::ERROR, S::REMOTE_DESKTOP, S::DESK_CONFIGURATION}},
        {S::STANDING,
         {S::START, S::SITTING, S::WARNING, S::TAKING, S::WRONG, S::ERROR, S::REMOTE_DESKTOP, S::DESK_CONFIGURATION}},
        {S::WRONG,
         {S::START, S::SITTING, S::STANDING, S::TAKING, S::WRONG_STANDBY, S::ERROR, S::REMOTE_DESKTOP,
          S::DESK_CONFIGURATION}},
        {S::WARNING,
         {S::START, S::TAKING, S::SITTING, S::STANDING, S::WRONG, S::ERROR, S::REMOTE_DESKTOP, S::DESK_CONFIGURATION}},
        {S::TAKING, {S::START, S::SITTING, S::STANDING, S::WRONG, S::ERROR, S::REMOTE_DESKTOP, S::DESK_CONFIGURATION}},
        {S::ERROR,
         {S::START, S::SITTING, S::STANDING, S::WRONG, S::WARNING, S::TAKING, S::ERROR_STANDBY, S::REMOTE_DESKTOP,
          S::DESK_CONFIGURATION}},
        {S::WRONG_STANDBY,
         {S::START, S::SITTING, S::STANDING, S::WARNING, S::TAKING, S::WRONG, S::ERROR, S::REMOTE_DESKTOP,
          S::DESK_CONFIGURATION}},
        {S::ERROR_STANDBY,
         {S::START, S::SITTING, S::STANDING, S::WRONG, S::WARNING, S::TAKING, S::ERROR, S::REMOTE_DESKTOP,
          S::DESK_CONFIGURATION}},
        {S::REMOTE_DESKTOP, {S::START, S::DESK_CONFIGURATION}},
        {S::DESK_CONFIGURATION,
         {S::START, S::SITTING, S::STANDING, S::WARNING, S::TAKING, S::ERROR, S::WRONG, S::ERROR_STANDBY,
          S::WRONG_STANDBY, S::REMOTE_DESKTOP}},
    };
    for (const auto &from : transitions) {
        for (const int to : from.second)
            addTransition(from.first, to);
    }

    using T = HbSitStandTimer;
    // The same list stands in afterDeserialize(); a timer added here belongs there too, or its
    // stored values go unchecked.
    for (const int id : {T::MAIN, T::SITTING_ACTIVITY, T::SITTING_IDLE, T::STANDING_ACTIVITY, T::STANDING_IDLE,
                         T::WARNING_IDLE, T::STANDBY, T::WRONG, T::WRONG_STANDBY, T::ERROR, T::ERROR_STANDBY})
        addTimer(id);
    setIdleThreshold(kIdleThreshold);
}

void SitStandMachine_::restart()
{
    trace("restart");
    switchTo(HbSitStandState::START);
}

void SitStandMachine_::setStartPosition(int position)
{
    trace("setStartPosition");
    // Just remembered: it takes effect at the next launch entry in onPositionEnter() or the next
    // natural break in onPositionPulse().
    m_startPosition = position;
}

void SitStandMachine_::setDeskPosition(int position)
{
    trace("setDeskPosition");
    // INBETWEEN and ERROR count as sitting; a value below the enumeration as no position.
    int stored = position;
    // What gets stored is thus 0, 1 or 2: INBETWEEN (3) and ERROR (10) become 1, and -1 becomes 0.
    // ignore() and the pulse handlers branch on these three values.
    if (position > HbSitStandDeskPosition::STANDING)
        stored = HbSitStandDeskPosition::SITTING;
    else if (position < HbSitStandDeskPosition::WRONG)
        stored = HbSitStandDeskPosition::WRONG;
    if (stored == m_deskPosition)
        return;
    m_deskPosition = stored;
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("Desk position change => %1.")
               .arg(QLatin1String(QMetaEnum::fromType<HbSitStandDeskPosition::Flag>().valueToKey(stored))));
}

void SitStandMachine_::applyTimerDurations()
{
    trace("applyTimerDurations");
    // Adjusts the timers of the position state the machine is in; a position entered later picks
    // up its durations in onPositionEnter(). Ticks already counted are left alone, so a shorter
    // duration can end the period at the next pulse.
    switch (currentStateId()) {
    case HbSitStandState::SITTING:
        setTimerTimeout(HbSitStandTimer::SITTING_ACTIVITY, m_sittingDuration);
        setTimerTimeout(HbSitStandTimer::SITTING_IDLE, m_standingDuration);
        break;
    case HbSitStandState::STANDING:
        setTimerTimeout(HbSitStandTimer::STANDING_ACTIVITY, m_standingDuration);
        if (m_timerMode == HbSitStandTimerMode::USAGE)
            setTimerTimeout(HbSitStandTimer::STANDING_IDLE, m_sittingDuration);
        break;
    default:
        break;
    }
}

void SitStandMachine_::setAlertsEnabled(bool enabled)
{
    trace("setAlertsEnabled");
    // Turning alerts off must also end a prompt that is already showing. Turning them on moves
    // nothing; the next pulse of a position state prompts if its period has run out.
    if (!enabled && enabled != m_alertsEnabled) {
        switch (currentStateId()) {
        case HbSitStandState::WARNING:
            // Returns to the state before the warning. In ELAPSED mode its period is still
            // expired, and the cleared flag keeps the next pulse from warning again.
            switchBack();
            break;
        case HbSitStandState::WRONG:
        case HbSitStandState::TAKING:
        case HbSitStandState::ERROR:
        case HbSitStandState::WRONG_STANDBY:
        case HbSitStandState::ERROR_STANDBY:
            switchTo(HbSitStandState::START);
            break;
        default:
            break;
        }
    }
    m_alertsEnabled = enabled;
}

// Answers

bool SitStandMachine_::canTake() const
{
    // TAKING is not in the list, so a second request during a change is refused.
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

bool SitStandMachine_::canIgnore() const
{
    const int state = currentStateId();
    return isEnabled() && (state == HbSitStandState::WARNING || state == HbSitStandState::TAKING);
}

bool SitStandMachine_::canPostpone() const
{
    // Entering WARNING raises the count first. With a maximum of 3, the warnings with counts 1 and
    // 2 can be postponed and the one with count 3 cannot.
    return canIgnore() && m_alertsCount < m_maximumPostpones;
}

void SitStandMachine_::take()
{
    trace("take");
    if (!canTake())
        return;
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Manual take request."));
    switchTo(HbSitStandState::TAKING);
}

void SitStandMachine_::ignore()
{
    trace("ignore");
    if (!canIgnore())
        return;
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Ignore request."));
    // The activity timer is reset before the switch. In ELAPSED mode the enter handler keeps the
    // ticks, so an expired period would otherwise bring the warning back at the next pulse.
    switch (m_deskPosition) {
    case HbSitStandDeskPosition::WRONG:
        switchTo(HbSitStandState::WRONG);
        break;
    case HbSitStandDeskPosition::SITTING:
        resetTimer(HbSitStandTimer::SITTING_ACTIVITY);
        switchTo(HbSitStandState::SITTING);
        break;
    case HbSitStandDeskPosition::STANDING:
        resetTimer(HbSitStandTimer::STANDING_ACTIVITY);
        switchTo(HbSitStandState::STANDING);
        break;
    default:
        break;
    }
    emit ignored();
    // Cleared after the signal, so a directly connected slot still sees the old count.
    m_alertsCount = 0;
}

// Returns to the current position and lets its period go on a little longer. Without a known
// position there is no period to extend, and the signal is all that happens.
void SitStandMachine_::postpone()
{
    trace("postpone");
    int timer = HbSitStandTimer::INVALID_VALUE;
    int target = HbSitStandState::INVALID_VALUE;
    if (m_deskPosition == HbSitStandDeskPosition::SITTING) {
        timer = HbSitStandTimer::SITTING_ACTIVITY;
        target = HbSitStandState::SITTING;
    } else if (m_deskPosition == HbSitStandDeskPosition::STANDING) {
        timer = HbSitStandTimer::STANDING_ACTIVITY;
        target = HbSitStandState::STANDING;
    }
    if (timer != HbSitStandTimer::INVALID_VALUE) {
        const int ticks = timerTicks(timer);
        // An expired period grows from the ticks already counted: 1800 ticks and a postpone of 300
        // give a timeout of 2100, so 300 ticks remain. A period that has not run out, as when a
        // change was requested early, keeps its timeout.
        const int timeout = isTimerExpired(timer) ? saturated(qint64(ticks) + m_postponeDuration) : timerTimeout(timer);
        // The enter handler may reset the timer: the period goes on where it was.
        switchTo(target);
        setTimerTicks(timer, ticks);
        // Also has to follow the switch, because onPositionEnter() sets the timeout back to the
        // plain duration.
        setTimerTimeout(timer, timeout);
    }
    emit postponed();
}

// Restore

void SitStandMachine_::afterDeserialize(const QDateTime &savedAt)
{
    trace("afterDeserialize");
    HbStateMachine::afterDeserialize(savedAt);
    // Alerts start switched on after a restore, whatever was saved.
    m_alertsEnabled = true;

    // Stored data is outside input: counts below zero would never expire or count back.
    if (m_alertsCount < 0)
        m_alertsCount = 0;
    if (m_ignoresCount < 0)
        m_ignoresCount = 0;
    using T = HbSitStandTimer;
    for (const int id : {T::MAIN, T::SITTING_ACTIVITY, T::SITTING_IDLE, T::STANDING_ACTIVITY, T::STANDING_IDLE,
                         T::WARNING_IDLE, T::STANDBY, T::WRONG, T::WRONG_STANDBY, T::ERROR, T::ERROR_STANDBY}) {
        if (timerTicks(id) < 0)
            setTimerTicks(id, 0);
        if (timerTimeout(id) < 0)
            setTimerTimeout(id, 0);
    }

    const QDateTime now = HbClock::currentDateTime();
    const int state = currentStateId();
    const bool positionState = state == HbSitStandState::SITTING || state == HbSitStandState::STANDING;
    // A save without a readable time counts as stale.
    if (!positionState || !savedAt.isValid() || savedAt.addSecs(kStaleSeconds) < now) {
        // A non-zero MAIN timer tells onPositionEnter() that this is not a launch, so the start
        // position does not force a prompt. The limit itself still counts as fresh: saved at
        // 10:00:00, the data is kept at 10:30:00 and dropped at 10:30:01.
        setTimerTicks(T::MAIN, 1);
        switchTo(HbSitStandState::WRONG);
        return;
    }
    const int activity = state == HbSitStandState::SITTING ? T::SITTING_ACTIVITY : T::STANDING_ACTIVITY;
    // The period would have ended while the application was away, so it starts anew instead of
    // prompting at once. With 300 ticks remaining, a save 400 seconds old resets it and one 200
    // seconds old does not.
    if (savedAt.addSecs(timerRemaining(activity)) < now)
        resetTimer(activity);
}

void SitStandMachine_::onStateChanged(int previous, int current)
{
    // A hold on START covers one stay; leaving the state ends it.
    if (previous == HbSitStandState::START)
        m_startHeld = false;
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("State change => %1 to %2").arg(stateName(previous), stateName(current)));
}

// Position states

SitStandMachine_::Position SitStandMachine_::sitting() const
{
    // The values are positional and must follow the order of the fields in Position. They are
    // gathered anew on each call, so changed durations are picked up. standing() mirrors this with
    // own and other swapped.
    return {true,
            HbSitStandDeskPosition::SITTING,
            HbSitStandTimer::SITTING_ACTIVITY,
            HbSitStandTimer::SITTING_IDLE,
            HbSitStandTimer::STANDING_ACTIVITY,
            m_sittingDuration,
            m_standingDuration};
}

SitStandMachine_::Position SitStandMachine_::standing() const
{
    return {false,
            HbSitStandDeskPosition::STANDING,
            HbSitStandTimer::STANDING_ACTIVITY,
            HbSitStandTimer::STANDING_IDLE,
            HbSitStandTimer::SITTING_ACTIVITY,
            m_standingDuration,
            m_sittingDuration};
}

void SitStandMachine_::resetPositionTimers()
{
    for (const int id : {HbSitStandTimer::SITTING_ACTIVITY, HbSitStandTimer::SITTING_IDLE,
                         HbSitStandTimer::STANDING_ACTIVITY, HbSitStandTimer::STANDING_IDLE})
        resetTimer(id);
}

void SitStandMachine_::onStartPulse()
{
    trace("onStartPulse");
    // While held, START ignores the desk position and waits. The choice is made on a pulse, not on
    // entry, so a position reported just after restart() still counts.
    if (m_startHeld)
        return;
    if (m_deskPosition == HbSitStandDeskPosition::SITTING)
        switchTo(HbSitStandState::SITTING);
    else if (m_deskPosition == HbSitStandDeskPosition::STANDING)
        switchTo(HbSitStandState::STANDING);
    else
        switchTo(HbSitStandState::WRONG);
}

void SitStandMachine_::onSittingEnter()
{
    trace("onSittingEnter");
    onPositionEnter(sitting());
}

void SitStandMachine_::onSittingPulse()
{
    trace("onSittingPulse");
    onPositionPulse(sitting());
}

void SitStandMachine_::onSittingLeave()
{
    trace("onSittingLeave");
    onPositionLeave(sitting());
}

void SitStandMachine_::onStandingEnter()
{
    trace("onStandingEnter");
    onPositionEnter(standing());
}

void SitStandMachine_::onStandingPulse()
{
    trace("onStandingPulse");
    onPositionPulse(standing());
}

void SitStandMachine_::onStandingLeave()
{
    trace("onStandingLeave");
    onPositionLeave(standing());
}

// Prepares the timers for a stay in one position. ELAPSED runs the activity timer at once, while
// USAGE waits for the user to do something and watches for idleness.
void SitStandMachine_::onPositionEnter(const Position &p)
{
    setDeskPosition(p.deskPosition);
    // The other position's period is over once this one begins, so its next visit starts from
    // zero.
    resetTimer(p.other);
    setTimerTimeout(p.activity, p.ownDuration);
    if (m_timerMode == HbSitStandTimerMode::ELAPSED) {
        setTimerEnabled(p.idle, false);
        resetTimer(p.idle);
        // The period goes on from where it was: a postpone or a return from a warning keeps it.
        setTimerEnabled(p.activity, true);
    } else if (m_timerMode == HbSitStandTimerMode::USAGE) {
        // Unlike ELAPSED, this mode does not carry an expired period over: returning from a
        // warning starts a new one.
        if (isTimerExpired(p.activity))
            resetTimer(p.activity);
        // Counting starts with the first activity.
        setTimerEnabled(p.activity, false);
        setTimerTimeout(p.idle, p.otherDuration);
        resetTimer(p.idle);
        // When standing, idle time counts from the moment of entry; when sitting, it waits until
        // the first activity has started the activity timer.
        setTimerEnabled(p.idle, !p.sitting);
    }

    // At launch, a start position other than the current one makes the time before count
    // as a break, which then prompts for the start position.
    if (previousStateId() != HbSitStandState::START || timerTicks(HbSitStandTimer::MAIN) != 0)
        return;
    // Filled up to its timeout, the idle timer counts as expired, so the next USAGE pulse takes
    // the natural-break branch and prepares the prompt there.
    if (p.sitting && m_timerMode == HbSitStandTimerMode::USAGE
        && m_startPosition == HbSitStandSettingsStartPosition::STANDING)
        setTimerTicks(p.idle, timerTimeout(p.idle));
    else if (!p.sitting && m_startPosition == HbSitStandSettingsStartPosition::SITTING)
        setTimerTicks(p.idle, timerTimeout(p.idle));
}

// In USAGE mode the order of the checks matters: a finished break first renews the period, then an
// expired period prompts, and what is left decides whether this pulse counts as use or as idling.
void SitStandMachine_::onPositionPulse(const Position &p)
{
    if (m_timerMode == HbSitStandTimerMode::ELAPSED) {
        // With alerts off the period stays expired, so the prompt follows at the first pulse after
        // they are turned on again.
        if (isTimerExpired(p.activity) && m_alertsEnabled)
            switchTo(HbSitStandState::WARNING);
        return;
    }
    if (m_timerMode != HbSitStandTimerMode::USAGE)
        return;

    // Idle for as long as the other position lasts: a natural break.
    if (isTimerExpired(p.idle)) {
        const int ticks = timerTicks(p.activity);
        // Both limits must be met: a timeout of 1800 needs 900 ticks, while one of 1000 needs 600,
        // because half of it lies below the minimum.
        if (ticks >= kBreakMinimumTicks && ticks >= timerTimeout(p.activity) / 2)
            emitSignal(HbSitStandCustomSignal::BREAK);
        // Takes back any extension that postpone() added.
        setTimerTimeout(p.activity, p.ownDuration);
        resetPositionTimers();
        // The idle timer is started again further down while the activity timer runs. Once that
        // has stopped, a long absence counts as one break and not as a series of them.
        setTimerEnabled(p.idle, false);
        m_alertsCount = 0;
        m_overdue = false;
        // Makes the first prompt ask for the start position. With a timeout of 1800, sitting gets
        // 1800 ticks and warns within this same pulse, while standing gets 1799 and still needs
        // one counted tick.
        if (p.sitting && m_startPosition == HbSitStandSettingsStartPosition::STANDING)
            setTimerTicks(p.activity, timerTimeout(p.activity));
        else if (!p.sitting && m_startPosition == HbSitStandSettingsStartPosition::SITTING)
            setTimerTicks(p.activity, timerTimeout(p.activity) - 1);
    }

    if (isTimerExpired(p.activity) && m_alertsEnabled) {
        switchTo(HbSitStandState::WARNING);
        return;
    }

    if (hasActivity()) {
        // A pause shorter than a break leaves at least as much of the period as it lasted.
        // Never below zero ticks: the period is no longer than its own duration.
        const int idle = timerTicks(p.idle);
        const int ticks = timerTicks(p.activity);
        const int timeout = timerTimeout(p.activity);
        // With a timeout of 1800, 1700 ticks and a pause of 300, the 100 ticks left are fewer than
        // the pause, so the count goes back to 1500. After a pause of 60 it stays at 1700.
        if (!isTimerExpired(p.activity) && idle > 0 && qint64(timeout) - ticks < idle)
            setTimerTicks(p.activity, qMax(0, saturated(qint64(timeout) - idle)));
        setTimerEnabled(p.activity, true);
        // The idle ticks are cleared after they were used above; clearing them earlier would lose
        // the length of the pause.
        resetTimer(p.idle);
        setTimerEnabled(p.idle, false);
        return;
    }

    // Idle time counts from the first pulse without activity, but the activity timer runs on until
    // the idle threshold is reached. The idle timer must be started before that stop, because its
    // start depends on the activity timer still running.
    if (isTimerEnabled(p.activity))
        setTimerEnabled(p.idle, true);
    if (idleThresholdReached())
        setTimerEnabled(p.activity, false);
}

void SitStandMachine_::onPositionLeave(const Position &p)
{
    // Stops the timers and keeps their ticks: postpone() reads them afterwards, and in ELAPSED
    // mode a return from WARNING continues from them.
    setTimerEnabled(p.activity, false);
    setTimerEnabled(p.idle, false);
}

// WRONG, WARNING and the standby states

void SitStandMachine_::onWrongEnter()
{
    trace("onWrongEnter");
    // Starts from zero on every entry, so an earlier stay in WRONG does not shorten this one.
    setTimer(HbSitStandTimer::WRONG, 0, kWrongTimeout, true);
}

void SitStandMachine_::onWrongPulse()
{
    trace("onWrongPulse");
    if (isTimerExpired(HbSitStandTimer::WRONG))
        switchTo(HbSitStandState::WRONG_STANDBY);
}

void SitStandMachine_::onWrongLeave()
{
    trace("onWrongLeave");
    setTimerEnabled(HbSitStandTimer::WRONG, false);
}

void SitStandMachine_::onWarningEnter()
{
    trace("onWarningEnter");
    // Idle for as long as the position the user is asked to change to withdraws the prompt.
    const int timeout = m_deskPosition == HbSitStandDeskPosition::SITTING ? m_standingDuration : m_sittingDuration;
    setTimer(HbSitStandTimer::WARNING_IDLE, 0, timeout, true);
    // ignore() and a natural break clear the count, while postpone() leaves it standing, which is
    // how repeated postponing reaches its limit.
    ++m_alertsCount;
}

void SitStandMachine_::onWarningPulse()
{
    trace("onWarningPulse");
    if (hasActivity()) {
        // Activity restarts the wait, so the prompt is withdrawn after one unbroken idle spell and
        // not after several short ones added up.
        resetTimer(HbSitStandTimer::WARNING_IDLE);
        return;
    }
    if (!isTimerExpired(HbSitStandTimer::WARNING_IDLE))
        return;
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Timer::WARING_IDLE timeout reached."));
    emitSignal(HbSitStandCustomSignal::PROMPTEDRESET);
    m_overdue = false;
    // Must come before the switch: in ELAPSED mode the position state would otherwise find its
    // period still expired and warn again.
    resetPositionTimers();
    if (m_deskPosition == HbSitStandDeskPosition::SITTING)
        switchTo(HbSitStandState::SITTING);
    else if (m_deskPosition == HbSitStandDeskPosition::STANDING)
        switchTo(HbSitStandState::STANDING);
    else
        // Staying in the warning: one withdrawal per idle spell, not one every pulse.
        resetTimer(HbSitStandTimer::WARNING_IDLE);
}

void SitStandMachine_::onWarningLeave()
{
    trace("onWarningLeave");
    setTimerEnabled(HbSitStandTimer::WARNING_IDLE, false);
}

void SitStandMachine_::onWrongStandbyEnter()
{
    trace("onWrongStandbyEnter");
    // Passed through at once.
    switchTo(m_deskPosition == HbSitStandDeskPosition::STANDING ? HbSitStandState::STANDING
                                                                 : HbSitStandState::SITTING);
}

void SitStandMachine_::onWrongStandbyPulse()
{
    trace("onWrongStandbyPulse");
}

void SitStandMachine_::onWrongStandbyLeave()
{
    trace("onWrongStandbyLeave");
}

void SitStandMachine_::onErrorStandbyEnter()
{
    trace("onErrorStandbyEnter");
    // setDeskPosition() maps ERROR to SITTING, so this state leaves the machine believing the user
    // sits.
    setDeskPosition(HbSitStandDeskPosition::ERROR);
}

void SitStandMachine_::onErrorStandbyPulse()
{
    // No timeout is checked, so a pulse does not move the machine out of this state.
    trace("onErrorStandbyPulse");
}

void SitStandMachine_::onErrorStandbyLeave()
{
    trace("onErrorStandbyLeave");
}

} // namespace state
