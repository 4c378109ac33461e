// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

// A page with one radio group and one picture: the slot sets the picture's visibility when the
// option changes, and nextId() turns the current option into the id of the page that follows.
QT_BEGIN_NAMESPACE
class QLabel;
QT_END_NAMESPACE

namespace rvt::gui::widget {
class RadioButtonOptions;
}

namespace rvt::gui::wizard::configuration {

// Electric or manual sit-stand workstation.
class SelectDesk : public PageBase
{
    Q_OBJECT
public:
    explicit SelectDesk(QWidget *wizard);
    ~SelectDesk() override;

    int nextId() const override;
    widget::RadioButtonOptions *answers() const { return m_answers; }

public slots:
    void onRadioButtonOptionChanged(const unsigned id);

private:
    widget::RadioButtonOptions *m_answers = nullptr;
    QLabel *m_picture = nullptr;
};

} // namespace rvt::gui::wizard::configuration
