// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/DeskHeightSetup.h"

#include "rvt/gui/wizard/configuration/DeskHeightSetupUnknown.h"

namespace rvt::gui::wizard {

// Runs a single page, 25, and gives the common buttons new meanings for it.
DeskHeightSetup::DeskHeightSetup(QWidget *parent)
    : Base(DESK_HEIGHT_SETUP, parent)
{
    setOption(QWizard::NoDefaultButton, true);
    setOption(QWizard::NoBackButtonOnLastPage, true);
    setPage(25, new configuration::DeskHeightSetupUnknown(this));
    setButtonText(QWizard::FinishButton, tr("Save"));
    // Replaces the "Skip" that Base's constructor set; clicks still go to
    // Base::onCustomButtonClicked(), and the button shows only on a skippable page.
    setButtonText(QWizard::CustomButton1, tr("Cancel"));
}

DeskHeightSetup::~DeskHeightSetup() = default;

} // namespace rvt::gui::wizard
