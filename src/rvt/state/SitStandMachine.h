// SPDX-License-Identifier: MIT
#pragma once

#include "HbState/HbStateMachine.h"

namespace state {

// Times sitting and standing periods and decides when a change of position is due. One
// tick is one second (the pulse interval stays 1000 ms). States are HbSitStandState,
// timers HbSitStandTimer, signal ids HbSitStandCustomSignal. The machine never looks at
// the desk: the sit-stand controllers tell it the position and move it between states;
// it moves itself START -> position or WRONG (unless the start is held), position -> WARNING,
// WARNING -> position (prompt withdrawn) and WRONG -> WRONG_STANDBY -> position.
class SitStandMachine_ : public HbStateMachine
{
    Q_OBJECT
    Q_PROPERTY(bool Overdue READ isOverdue WRITE setOverdue)
    Q_PROPERTY(bool MustInsist READ mustInsist WRITE setMustInsist)
    Q_PROPERTY(int AlertsCount READ alertsCount WRITE setAlertsCount)
    Q_PROPERTY(int IgnoresCount READ ignoresCount WRITE setIgnoresCount)
    // Restoring stores the value only: the rule of setAlertsEnabled must not move a
    // machine that is being read back.
    Q_PROPERTY(bool AlertsEnabled READ alertsEnabled WRITE storeAlertsEnabled)
public:
    // The process-wide machine; tests build their own.
    static SitStandMachine_ *instance();
    explicit SitStandMachine_(QObject *parent = nullptr);

    void initialize() override;
    void restart() override;

    // Settings, in seconds
    int sittingDuration() const { return m_sittingDuration; }
    void setSittingDuration(int seconds) { m_sittingDuration = seconds; }
    int standingDuration() const { return m_standingDuration; }
    void setStandingDuration(int seconds) { m_standingDuration = seconds; }
    int postponeDuration() const { return m_postponeDuration; }
    void setPostponeDuration(int seconds) { m_postponeDuration = seconds; }
    int maximumPostpones() const { return m_maximumPostpones; }
    void setMaximumPostpones(int count) { m_maximumPostpones = count; }
    int timerMode() const { return m_timerMode; }                 // HbSitStandTimerMode::Flag
    void setTimerMode(int mode) { m_timerMode = mode; }
    int startPosition() const { return m_startPosition; }         // HbSitStandSettingsStartPosition::Flag
    void setStartPosition(int position);
    int deskPosition() const { return m_deskPosition; }           // HbSitStandDeskPosition::Flag
    // Only WRONG, SITTING and STANDING are stored; anything above STANDING counts as SITTING.
    void setDeskPosition(int position);
    // The current position's timeouts from the durations.
    void applyTimerDurations();
    // While the controllers are still finding the desk's position, START takes none on its
    // pulses (the position it has is only a stand-in). The hold ends with releaseStart or
    // when the machine leaves START.
    void holdStart() { m_startHeld = true; }
    void releaseStart() { m_startHeld = false; }
    bool isStartHeld() const { return m_startHeld; }

    // Properties
    bool isOverdue() const { return m_overdue; }
    void setOverdue(bool overdue) { m_overdue = overdue; }
    bool mustInsist() const { return m_mustInsist; }              // saved and restored only
    void setMustInsist(bool mustInsist) { m_mustInsist = mustInsist; }
    int alertsCount() const { return m_alertsCount; }
    void setAlertsCount(int count) { m_alertsCount = count; }
    int ignoresCount() const { return m_ignoresCount; }           // saved and restored only
    void setIgnoresCount(int count) { m_ignoresCount = count; }
    bool alertsEnabled() const { return m_alertsEnabled; }
    // Off during a warning goes back to the state before it; off while taking, in WRONG,
    // ERROR or a standby state starts over from START.
    void setAlertsEnabled(bool enabled);

    // The user's answers to a prompt
    bool canTake() const;
    bool canPostpone() const;
    bool canIgnore() const;
    void take();
    void postpone();    // checks nothing: callers ask canPostpone() first
    void ignore();

signals:
    void ignored();
    void postponed();

protected:
    void afterDeserialize(const QDateTime &savedAt) override;
    void onStateChanged(int previous, int current) override;

private:
    // The timers and durations of one position state.
    struct Position {
        bool sitting;
        int deskPosition;   // HbSitStandDeskPosition::Flag
        int activity;       // own activity timer
        int idle;           // own idle timer
        int other;          // the other position's activity timer
        int ownDuration;
        int otherDuration;
    };
    Position sitting() const;
    Position standing() const;

    void storeAlertsEnabled(bool enabled) { m_alertsEnabled = enabled; }
    void resetPositionTimers();

    void onStartPulse();
    void onSittingEnter();
    void onSittingPulse();
    void onSittingLeave();
    void onStandingEnter();
    void onStandingPulse();
    void onStandingLeave();
    void onPositionEnter(const Position &position);
    void onPositionPulse(const Position &position);
    void onPositionLeave(const Position &position);
    void onWrongEnter();
    void onWrongPulse();
    void onWrongLeave();
    void onWarningEnter();
    void onWarningPulse();
    void onWarningLeave();
    void onWrongStandbyEnter();
    void onWrongStandbyPulse();
    void onWrongStandbyLeave();
    void onErrorStandbyEnter();
    void onErrorStandbyPulse();
    void onErrorStandbyLeave();

    int m_sittingDuration = 30;
    int m_standingDuration = 30;
    int m_postponeDuration = 5;
    int m_maximumPostpones = 1;
    int m_deskPosition = 0;        // WRONG
    int m_startPosition = 0;       // LAST
    int m_timerMode = 0;           // ELAPSED
    bool m_overdue = false;
    bool m_mustInsist = false;
    int m_alertsCount = 0;
    int m_ignoresCount = 0;
    bool m_alertsEnabled = false;
    bool m_startHeld = false;
};

} // namespace state
