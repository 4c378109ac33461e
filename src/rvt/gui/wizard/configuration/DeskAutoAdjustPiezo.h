// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

namespace rvt::gui::widget {
// A page built around one radio group: onOptionChanged() adjusts the final-page flag when the
// answer changes, and nextId() reads the same group to find the page that follows.
class RadioButtonOptions;
}

namespace rvt::gui::wizard::configuration {

// Does the desk detect collisions?
class DeskAutoAdjustPiezo : public PageBase
{
    Q_OBJECT
public:
    explicit DeskAutoAdjustPiezo(QWidget *wizard);
    ~DeskAutoAdjustPiezo() override;

    bool validatePage() override;
    int nextId() const override;

    widget::RadioButtonOptions *answers() const { return m_answers; }

public slots:
    void onOptionChanged(const unsigned id);

private:
    widget::RadioButtonOptions *m_answers = nullptr;
};

} // namespace rvt::gui::wizard::configuration
