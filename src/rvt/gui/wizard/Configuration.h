// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/Base.h"

namespace rvt::gui::wizard {

// Sets up the workstation, the desk connection, the heights, the hotkey and the timing.
class Configuration : public Base
{
    Q_OBJECT
public:
    explicit Configuration(QWidget *parent = nullptr);
    ~Configuration() override;
};

} // namespace rvt::gui::wizard
