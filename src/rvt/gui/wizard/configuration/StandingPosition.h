// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/configuration/PositionPage.h"

namespace rvt::gui::wizard::configuration {

// Saves the standing height.
class StandingPosition : public PositionPage
{
    Q_OBJECT
public:
    StandingPosition(QWidget *wizard, bool standingFirst)
        : PositionPage(wizard, true, standingFirst)
    {
    }
};

} // namespace rvt::gui::wizard::configuration
