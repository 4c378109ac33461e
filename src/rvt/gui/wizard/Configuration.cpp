// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/Configuration.h"

#include "core/HbConfiguration.h"
#include "rvt/desk/Controller.h"
#include "rvt/gui/wizard/configuration/CableNotConnectedUsb.h"
#include "rvt/gui/wizard/configuration/CalibrateDesk.h"
#include "rvt/gui/wizard/configuration/Complete.h"
#include "rvt/gui/wizard/configuration/ConnectDevice.h"
#include "rvt/gui/wizard/configuration/DeskAutoAdjust.h"
#include "rvt/gui/wizard/configuration/DeskAutoAdjustPiezo.h"
#include "rvt/gui/wizard/configuration/DeskAutoAdjustWarning.h"
#include "rvt/gui/wizard/configuration/ElectricDeviceAvailable.h"
#include "rvt/gui/wizard/configuration/ElectricDeviceNotAvailable.h"
#include "rvt/gui/wizard/configuration/NoCable.h"
#include "rvt/gui/wizard/configuration/SelectDesk.h"
#include "rvt/gui/wizard/configuration/SettingsPresets.h"
#include "rvt/gui/wizard/configuration/SittingPosition.h"
#include "rvt/gui/wizard/configuration/StandingPosition.h"
#include "rvt/gui/wizard/configuration/Start.h"
#include "rvt/gui/wizard/configuration/TestConnection.h"
#include "rvt/gui/wizard/configuration/WizardPageChooseHotkey.h"
#include "rvt/gui/wizard/configuration/WizardPageCreateHotkey.h"
#include "rvt/gui/wizard/configuration/WorkstationFixed.h"
#include "rvt/gui/wizard/configuration/WorkstationType.h"

namespace rvt::gui::wizard {

// Builds the whole set-up flow by registering its pages under fixed numbers, which the pages
// return from nextId() to choose their successor: CableNotConnectedUsb, for instance, answers 13
// to reach TestConnection. The wizard opens on the lowest number, 0, and the order of the
// setPage() calls has no effect on the path. Whether page 14 exists and which height page comes
// first are settled once, at construction, and don't follow later changes.
Configuration::Configuration(QWidget *parent)
    : Base(CONFIGURATION, parent)
{
    using namespace configuration;
    setWindowTitle(tr("Setup"));
    // Closing destroys the wizard, including the closes made by Base, so a caller must not keep
    // using a plain pointer to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose, true);
    setOption(QWizard::HaveHelpButton, false);
    setOption(QWizard::NoCancelButtonOnLastPage, false);

    desk::Controller_ *controller = desk::Controller_::instance();
    const bool sittingFirst = controller->sittingHeightSavable();

    setPage(0, new Start(this));
    setPage(2, new WorkstationType(this));
    setPage(3, new WorkstationFixed(this));
    setPage(4, new SelectDesk(this));
    setPage(8, new ConnectDevice(this));
    setPage(9, new ElectricDeviceAvailable(this));
    setPage(10, new ElectricDeviceNotAvailable(this));
    setPage(11, new NoCable(this));
    setPage(12, new CableNotConnectedUsb(this));
    setPage(13, new TestConnection(this));
    // Without calibration the number 14 stays unregistered, so a page may only lead there when
    // this same condition holds.
    if (HbConfiguration_::instance()->allowDeskCalibration())
        setPage(14, new CalibrateDesk(this));
    // The numbers 15 and 16 hold the two heights in either order. Pages that lead to 15, such as
    // CalibrateDesk and ConnectDevice, therefore needn't know which height is asked first.
    if (sittingFirst) {
        setPage(15, new SittingPosition(this, false));
        setPage(16, new StandingPosition(this, false));
    } else {
        setPage(15, new StandingPosition(this, true));
        setPage(16, new SittingPosition(this, true));
    }
    // The namespace is spelled out because rvt::gui::wizard has a DeskAutoAdjust of its own, which
    // is a wizard and not a page.
    setPage(20, new configuration::DeskAutoAdjust(this));
    setPage(21, new DeskAutoAdjustPiezo(this));
    setPage(22, new DeskAutoAdjustWarning(this));
    setPage(18, new WizardPageChooseHotkey(this));
    setPage(19, new WizardPageCreateHotkey(this));
    setPage(23, new configuration::SettingsPresets(this));
    setPage(24, new Complete(this));

    // Both callbacks are empty: the wizard asks the desk to stop and doesn't act on the outcome.
    controller->stop([] {}, [] {});
}

Configuration::~Configuration() = default;

} // namespace rvt::gui::wizard
