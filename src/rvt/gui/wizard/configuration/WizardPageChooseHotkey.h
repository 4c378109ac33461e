// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

class HbComboBox;

namespace rvt::gui::widget {
class RadioButtonOptions;
}

namespace rvt::gui::wizard::configuration {

// Chooses the sit-stand hotkey from the presets, leads to capturing one, or turns it off.
class WizardPageChooseHotkey : public PageBase
{
    Q_OBJECT
public:
    explicit WizardPageChooseHotkey(QWidget *wizard);
    ~WizardPageChooseHotkey() override;

    bool validatePage() override;
    int nextId() const override;

    widget::RadioButtonOptions *answers() const { return m_answers; }
    HbComboBox *combo() const { return m_combo; }

public slots:
    void onRadioOptionChanged(int optId);

protected:
    void showEvent(QShowEvent *event) override;

private:
    widget::RadioButtonOptions *m_answers = nullptr;
    HbComboBox *m_combo = nullptr;
};

} // namespace rvt::gui::wizard::configuration
