// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/configuration/PositionPage.h"

namespace rvt::gui::wizard::configuration {

// Saves the sitting height.
class SittingPosition : public PositionPage
{
    Q_OBJECT
public:
    SittingPosition(QWidget *wizard, bool standingFirst)
        : PositionPage(wizard, false, standingFirst)
    {
    }
};

} // namespace rvt::gui::wizard::configuration
