// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

class HbComboBox;
class HbSpinBox;

namespace rvt::gui::wizard::configuration {

// The measured desk height becomes the desk base height.
class CalibrateDesk : public PageBase
{
    Q_OBJECT
public:
    explicit CalibrateDesk(QWidget *wizard);
    ~CalibrateDesk() override;

    bool validatePage() override;
    int nextId() const override;

    HbSpinBox *spinBox() const { return m_spin; }
    HbComboBox *unitCombo() const { return m_unit; }

public slots:
    void onComboDisplayUnitIndexChanged(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    HbSpinBox *m_spin = nullptr;
    HbComboBox *m_unit = nullptr;
    int m_shownDeskHeight = 0;   // the desk's part of the height on show
};

} // namespace rvt::gui::wizard::configuration
