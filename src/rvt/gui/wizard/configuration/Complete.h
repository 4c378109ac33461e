// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

class HbLabelText;

namespace rvt::gui::wizard::configuration {

// The closing page: stores that the set-up is complete.
class Complete : public PageBase
{
    Q_OBJECT
public:
    explicit Complete(QWidget *wizard);
    ~Complete() override;

    bool validatePage() override;

    HbLabelText *trayLabel() const { return m_tray; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateWayBack();

    HbLabelText *m_done = nullptr;
    HbLabelText *m_tray = nullptr;   // how to find the settings again
};

} // namespace rvt::gui::wizard::configuration
