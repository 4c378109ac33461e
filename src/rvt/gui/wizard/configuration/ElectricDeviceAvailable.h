// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

namespace rvt::gui::widget {
class RadioButtonOptions;
}

namespace rvt::gui::wizard::configuration {

// Is the gadget fitted to the electric desk?
class ElectricDeviceAvailable : public PageBase
{
    Q_OBJECT
public:
    explicit ElectricDeviceAvailable(QWidget *wizard);
    ~ElectricDeviceAvailable() override;

    int nextId() const override;
    widget::RadioButtonOptions *answers() const { return m_answers; }

private:
    widget::RadioButtonOptions *m_answers = nullptr;
};

} // namespace rvt::gui::wizard::configuration
