// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

namespace rvt::gui::wizard::configuration {

// How to connect the gadget by USB-C.
class CableNotConnectedUsb : public PageBase
{
    Q_OBJECT
public:
    explicit CableNotConnectedUsb(QWidget *wizard);
    ~CableNotConnectedUsb() override;

    int nextId() const override;
};

} // namespace rvt::gui::wizard::configuration
