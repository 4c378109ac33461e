// SPDX-License-Identifier: MIT
#pragma once

#include "gui/dialog/Break.h"

class HbBreakStateMachine;

namespace gui::dialog {

// The micro-break prompt: how far the pause has come and how long the user has worked,
// an Ignore button, and a beep and a flash for input while the break insists. One dialog
// serves the warning, taking and insisting looks of one prompt.
class Micropause : public Break
{
    Q_OBJECT
public:
    // Follows the process's micropause machine unless given another (tests).
    explicit Micropause(QWidget *parent = nullptr, HbBreakStateMachine *machine = nullptr);
    ~Micropause() override;

    void closeClickedEvent() override;
    void showWarning() override;
    void showTaking() override;
    void showInsisting() override;

public slots:
    void onStateMachineUpdated();
    void onComputerUse(const HbRecorderEventDevicePtr &event) override;

private:
    HbBreakStateMachine *machine() const;
};

} // namespace gui::dialog
