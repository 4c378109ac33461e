// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/configuration/WorkstationFixed.h"

#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "gui/framework/HbLabelRich.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"

#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

namespace {
// Closing page for a fixed-height workstation: it tells the user where to switch later, and has no
// successor. Its one lasting effect is in validatePage(), which stores this progress value when
// the user finishes; leaving the wizard another way does not store it.
constexpr int kProgressFixedHeight = 101;
} // namespace

WorkstationFixed::WorkstationFixed(QWidget *wizard)
    : PageBase(wizard)
{
    QVBoxLayout *layout = detail::pageLayout();
    // The name goes into rich text, hence the escaped form.
    layout->addWidget(detail::richLabel(
        tr("When you're next using a sit-stand workstation open the %1 app and under the <b>Sit-stand</b> tab "
           "choose option <b>Sit-stand workstation</b> to begin using the sit-stand features.")
            .arg(detail::richDisplayName()),
        this, QStringLiteral("WorkstationTypeLabel")));
    layout->addStretch();
    setLayout(layout);
}

WorkstationFixed::~WorkstationFixed() = default;

bool WorkstationFixed::validatePage()
{
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, kProgressFixedHeight);
    return true;
}

int WorkstationFixed::nextId() const
{
    // No next page, which makes the wizard offer Finish here.
    return -1;
}

} // namespace rvt::gui::wizard::configuration
