// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelText.h"
#include "rvt/gui/wizard/configuration/NoCable.h"

#include "core/HbConfiguration.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "rvt/desk/Controller.h"
#include "rvt/desk/HbFeature.h"
#include "rvt/gui/wizard/Base.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"

#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

namespace {
// Sets the wizard up for a desk that isn't connected, where only reminders are possible.
// validatePage() marks the desk as unconnected and stores starting values for both display
// heights; on a final page it also changes the lasting setting and tells the desk controller.
// nextId() then ends the wizard or picks the next configuration page.
constexpr int kSittingDisplay = 24;
constexpr int kStandingDisplay = 48;
} // namespace

NoCable::NoCable(QWidget *wizard)
    : PageBase(wizard)
{
    QVBoxLayout *layout = detail::pageLayout();
    layout->addWidget(detail::textLabel(
        tr("If your sit-stand workstation has mechanical wind-up or pneumatic adjustment the Quillmaren app won't be "
           "able to monitor the workstation height or move your workstation automatically for you. Sit-stand "
           "reminders can still be displayed when you need to change position, but you'll need to be honest about "
           "whether you've changed your workstation when prompted.\n\nClick Next or Finish to try this option. You "
           "can still swap to using a fully connected workstation later."),
        this));
    layout->addWidget(detail::filler(this));
    setLayout(layout);
}

NoCable::~NoCable() = default;

bool NoCable::validatePage()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // PositionPage::validatePage() reads this state: when it is false, that page stores the
    // adjuster's value in the display settings written below and saves no desk height.
    store->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_CONNECTED_DESK, false);
    store->setSetting(HbSetting::SITTING_POSITION_DISPLAY, kSittingDisplay);
    store->setSetting(HbSetting::STANDING_POSITION_DISPLAY, kStandingDisplay);
    // True outside the configuration wizard, as nextId() returns -1 there.
    if (isFinalPage()) {
        store->setSetting(HbSetting::CONNECTED_DESK, false);
        // The setting is read back and inverted, so it has to be written first: false there
        // becomes true here.
        desk::Controller_::instance()->setAllowManualDriver(!store->setting<bool>(HbSetting::CONNECTED_DESK));
    }
    return true;
}

int NoCable::nextId() const
{
    if (!isWizardType(Base::CONFIGURATION))
        return -1;
    // Both conditions must hold for page 20. A desk with position control still gets 18 when the
    // configuration doesn't allow automatic adjustment.
    const bool autoAdjust = desk::Controller_::instance()->hasFeature(desk::HbFeature::POSITION_CONTROL)
                            && HbConfiguration_::instance()->allowDeskAutoAdjust();
    return autoAdjust ? 20 : 18;
}

} // namespace rvt::gui::wizard::configuration
