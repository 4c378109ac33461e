// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/Base.h"

namespace rvt::gui::wizard {

// Saves the desk's current height as the sitting or the standing height.
class DeskHeightSetup : public Base
{
    Q_OBJECT
public:
    explicit DeskHeightSetup(QWidget *parent = nullptr);
    ~DeskHeightSetup() override;
};

} // namespace rvt::gui::wizard
