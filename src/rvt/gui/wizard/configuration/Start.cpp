// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/configuration/Start.h"

#include "HbHardware/HbGadgetManager.h"
#include "core/HbConfiguration.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "gui/framework/HbLabelText.h"
#include "rvt/desk/Controller.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"
#include "tessaron/HbTessaron.h"

#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

// Welcome page of the set-up, whose main work is choosing the route. Next leads to 14 or 15 when a
// desk is connected and not manually driven, to 8 when gadgets were discovered and the Tessaron is
// allowed, and to 2 otherwise. The desk test comes first, so a connected desk wins over discovered
// gadgets.
Start::Start(QWidget *wizard)
    : PageBase(wizard)
{
    setFocusPolicy(Qt::StrongFocus);
    const QString text = tr("Click Next to configure the %1 sit-stand reminders feature").arg(detail::displayName());
    QVBoxLayout *layout = detail::pageLayout();
    layout->addWidget(detail::textLabel(text, this), 0, Qt::AlignTop);
    layout->addWidget(detail::filler(this));
    layout->addLayout(detail::pictureRow(detail::picture(300, this)));
    setLayout(layout);
    setAccessibleName(text);
}

Start::~Start() = default;

int Start::nextId() const
{
    desk::Controller_ *controller = desk::Controller_::instance();
    const bool connectedDesk = controller->isConnected() && !controller->isManualDriver();
    // Although const, this call writes shared state. Storing false as well as true keeps an
    // earlier answer from outliving a desk that has since disconnected.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_CONNECTED_DESK, connectedDesk);
    if (connectedDesk)
        return HbConfiguration_::instance()->allowDeskCalibration() ? 14 : 15;
    if (!HbGadgetManager_::instance()->getDiscoveredGadgets().isEmpty() && HbTessaron_::instance()->isAllowed())
        return 8;
    return 2;
}

} // namespace rvt::gui::wizard::configuration
