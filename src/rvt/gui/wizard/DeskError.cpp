// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/DeskError.h"

#include "rvt/gui/wizard/configuration/CableNotConnectedUsb.h"
#include "rvt/gui/wizard/configuration/ElectricDeviceAvailable.h"
#include "rvt/gui/wizard/configuration/ElectricDeviceNotAvailable.h"
#include "rvt/gui/wizard/configuration/NoCable.h"
#include "rvt/gui/wizard/configuration/SelectDesk.h"
#include "rvt/gui/wizard/configuration/TestConnection.h"

namespace rvt::gui::wizard {

// Reuses the connection pages of the full set-up under the same numbers, so that a page's
// nextId(), such as the 13 from CableNotConnectedUsb, finds the same target here. It opens on page
// 4, the lowest number, and Base closes it once a desk that isn't manual is connected.
DeskError::DeskError(QWidget *parent)
    : Base(DESK_ERROR, parent)
{
    using namespace configuration;
    setOption(QWizard::NoCancelButtonOnLastPage, false);
    setPage(4, new SelectDesk(this));
    setPage(9, new ElectricDeviceAvailable(this));
    setPage(10, new ElectricDeviceNotAvailable(this));
    setPage(11, new NoCable(this));
    setPage(12, new CableNotConnectedUsb(this));
    setPage(13, new TestConnection(this));
}

DeskError::~DeskError() = default;

} // namespace rvt::gui::wizard
