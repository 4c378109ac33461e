// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialogPopup.h"

namespace rvt::gui::dialog {

// The gadget desk reports a controller error: Reset recalibrates, Ignore leaves it.
class DeskError : public HbDialogPopup
{
    Q_OBJECT
public:
    DeskError();
    ~DeskError() override;

    void closeClickedEvent() override;

signals:
    void deskErrorIgnored();

public slots:
    void onButtonResetClicked();
    void onButtonCloseClicked();
};

} // namespace rvt::gui::dialog
