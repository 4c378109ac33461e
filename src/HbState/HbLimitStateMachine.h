// SPDX-License-Identifier: MIT
#pragma once

#include "HbState/HbStateMachine.h"

#include <QDate>

// The base of the limit machines: the computer use of one period (a day or a week) is
// counted against an allowance, warnings come as it runs out, and the period starts over
// when it ends. A limit is never taken: its warnings can only be postponed, and a
// postponed warning is reported as IGNORED. States are HbBreakState, timers HbBreakTimer
// (USAGE counts the period's use, ACTIVITY the use towards the next prompt or the end of
// an insisting phase; the concrete machine adds them), signal ids HbBreakSignal. The
// machines pulse every 1000 ms, so one tick is one second throughout.
class HbLimitStateMachine : public HbStateMachine
{
    Q_OBJECT
    Q_PROPERTY(int Interval READ interval WRITE setInterval)
    Q_PROPERTY(int Duration READ duration WRITE setDuration)
    Q_PROPERTY(bool Overdue READ isOverdue WRITE setOverdue)
    Q_PROPERTY(int NumberOfAlerts READ numberOfAlerts WRITE setNumberOfAlerts)
    Q_PROPERTY(int NumberOfIgnores READ numberOfIgnores WRITE setNumberOfIgnores)
    Q_PROPERTY(int AlertsCount READ alertsCount WRITE setAlertsCount)
    Q_PROPERTY(int IgnoresCount READ ignoresCount WRITE setIgnoresCount)
    Q_PROPERTY(bool AlertsEnabled READ alertsEnabled WRITE setAlertsEnabled)
    Q_PROPERTY(int WarningTimeout READ warningTimeout WRITE setWarningTimeout)
    Q_PROPERTY(int Enforcement READ enforcement WRITE setEnforcement)
    Q_PROPERTY(QDate ResetDate READ resetDate WRITE setResetDate)
    Q_PROPERTY(bool LastWarning READ isLastWarning WRITE setLastWarning)
public:
    HbLimitStateMachine(int id, QObject *parent);

    // Settings
    int interval() const { return m_interval; }                   // the allowance, seconds of use per period
    void setInterval(int seconds) { m_interval = seconds; }
    int duration() const { return m_duration; }                   // use for which a weekly prompt stays
    void setDuration(int seconds) { m_duration = seconds; }
    int warningTimeout() const { return m_warningTimeout; }       // seconds a daily warning stays
    void setWarningTimeout(int seconds) { m_warningTimeout = seconds; }
    int enforcement() const { return m_enforcement; }             // HbBreakEnforcement::Flag
    void setEnforcement(int enforcement) { m_enforcement = enforcement; }
    int numberOfAlerts() const { return m_numberOfAlerts; }       // weekly warnings once the allowance is used
    void setNumberOfAlerts(int count) { m_numberOfAlerts = count; }
    int numberOfIgnores() const { return m_numberOfIgnores; }     // derived from Enforcement only
    void setNumberOfIgnores(int count) { m_numberOfIgnores = count; }
    bool alertsEnabled() const { return m_alertsEnabled; }
    void setAlertsEnabled(bool enabled) { m_alertsEnabled = enabled; }

    // The running period
    // The allowance the period counts against: the USAGE timeout, which the daily machine
    // sets only when a day begins (a changed Interval ends a day from the next one on);
    // Interval before the first period has begun.
    int allowanceInForce() const;
    bool isOverdue() const { return m_overdue; }                  // the allowance is used up
    void setOverdue(bool overdue) { m_overdue = overdue; }
    int alertsCount() const { return m_alertsCount; }             // warnings shown
    void setAlertsCount(int count) { m_alertsCount = count; }
    int ignoresCount() const { return m_ignoresCount; }           // warnings postponed
    void setIgnoresCount(int count) { m_ignoresCount = count; }
    QDate resetDate() const { return m_resetDate; }               // the period ends on this date
    void setResetDate(const QDate &date) { m_resetDate = date; }
    bool isLastWarning() const { return m_lastWarning; }          // the last daily warning before the end
    void setLastWarning(bool lastWarning) { m_lastWarning = lastWarning; }

    // Decisions: each action checks its own question again and does nothing when refused.
    virtual bool canTake() const { return false; }                // a limit is never taken
    virtual void take() {}
    virtual bool canPostpone() const;
    virtual void postpone();
    // Plans the prompt timers for the current state; also after the settings changed.
    virtual void scheduleWarnings() {}
    // The allowances that follow from Enforcement, after it changed.
    virtual void applyEnforcement();
    virtual bool mustInsist() const;

    void restart() override;

protected:
    // Helpers for the concrete machines' pulse handlers
    // A new period: counters and Overdue cleared.
    void resetCounters();
    // The period is over: its end date came, a timer ran past the period's length, or the
    // clock was moved so far that the end date lies more than a period away.
    bool needsReset() const;
    // ACTIVITY and USAGE count while the user works and through pauses shorter than the
    // idle threshold.
    void updateUsageTimers();
    // The daily machine's period is shorter than the default week.
    void setPeriodLength(int maximumHours, int maximumDays);

private:
    int m_interval = 0;
    int m_duration = 0;
    bool m_overdue = false;
    int m_numberOfAlerts = 0;
    int m_numberOfIgnores = 0;
    int m_alertsCount = 0;
    int m_ignoresCount = 0;
    bool m_alertsEnabled = true;
    int m_warningTimeout = 30;
    int m_enforcement;               // HbBreakEnforcement::Flag
    QDate m_resetDate;               // unset: the period is over
    bool m_lastWarning = false;
    int m_maximumHours = 168;        // of a period, for needsReset
    int m_maximumDays = 7;
};
