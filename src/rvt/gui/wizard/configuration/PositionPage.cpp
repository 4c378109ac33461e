// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/configuration/PositionPage.h"

#include "core/HbConfiguration.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "rvt/gui/utility/DeskHelper.h"
#include "rvt/gui/widget/DeskHeightAdjuster.h"
#include "rvt/gui/wizard/Base.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"

#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

namespace {
// One page class serves both heights: m_standing says which one it sets, and m_standingFirst where
// it comes in the order. On arrival the adjuster is refreshed, and on leaving validatePage()
// either has the connected desk's height saved or stores the adjuster's value for display. In the
// configuration wizard the two pages follow each other through nextId().
constexpr int kProgressSitting = 3;
} // namespace

PositionPage::PositionPage(QWidget *wizard, bool standing, bool standingFirst)
    : PageBase(wizard)
    , m_standing(standing)
    , m_standingFirst(standingFirst)
{
    setObjectName(standing ? QStringLiteral("StandingPosition") : QStringLiteral("SittingPosition"));
    m_adjuster = new widget::DeskHeightAdjuster(
        standing ? widget::DeskHeightAdjuster::Standing : widget::DeskHeightAdjuster::Sitting,
        isWizardType(Base::CONFIGURATION), this);
    QVBoxLayout *layout = detail::pageLayout();
    layout->addWidget(m_adjuster);
    setLayout(layout);
}

PositionPage::~PositionPage() = default;

void PositionPage::initializePage()
{
    utility::DeskHelper_::instance()->showUpDownControls();
    m_adjuster->refresh();
}

// Replaces Qt's default, which resets the page's fields when the user goes Back.
void PositionPage::cleanupPage() {}

void PositionPage::showEvent(QShowEvent *event)
{
    PageBase::showEvent(event);
    // Progress is recorded by the sitting page only, and only in the configuration wizard.
    if (!m_standing && isWizardType(Base::CONFIGURATION))
        HbDataStore_::instance()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, kProgressSitting);
}

bool PositionPage::validatePage()
{
    // A skipped page saves nothing, whether or not a desk is connected.
    if (isSkipping())
        return true;
    HbDataStore_ *store = HbDataStore_::instance();
    utility::DeskHelper_ *helper = utility::DeskHelper_::instance();
    if (store->currentState<bool>(HbCurrentState::SIT_STAND_CONFIGURATION_CONNECTED_DESK)) {
        const bool savable = m_standing ? helper->standingHeightSavable() : helper->sittingHeightSavable();
        // Keeps the user on the page while the desk's height can't be saved as the one this page
        // sets.
        if (!savable)
            return false;
        helper->sendSaveCurrentHeightResponse(m_standing, [] {}, [] {}, [] {});
        return true;
    }
    // Without a connected desk there is no height to check, so the value is stored as it is.
    store->setSetting(m_standing ? HbSetting::STANDING_POSITION_DISPLAY : HbSetting::SITTING_POSITION_DISPLAY,
                      m_adjuster->value());
    return true;
}

int PositionPage::nextId() const
{
    if (!isWizardType(Base::CONFIGURATION))
        return -1;
    // The page is first when both flags agree. With m_standingFirst false, the sitting page (false
    // == false) is first and goes to 16, while the standing page (true == false) is second and
    // goes on below.
    const bool first = m_standing == m_standingFirst;
    if (first)
        return 16;
    // The same choice as in NoCable::nextId(), but the helper is asked about position control
    // here.
    const bool autoAdjust = utility::DeskHelper_::instance()->hasPositionControl()
                            && HbConfiguration_::instance()->allowDeskAutoAdjust();
    return autoAdjust ? 20 : 18;
}

} // namespace rvt::gui::wizard::configuration
