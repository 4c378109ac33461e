// SPDX-License-Identifier: MIT
#pragma once

#include "HbState/HbBreakStateMachine.h"

namespace state {

// The longer wellbeing break (by default 5 minutes after 50 minutes of work). It prompts,
// insists once the user has stepped away, can be taken early, postponed or ignored within
// the enforcement level's allowances, and counts a long enough pause as a break taken
// without a prompt.
class MachineRestBreak_ : public HbBreakStateMachine
{
    Q_OBJECT
public:
    // The process-wide machine; tests build their own.
    static MachineRestBreak_ *instance();
    explicit MachineRestBreak_(QObject *parent = nullptr);

    void initialize() override;
    bool canTake() const override;
    // Early, before any prompt: TAKING; once prompted in this cycle: INSISTING.
    void take() override;
    void applyTimers() override;
    void applyWarningLevel() override;

    // A key of the sit-stand hotkey, while the hotkey is on: it never counts as a return to work.
    static bool isHotkeyPart(const HbRecorderEventKeyboardPtr &key);

public slots:
    // While insisting only clicks, key presses outside the hotkey and other input count.
    void onActivity(const HbRecorderEventDevicePtr &event) override;

protected:
    void afterDeserialize(const QDateTime &savedAt) override;

private slots:
    void onStartPulse();
    void onIntervalEnter();
    void onIntervalPulse();
    void onWarningEnter();
    void onWarningPulse();
    void onTakingEnter();
    void onTakingPulse();
    void onInsistingEnter();
    void onInsistingPulse();

private:
    bool countsWhileInsisting(const HbRecorderEventDevicePtr &event);

    int m_savedActivityTicks = 0;   // the interval's progress when an early break began
    int m_lastLeftButton;           // HbRecorderEventButtonState of the last mouse event
    int m_lastRightButton;          // seen while insisting
};

} // namespace state
