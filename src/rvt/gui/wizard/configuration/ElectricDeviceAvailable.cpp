// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelText.h"
#include "rvt/gui/wizard/configuration/ElectricDeviceAvailable.h"

#include "rvt/gui/widget/RadioButtonOptions.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"

#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

namespace {
// Asks whether the pictured device is on the user's workstation and branches on the answer. The
// radio group holds the only state: nextId() reads it directly, and nothing is stored.
constexpr double kPictureScale = 0.45;
} // namespace

ElectricDeviceAvailable::ElectricDeviceAvailable(QWidget *wizard)
    : PageBase(wizard)
    , m_answers(new widget::RadioButtonOptions(this))
{
    m_answers->addOption(0, tr("Yes"));
    m_answers->addOption(1, tr("No"));
    // With Yes preselected, a user who just clicks Next goes to page 12.
    m_answers->setCurrentOption(0);
    QVBoxLayout *layout = detail::pageLayout();
    layout->addWidget(detail::textLabel(tr("Do you have this on your sit-stand workstation?"), this,
                                        QStringLiteral("ElectricDeviceAvailableLabel")));
    layout->addSpacing(10);
    layout->addLayout(detail::answersRow(m_answers));
    layout->addWidget(detail::filler(this));
    layout->addLayout(detail::pictureRow(detail::picture(320, this, kPictureScale)));
    setLayout(layout);
}

ElectricDeviceAvailable::~ElectricDeviceAvailable() = default;

int ElectricDeviceAvailable::nextId() const
{
    // Only id 1 (No) leads to page 10, where the ids added above matter; any other value, such as
    // 0 for Yes, gives 12.
    return m_answers->currentOption() == 1 ? 10 : 12;
}

} // namespace rvt::gui::wizard::configuration
