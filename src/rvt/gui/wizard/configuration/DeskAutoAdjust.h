// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

namespace rvt::gui::widget {
class RadioButtonOptions;
}

namespace rvt::gui::wizard::configuration {

// Whether the desk moves on by itself to the next position.
class DeskAutoAdjust : public PageBase
{
    Q_OBJECT
public:
    explicit DeskAutoAdjust(QWidget *wizard);
    ~DeskAutoAdjust() override;

    bool validatePage() override;
    int nextId() const override;

    widget::RadioButtonOptions *answers() const { return m_answers; }

private:
    widget::RadioButtonOptions *m_answers = nullptr;
};

} // namespace rvt::gui::wizard::configuration
