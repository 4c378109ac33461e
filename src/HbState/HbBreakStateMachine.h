// SPDX-License-Identifier: MIT
#pragma once

#include "HbState/HbStateMachine.h"

// The base of the break machines: the break's settings, the counters of one break cycle
// (START -> INTERVAL -> WARNING -> TAKING or INSISTING -> START; postponing or ignoring
// leads back to INTERVAL) and the take, postpone, ignore and insist decisions that the
// dialogs and controllers ask for. States are HbBreakState, timers HbBreakTimer (this
// class uses ACTIVITY and IDLE, which the concrete machine adds) and signal ids
// HbBreakSignal.
//
// Reading the concrete machines' handlers: their steps are tested in order, a step that
// switches state ends the handler, and a step that does not switch falls through to the
// next one.
//
// Timer units: the durations are seconds. Timers set in START or INTERVAL (normal pulse,
// one tick a second) take them as they are; timers set from WARNING on (alert pulse) take
// secondsToTicks() of them.
class HbBreakStateMachine : public HbStateMachine
{
    Q_OBJECT
    Q_PROPERTY(int Interval READ interval WRITE setInterval)
    Q_PROPERTY(int Duration READ duration WRITE setDuration)
    Q_PROPERTY(int DurationNatural READ durationNatural WRITE setDurationNatural)
    Q_PROPERTY(int DurationPostpone READ durationPostpone WRITE setDurationPostpone)
    Q_PROPERTY(bool Overdue READ isOverdue WRITE setOverdue)
    Q_PROPERTY(int NumberOfAlerts READ numberOfAlerts WRITE setNumberOfAlerts)
    Q_PROPERTY(int NumberOfIgnores READ numberOfIgnores WRITE setNumberOfIgnores)
    Q_PROPERTY(bool MustInsist READ mustInsistFlag WRITE setMustInsistFlag)
    Q_PROPERTY(int AlertsCount READ alertsCount WRITE setAlertsCount)
    Q_PROPERTY(int IgnoresCount READ ignoresCount WRITE setIgnoresCount)
    Q_PROPERTY(bool ManualTake READ isManualTake WRITE setManualTake)
    Q_PROPERTY(bool AlertsEnabled READ alertsEnabled WRITE setAlertsEnabled)
    Q_PROPERTY(int WarningTimeout READ warningTimeout WRITE setWarningTimeout)
    Q_PROPERTY(int Enforcement READ enforcement WRITE setEnforcement)
    Q_PROPERTY(bool Postponing READ isPostponing WRITE setPostponing)
    Q_PROPERTY(bool Yielding READ isYielding WRITE setYielding NOTIFY yieldChanged)
public:
    HbBreakStateMachine(int id, QObject *parent);

    // Settings (seconds)
    int interval() const { return m_interval; }                   // activity before the break is due
    void setInterval(int seconds) { m_interval = seconds; }
    int duration() const { return m_duration; }                   // inactivity that completes a prompted break
    void setDuration(int seconds) { m_duration = seconds; }
    int durationNatural() const { return m_durationNatural; }     // inactivity that counts without a prompt
    void setDurationNatural(int seconds) { m_durationNatural = seconds; }
    int durationPostpone() const { return m_durationPostpone; }   // activity after a postpone
    void setDurationPostpone(int seconds) { m_durationPostpone = seconds; }
    int warningTimeout() const { return m_warningTimeout; }       // activity a prompt may stay unanswered
    void setWarningTimeout(int seconds) { m_warningTimeout = seconds; }
    int enforcement() const { return m_enforcement; }             // HbBreakEnforcement::Flag
    void setEnforcement(int enforcement) { m_enforcement = enforcement; }
    int numberOfAlerts() const { return m_numberOfAlerts; }       // prompts after which postponing ends
    void setNumberOfAlerts(int count) { m_numberOfAlerts = count; }
    int numberOfIgnores() const { return m_numberOfIgnores; }     // ignores per cycle from MEDIUM on
    void setNumberOfIgnores(int count) { m_numberOfIgnores = count; }

    // The running cycle
    bool isOverdue() const { return m_overdue; }
    void setOverdue(bool overdue) { m_overdue = overdue; }
    bool mustInsistFlag() const { return m_mustInsist; }          // saved and restored only
    void setMustInsistFlag(bool mustInsist) { m_mustInsist = mustInsist; }
    int alertsCount() const { return m_alertsCount; }
    void setAlertsCount(int count) { m_alertsCount = count; }
    int ignoresCount() const { return m_ignoresCount; }
    void setIgnoresCount(int count) { m_ignoresCount = count; }
    bool isManualTake() const { return m_manualTake; }
    void setManualTake(bool manualTake) { m_manualTake = manualTake; }
    bool isPostponing() const { return m_postponing; }
    void setPostponing(bool postponing) { m_postponing = postponing; }
    bool alertsEnabled() const { return m_alertsEnabled; }
    // Switching alerts off during a prompt or a break postpones it, or else ignores it.
    void setAlertsEnabled(bool enabled);
    bool isYielding() const { return m_yielding; }
    void setYielding(bool yielding);

    // Decisions: each action checks its own question again and does nothing when refused.
    virtual bool canTake() const;
    virtual void take();
    virtual bool canPostpone() const;
    virtual void postpone();
    virtual bool canIgnore() const;
    virtual void ignore();
    // New durations for a running interval, after the settings changed.
    virtual void applyTimers() {}
    // The allowances that follow from Enforcement, after it changed.
    virtual void applyWarningLevel() {}
    virtual bool mustInsist() const;

    void restart() override;

signals:
    void yieldChanged();

protected:
    // Pulse intervals: normal in START and INTERVAL, alert from WARNING on.
    static constexpr int NormalPulseInterval = 1000;
    static constexpr int AlertPulseInterval = 40;
    // INTERVAL runs at the normal pulse; START, for a quick first pulse, and the prompts at the alert pulse.
    int pulseIntervalFor(int stateId) const override;

    // Helpers for the concrete machines' pulse handlers
    // A new cycle: counters and flags cleared.
    void resetCounters();
    // A prompt had WarningTimeout of activity without an answer.
    void handleAlertTimeout();
    // The bookkeeping of every pulse: ACTIVITY counts work across pauses shorter than the
    // idle threshold, IDLE counts the current pause and starts again with every input.
    void updateActivityTimers();
    // WARNING, TAKING or INSISTING: a prompt or a break is on screen.
    bool isAlerting() const;

private:
    int m_interval = 0;
    int m_duration = 0;
    int m_durationNatural = 0;
    int m_durationPostpone = 0;
    bool m_overdue = false;          // prompted in this cycle
    int m_numberOfAlerts = 0;
    int m_numberOfIgnores = 0;
    bool m_mustInsist = false;
    int m_alertsCount = 0;           // prompts in this cycle, cleared by an ignore
    int m_ignoresCount = 0;          // ignores in this cycle
    bool m_manualTake = false;       // started by the user before it was due
    bool m_alertsEnabled = true;
    int m_warningTimeout = 30;
    int m_enforcement;               // HbBreakEnforcement::Flag
    bool m_postponing = false;       // the running interval is a postpone interval
    bool m_yielding = false;         // standing back for another break
};
