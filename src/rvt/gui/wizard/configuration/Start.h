// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

namespace rvt::gui::wizard::configuration {

// The welcome page: it decides whether the workstation questions are needed.
class Start : public PageBase
{
    Q_OBJECT
public:
    explicit Start(QWidget *wizard);
    ~Start() override;

    int nextId() const override;
};

} // namespace rvt::gui::wizard::configuration
