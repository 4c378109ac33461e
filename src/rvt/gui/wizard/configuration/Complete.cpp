// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/configuration/Complete.h"

#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbLabelText.h"
#include "rvt/gui/Controller.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"
#include "tessaron/HbTessaron.h"

#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

namespace {
constexpr int kProgressComplete = 100;
constexpr int kSittingDisplay = 24;
constexpr int kStandingDisplay = 48;
} // namespace

Complete::Complete(QWidget *wizard)
    : PageBase(wizard)
{
    setFocusPolicy(Qt::StrongFocus);
    const QString done = tr("Setup is now complete.");
    const QString tray = tr("To adjust your settings in the future just double-click on the %1 icon in the system "
                            "tray to open the settings page.")
                             .arg(Controller_::instance()->applicationDisplayName());
    m_tray = detail::textLabel(tray, this);
    QVBoxLayout *layout = detail::pageLayout();
    layout->addWidget(detail::textLabel(done, this));
    layout->addSpacing(10);
    layout->addWidget(m_tray);
    layout->addStretch();
    setLayout(layout);
    setAccessibleName(detail::joined({done, tray}));
}

Complete::~Complete() = default;

void Complete::showEvent(QShowEvent *event)
{
    PageBase::showEvent(event);
    m_tray->setVisible(!Controller_::instance()->isMonitorOnly());
}

bool Complete::validatePage()
{
    HbDataStore_ *store = HbDataStore_::instance();
    if (!HbTessaron_::instance()->isAllowed()) {
        store->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_CONNECTED_DESK, false);
        store->setSetting(HbSetting::SITTING_POSITION_DISPLAY, kSittingDisplay);
        store->setSetting(HbSetting::STANDING_POSITION_DISPLAY, kStandingDisplay);
    }
    store->setSetting(HbSetting::CONNECTED_DESK,
                      store->currentState<bool>(HbCurrentState::SIT_STAND_CONFIGURATION_CONNECTED_DESK));
    store->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, kProgressComplete);
    return true;
}

} // namespace rvt::gui::wizard::configuration
