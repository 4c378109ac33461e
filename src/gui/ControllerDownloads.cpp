// SPDX-License-Identifier: MIT
// Results of the download manager and the gadget link manager: the downloaded client update
// offered once, the gadget registration dialog, the links-not-allowed warning, and the
// companion-error popup that nothing connects.
#include "gui/Controller.h"

#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "gui/dialog/DvtError.h"
#include "gui/dialog/GadgetLinking.h"
#include "gui/dialog/Main.h"
#include "gui/dialog/SoftwareUpdate.h"
#include "gui/framework/HbNotificationCustom.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/framework/HbNotificationType.h"
#include "network/HbDownloadManager.h"

#include <QGuiApplication>

namespace gui {

namespace {
const QString kCategory = QStringLiteral("gui.Controller");

// Gadget statuses of the cloud service that open the registration dialog.
constexpr int kGadgetNotExist = 0;
constexpr int kGadgetUnlinked = 2;
} // namespace

void Controller_::onUpdateDownloaded(QString url)
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onUpdateDownloaded ()"));
    if (HbDownloadManager_::instance()->filePath(url).isEmpty())
        return;
    HbDataStore_ *store = HbDataStore_::instance();
    // Offered once; the start-up installer check takes it from there.
    if (!store->currentState<QString>(HbCurrentState::UPDATE_URL).isEmpty())
        return;
    store->setCurrentState(HbCurrentState::UPDATE_URL, url);
    auto *dialog = new dialog::SoftwareUpdate(url, m_mainDialog);
    dialog->show();
}

void Controller_::onGadgetLinkStatus(const int status)
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onGadgetLinkStatus (%1)").arg(status));
    if (status != kGadgetNotExist && status != kGadgetUnlinked)
        return;
    auto *dialog = new dialog::GadgetLinking(m_mainDialog, status == kGadgetUnlinked);
    dialog->show();
}

void Controller_::onTessaronsNotAllowed()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onTessaronsNotAllowed ()"));
    const QString name = HbDataStore_::instance()->setting<QString>(HbSetting::APPLICATION_DISPLAY_NAME);
    HbNotificationManager_::instance()->showWarning(
        HbNotificationType::TESSARONS_NOT_ALLOWED,
        tr("A %1 Tessaron has been connected to your computer.\n\nTo make use of this device you will need to upgrade "
           "\nto a newer version of the %1 App.\n\nFor more information contact %1 support.")
            .arg(name),
        HbNotificationCustom::Options(HbNotificationCustom::CLOSE_BUTTON | HbNotificationCustom::OK_BUTTON));
}

void Controller_::onTessaronsAllowed()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onTessaronsAllowed ()"));
    HbNotificationManager_::instance()->dismissByType(HbNotificationType::TESSARONS_NOT_ALLOWED);
}

void Controller_::onDovetrelProcessError()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onDovetrelProcessError ()"));
    auto *dialog = new dialog::DvtError(
        tr("The %1 companion process stopped unexpectedly.").arg(QGuiApplication::applicationDisplayName()),
        m_mainDialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void Controller_::onComputerUseComparisonError()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onComputerUseComparisonError ()"));
    auto *dialog = new dialog::DvtError(
        tr("The %1 companion process reported computer use that does not match this computer's.")
            .arg(QGuiApplication::applicationDisplayName()),
        m_mainDialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

} // namespace gui
