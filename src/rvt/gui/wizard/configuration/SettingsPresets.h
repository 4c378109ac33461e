// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

namespace rvt::gui::widget {
class SettingsPresets;
}

namespace rvt::gui::wizard::configuration {

// The sitting and standing minutes, from the presets.
class SettingsPresets : public PageBase
{
    Q_OBJECT
public:
    explicit SettingsPresets(QWidget *wizard);
    ~SettingsPresets() override;

    bool validatePage() override;
    int nextId() const override;

    widget::SettingsPresets *presets() const { return m_presets; }

private:
    widget::SettingsPresets *m_presets = nullptr;
};

} // namespace rvt::gui::wizard::configuration
