// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

namespace rvt::gui::wizard::configuration {

// Ends the set-up for a fixed-height workstation.
class WorkstationFixed : public PageBase
{
    Q_OBJECT
public:
    explicit WorkstationFixed(QWidget *wizard);
    ~WorkstationFixed() override;

    bool validatePage() override;
    int nextId() const override;
};

} // namespace rvt::gui::wizard::configuration
