// SPDX-License-Identifier: MIT
#pragma once

#include "HbState/HbLimitStateMachine.h"

namespace state {

// The day's computer use against a daily allowance: warnings 30, 10 and 1 minutes before
// it is used up, an insisting phase when it is, then a warning at a fixed rhythm of use,
// and a new day from the first pulse after midnight.
class MachineDailyLimit_ : public HbLimitStateMachine
{
    Q_OBJECT
    // Saved with the machine: the next warning after the allowance is used up counts from it.
    Q_PROPERTY(int LastWarningUse READ lastWarningUse WRITE setLastWarningUse)
public:
    // The process-wide machine; tests build their own.
    static MachineDailyLimit_ *instance();
    explicit MachineDailyLimit_(QObject *parent = nullptr);

    void initialize() override;
    void scheduleWarnings() override;

    // Use between two warnings once the allowance is used up (0 until first planned).
    int repeatInterval() const { return m_repeatInterval; }
    // USAGE ticks when the last warning or insisting phase began.
    int lastWarningUse() const { return m_lastWarningUse; }
    void setLastWarningUse(int ticks) { m_lastWarningUse = ticks; }

protected:
    void afterDeserialize(const QDateTime &savedAt) override;

private slots:
    void onStartPulse();
    void onIntervalEnter();
    void onIntervalPulse();
    void onWarningEnter();
    void onWarningPulse();
    void onInsistingEnter();
    void onInsistingPulse();

private:
    // Run first by every pulse but START's; false when the pulse handler must stop.
    bool checkLimit();

    int m_repeatInterval = 0;
    int m_lastWarningUse = 0;
};

} // namespace state
