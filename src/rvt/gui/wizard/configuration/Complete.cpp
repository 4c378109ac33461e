// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/configuration/Complete.h"

#include "app/HbSystemTrayIcon.h"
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
// Ends the set-up by telling the user where the settings are and, on confirmation, by writing the
// final values. The hint is rebuilt at each show together with the accessible name. The
// connected-desk value is held in the current state while the wizard runs, and validatePage()
// copies it to the setting before it marks the progress as 100.
constexpr int kProgressComplete = 100;
constexpr int kSittingDisplay = 24;
constexpr int kStandingDisplay = 48;

// Where the settings are found again: the tray icon, or the status panel's menu on a desktop
// without a tray.
QString wayBack()
{
    const QString name = Controller_::instance()->applicationDisplayName();
    // A free function has no translation context, so it borrows tr() from Complete.
    if (HbSystemTrayIcon_::isSystemTrayAvailable())
        return Complete::tr("To adjust your settings in the future just double-click on the %1 icon in the system "
                            "tray to open the settings page.")
            .arg(name);
    return Complete::tr("To adjust your settings in the future just open the menu of the %1 status panel and "
                        "choose Settings.")
        .arg(name);
}
} // namespace

Complete::Complete(QWidget *wizard)
    : PageBase(wizard)
{
    // Lets the page itself take keyboard focus, so that its accessible name can be read out.
    setFocusPolicy(Qt::StrongFocus);
    m_done = detail::textLabel(tr("Setup is now complete."), this);
    m_tray = detail::textLabel(QString(), this);
    QVBoxLayout *layout = detail::pageLayout();
    layout->addWidget(m_done);
    layout->addSpacing(10);
    layout->addWidget(m_tray);
    layout->addStretch();
    setLayout(layout);
    // Must follow the creation of both labels, since it reads the text of each.
    updateWayBack();
}

void Complete::updateWayBack()
{
    m_tray->setText(wayBack());
    setAccessibleName(detail::joined({m_done->text(), m_tray->text()}));
}

Complete::~Complete() = default;

void Complete::showEvent(QShowEvent *event)
{
    PageBase::showEvent(event);
    // The tray may have come or gone since the page was made.
    updateWayBack();
    // Set anew at each show, after the text, so the label follows the current monitor-only mode.
    m_tray->setVisible(!Controller_::instance()->isMonitorOnly());
}

bool Complete::validatePage()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // Without permission for the Tessaron the desk counts as not connected, and the two display
    // positions get fixed values, 24 and 48. This must come before the copy below, which then
    // stores false as well.
    if (!HbTessaron_::instance()->isAllowed()) {
        store->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_CONNECTED_DESK, false);
        store->setSetting(HbSetting::SITTING_POSITION_DISPLAY, kSittingDisplay);
        store->setSetting(HbSetting::STANDING_POSITION_DISPLAY, kStandingDisplay);
    }
    store->setSetting(HbSetting::CONNECTED_DESK,
                      store->currentState<bool>(HbCurrentState::SIT_STAND_CONFIGURATION_CONNECTED_DESK));
    store->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, kProgressComplete);
    // Nothing here can hold back Finish.
    return true;
}

} // namespace rvt::gui::wizard::configuration
