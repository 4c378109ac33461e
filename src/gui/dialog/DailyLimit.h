// SPDX-License-Identifier: MIT
#pragma once

#include "gui/dialog/Break.h"

class HbLabelText;
class HbLimitStateMachine;
class HbPushButton;
class HbSvgButton;

namespace gui::dialog {

// The daily-limit prompt: the limit as a duration, and in the insisting look an Ignore
// button above the screen blackout. It shows only while the daily limit is enforced and
// the machine's alerts are on. Built for one machine state.
class DailyLimit : public Break
{
    Q_OBJECT
public:
    // Follows the process's daily-limit machine unless given another (tests).
    explicit DailyLimit(QWidget *parent = nullptr, HbLimitStateMachine *machine = nullptr);
    ~DailyLimit() override;

    void closeClickedEvent() override;
    void showWarning() override;
    void showInsisting() override;

public slots:
    void onStateMachineUpdated();
    void onButtonClicked();

private:
    bool showsAlerts() const;

    HbLimitStateMachine *const m_limitMachine;
    const bool m_enforced;                  // the chosen preset enforces the daily limit
    int m_limit = 0;                        // seconds, the allowance of the machine's day
    int m_alertPosition = 0;                // HbDialogPositionPolicy::Flag
    HbLabelText *m_limitText = nullptr;     // "LabelDailyLimitText"
    HbPushButton *m_ignore = nullptr;       // "ButtonIgnore"
    HbSvgButton *m_ownIcon = nullptr;       // "Icon" in the content area
};

} // namespace gui::dialog
