// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/Base.h"

namespace rvt::gui::wizard {

// Reconnects a lost desk or falls back to the manual desk.
class DeskError : public Base
{
    Q_OBJECT
public:
    explicit DeskError(QWidget *parent = nullptr);
    ~DeskError() override;
};

} // namespace rvt::gui::wizard
