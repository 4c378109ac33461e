// SPDX-License-Identifier: MIT
// Commands and event slots whose behaviour belongs to parts of the client not built yet:
// each logs its entry and does nothing more. They exist so that every action has its slot
// and every signal its receiver.
#include "gui/Controller.h"

#include "core/HbLogger.h"
#include "gui/FeatureUpdatesController.h"
#include "gui/dialog/FeatureUpdates.h"
#include "gui/dialog/Main.h"
#include "gui/framework/HbThemeManager.h"

#include <QPointer>

namespace gui {

namespace {
const QString kCategory = QStringLiteral("gui.Controller");
}

void Controller_::onActionLoadStylesheet()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => LoadStylesheet"));
    HbThemeManager_::instance()->reloadTheme();
}

void Controller_::onActionShowStatusPanelRequest()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ShowStatusPanelRequest"));
}

void Controller_::onActionDisplayStatusPanel()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => DisplayStatusPanel"));
}

void Controller_::onActionHideStatusPanel()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => HideStatusPanel"));
}

void Controller_::onActionHideStatusPanelRequest()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => HideStatusPanelRequest"));
}

void Controller_::onActionQuitSystemTray()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => QuitSystemTray"));
}

void Controller_::onActionShowSettingsFeatures()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ShowSettingsFeatures"));
}

void Controller_::onActionShowFeatureUpdates()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ShowFeatureUpdates"));
    // A new tour each time, paged by hand; gone once it is closed.
    QPointer<dialog::FeatureUpdates> tour = new dialog::FeatureUpdates(m_mainDialog, false);
    connect(tour, &dialog::FeatureUpdates::buttonCancelClicked, FeatureUpdatesController_::instance(),
            &FeatureUpdatesController_::onActionFeatureUpdatesCancelled);
    tour->exec();
    if (tour)
        tour->deleteLater();
}

void Controller_::onAppThemeChanged(int theme)
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onAppThemeChanged ()"));
}

void Controller_::onSystemTrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onSystemTrayIconActivated ()"));
}

} // namespace gui
