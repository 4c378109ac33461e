// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

namespace rvt::gui::widget {
class DeskHeightAdjuster;
}

namespace rvt::gui::wizard::configuration {

// Saves the desk's current height as the sitting or the standing height.
class DeskHeightSetupUnknown : public PageBase
{
    Q_OBJECT
public:
    explicit DeskHeightSetupUnknown(QWidget *wizard);
    ~DeskHeightSetupUnknown() override;

    void initializePage() override;
    bool validatePage() override;
    int nextId() const override;

    int selection() const { return m_selection; }
    widget::DeskHeightAdjuster *adjuster() const { return m_adjuster; }

public slots:
    void onSittingSelected();
    void onStandingSelected();
    void onUnknownSelected();

private:
    int m_selection = 0;   // 0 none, 1 sitting, 2 standing
    widget::DeskHeightAdjuster *m_adjuster = nullptr;
};

} // namespace rvt::gui::wizard::configuration
