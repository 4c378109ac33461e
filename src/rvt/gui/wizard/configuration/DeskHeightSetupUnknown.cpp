// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/configuration/DeskHeightSetupUnknown.h"

#include "rvt/gui/utility/DeskHelper.h"
#include "rvt/gui/widget/DeskHeightAdjuster.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"

#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

namespace {
// Lets the user say whether the desk now stands at the sitting or the standing height, and has
// that height saved. The adjuster's three signals set m_selection, which validatePage() reads when
// the user finishes. A page being skipped passes without saving.
constexpr int kNone = 0;
constexpr int kSitting = 1;
constexpr int kStanding = 2;
} // namespace

DeskHeightSetupUnknown::DeskHeightSetupUnknown(QWidget *wizard)
    : PageBase(wizard)
{
    setObjectName(QStringLiteral("DeskHeightSetupUnknown"));
    setSkippable(true);
    // Matches nextId(), which has no page to offer after this one.
    setFinalPage(true);
    m_adjuster = new widget::DeskHeightAdjuster(widget::DeskHeightAdjuster::Choosing, false, this);
    connect(m_adjuster, &widget::DeskHeightAdjuster::sittingSelected, this, &DeskHeightSetupUnknown::onSittingSelected);
    connect(m_adjuster, &widget::DeskHeightAdjuster::standingSelected, this,
            &DeskHeightSetupUnknown::onStandingSelected);
    connect(m_adjuster, &widget::DeskHeightAdjuster::unknownSelected, this, &DeskHeightSetupUnknown::onUnknownSelected);
    QVBoxLayout *layout = detail::pageLayout();
    layout->addWidget(m_adjuster);
    setLayout(layout);
}

DeskHeightSetupUnknown::~DeskHeightSetupUnknown() = default;

void DeskHeightSetupUnknown::onSittingSelected()
{
    m_selection = kSitting;
}

void DeskHeightSetupUnknown::onStandingSelected()
{
    m_selection = kStanding;
}

void DeskHeightSetupUnknown::onUnknownSelected()
{
    m_selection = kNone;
}

void DeskHeightSetupUnknown::initializePage()
{
    // Runs when the user arrives on the page, so the controls and the adjuster are brought up to
    // date then and not just at construction.
    utility::DeskHelper_::instance()->showUpDownControls();
    m_adjuster->refresh();
}

bool DeskHeightSetupUnknown::validatePage()
{
    if (isSkipping())
        return true;
    // Returning false keeps the wizard on this page until a height has been picked.
    if (m_selection == kNone)
        return false;
    utility::DeskHelper_ *helper = utility::DeskHelper_::instance();
    const bool standing = m_selection == kStanding;
    // Only the chosen height is checked: with kStanding the helper is asked about the standing
    // height, and a refusal also keeps the user here.
    if (!(standing ? helper->standingHeightSavable() : helper->sittingHeightSavable()))
        return false;
    // The three callbacks are empty, so nothing reported through them changes the result of this
    // method.
    helper->sendSaveCurrentHeightResponse(standing, [] {}, [] {}, [] {});
    return true;
}

int DeskHeightSetupUnknown::nextId() const
{
    return -1;
}

} // namespace rvt::gui::wizard::configuration
