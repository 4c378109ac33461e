// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/wizard/PageBase.h"

class HbLabelLink;

namespace rvt::gui::wizard::configuration {

// What the user misses without the gadget.
class ElectricDeviceNotAvailable : public PageBase
{
    Q_OBJECT
public:
    explicit ElectricDeviceNotAvailable(QWidget *wizard);
    ~ElectricDeviceNotAvailable() override;

    int nextId() const override;
    HbLabelLink *websiteLink() const { return m_link; }

private:
    HbLabelLink *m_link = nullptr;
};

} // namespace rvt::gui::wizard::configuration
