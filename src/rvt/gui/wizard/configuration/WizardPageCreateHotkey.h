// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

namespace rvt::gui::widget {
class CreateHotkey;
}

namespace rvt::gui::wizard::configuration {

// Captures a hotkey of the user's own; complete once a valid one was captured.
class WizardPageCreateHotkey : public PageBase
{
    Q_OBJECT
public:
    explicit WizardPageCreateHotkey(QWidget *wizard);
    ~WizardPageCreateHotkey() override;

    void initializePage() override;
    void cleanupPage() override;
    bool validatePage() override;
    bool isComplete() const override;
    int nextId() const override;

    widget::CreateHotkey *capture() const { return m_capture; }

public slots:
    void onHotkeyValid();
    void onHotkeyInvalid();

private:
    void setCaptureValid(bool valid);

    widget::CreateHotkey *m_capture = nullptr;
    bool m_captureValid = false;
};

} // namespace rvt::gui::wizard::configuration
