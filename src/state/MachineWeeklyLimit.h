// SPDX-License-Identifier: MIT
#pragma once

#include "HbState/HbLimitStateMachine.h"

namespace state {

// A week's computer use against a weekly allowance: a prewarning an hour of use before
// it is used up, a warning when it is (then again after about every 30 minutes of use,
// up to NumberOfAlerts), one IGNORED for the exceeded week, and a new week after seven
// days.
class MachineWeeklyLimit_ : public HbLimitStateMachine
{
    Q_OBJECT
public:
    // The process-wide machine; tests build their own.
    static MachineWeeklyLimit_ *instance();
    explicit MachineWeeklyLimit_(QObject *parent = nullptr);

    void initialize() override;
    void scheduleWarnings() override;

protected:
    void afterDeserialize(const QDateTime &savedAt) override;

private slots:
    void onStartPulse();
    void onIntervalEnter();
    void onIntervalPulse();
    void onPrewarningEnter();
    void onPrewarningPulse();
    void onWarningEnter();
    void onWarningPulse();
    void onInsistingPulse();

private:
    // The prompt (ACTIVITY) timer for INTERVAL.
    void planPrompt();
    // The exceeded week is reported once.
    void reportExceeded();
};

} // namespace state
