// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

namespace rvt::gui::widget {
// Wizard page that owns one group of radio options; nextId() turns the chosen id into a page
// number, and answers() exposes the group.
class RadioButtonOptions;
}

namespace rvt::gui::wizard::configuration {

// Sit-stand or fixed-height workstation.
class WorkstationType : public PageBase
{
    Q_OBJECT
public:
    explicit WorkstationType(QWidget *wizard);
    ~WorkstationType() override;

    int nextId() const override;
    widget::RadioButtonOptions *answers() const { return m_answers; }

private:
    widget::RadioButtonOptions *m_answers = nullptr;
};

} // namespace rvt::gui::wizard::configuration
