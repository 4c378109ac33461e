// SPDX-License-Identifier: MIT
#pragma once

#include "gui/dialog/Break.h"

class HbLabelText;
class HbLimitStateMachine;
QT_BEGIN_NAMESPACE
class QFrame;
QT_END_NAMESPACE

namespace gui::dialog {

// The weekly-limit prompt: a prewarning and a warning at the bottom right that the user
// cannot dismiss, and an insisting look in the middle of the screen with this week's use
// and an Ignore button. Built for one machine state.
class WeeklyLimit : public Break
{
    Q_OBJECT
public:
    // Follows the process's weekly-limit machine unless given another (tests).
    explicit WeeklyLimit(QWidget *parent = nullptr, HbLimitStateMachine *machine = nullptr);
    ~WeeklyLimit() override;

    void closeClickedEvent() override;
    void showPrewarning() override;
    void showWarning() override;
    void showTaking() override;
    void showInsisting() override;

public slots:
    void onStateMachineUpdated();
    void onButtonClicked();

private:
    HbLimitStateMachine *const m_limitMachine;
    QFrame *m_takingContent = nullptr;      // "FrameTakingContent"
    HbLabelText *m_usage = nullptr;         // "LabelWeeklyUsageText"
    HbLabelText *m_limit = nullptr;         // "LabelWeeklyLimit"
};

} // namespace gui::dialog
