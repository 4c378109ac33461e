// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/Base.h"

namespace rvt::gui::wizard {

// Confirms the safety questions before the automatic desk move is switched on.
class DeskAutoAdjust : public Base
{
    Q_OBJECT
public:
    explicit DeskAutoAdjust(QWidget *parent = nullptr);
    ~DeskAutoAdjust() override;
};

} // namespace rvt::gui::wizard
