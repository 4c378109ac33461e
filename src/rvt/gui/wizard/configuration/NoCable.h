// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

namespace rvt::gui::wizard::configuration {

// A desk without the gadget: reminders only.
class NoCable : public PageBase
{
    Q_OBJECT
public:
    explicit NoCable(QWidget *wizard);
    ~NoCable() override;

    bool validatePage() override;
    int nextId() const override;
};

} // namespace rvt::gui::wizard::configuration
