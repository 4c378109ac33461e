// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialog.h"

namespace rvt::gui::dialog {

// The desk's height no longer matches the saved position: OK moves it back, Cancel leaves
// the machine in wrong-position standby.
class WrongPosition : public HbDialog
{
    Q_OBJECT
public:
    WrongPosition();
    ~WrongPosition() override;

    void closeClickedEvent() override;

public slots:
    void onButtonAdjustClicked();
    void onButtonIgnoreClicked();
};

} // namespace rvt::gui::dialog
