// SPDX-License-Identifier: MIT
#pragma once

#include "HbState/HbBreakStateMachine.h"

namespace state {

// The micro-break: a few seconds away from keyboard and mouse after a few minutes of work.
// It counts working time, prompts when the interval has passed and reports whether the
// break was taken after a prompt (TAKEN), before any prompt (TAKEN_NATURAL) or ignored.
// It is never postponed.
class MachineMicropause_ : public HbBreakStateMachine
{
    Q_OBJECT
public:
    // The process-wide machine; tests build their own.
    static MachineMicropause_ *instance();
    explicit MachineMicropause_(QObject *parent = nullptr);

    void initialize() override;
    void applyTimers() override;
    void applyWarningLevel() override;

protected:
    void afterDeserialize(const QDateTime &savedAt) override;

private slots:
    void onStartPulse();
    void onIntervalEnter();
    void onIntervalPulse();
    void onWarningEnter();
    void onWarningPulse();
    void onTakingPulse();
    void onInsistingEnter();
    void onInsistingPulse();
};

} // namespace state
