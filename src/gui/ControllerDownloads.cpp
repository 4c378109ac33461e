// SPDX-License-Identifier: MIT
// Results of the download manager and the gadget link manager: a downloaded client update
// (never installed here), the gadget registration dialog, the links-not-allowed warning, and the
// companion-error popup that nothing connects.
#include "gui/Controller.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbClock.h"
#include "core/HbLoggableUrl.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "gui/dialog/DvtError.h"
#include "gui/dialog/GadgetLinking.h"
#include "gui/dialog/Main.h"
#include "gui/framework/HbNotificationCustom.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/framework/HbNotificationType.h"

#include <QDateTime>

namespace gui {

namespace {
const QString kCategory = QStringLiteral("gui.Controller");

// Gadget statuses of the cloud service that open the registration dialog.
constexpr int kGadgetNotExist = 0;
constexpr int kGadgetUnlinked = 2;
} // namespace

void Controller_::onUpdateDownloaded(QString url)
{
    // The parameter is received by value and used only for the log line, in the form that
    // loggableUrl gives it.
    HB_TRACE(kCategory, QStringLiteral("Controller_::onUpdateDownloaded ()"));
    // Installers are not run on this platform: nothing is offered for installing.
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("Installers are not run on this platform => %1").arg(loggableUrl(url)));
}

void Controller_::onGadgetLinkStatus(const int status)
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onGadgetLinkStatus (%1)").arg(status));
    // Other statuses need no registration and end here without a dialog.
    if (status != kGadgetNotExist && status != kGadgetUnlinked)
        return;
    // The flag tells the dialog which of the two cases it has: status 2 passes true, status 0
    // passes false.
    auto *dialog = new dialog::GadgetLinking(m_mainDialog, status == kGadgetUnlinked);
    // show() returns at once, so the dialog outlives this method and cannot be a local object.
    dialog->show();
}

void Controller_::onTessaronsNotAllowed()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onTessaronsNotAllowed ()"));
    // The text has %1 in three places, and a single arg() call fills them all, because
    // QString::arg replaces every occurrence of the lowest-numbered marker.
    const QString name = HbDataStore_::instance()->setting<QString>(HbSetting::APPLICATION_DISPLAY_NAME);
    // The type given here is the key by which onTessaronsAllowed takes the warning down again, so
    // both must use the same one.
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
    // Dismisses by type, so no handle to the shown warning has to be kept between the two calls.
    HbNotificationManager_::instance()->dismissByType(HbNotificationType::TESSARONS_NOT_ALLOWED);
}

void Controller_::onDovetrelProcessError()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onDovetrelProcessError ()"));
    HbDataStore_ *store = HbDataStore_::instance();
    // With the warning switched off, the client restarts without asking; with it on, the popup
    // appears and no restart is triggered here.
    if (!store->setting<bool>(HbSetting::ENABLE_DOVETREL_RESTART_WARNING)) {
        triggerActionLater(HbAction::RESTART, 1);
        return;
    }
    showCompanionError(tr("Your %1 app requires restarting. Please select Send logs for further investigation by "
                          "Quillmaren. If this message appears again contact Quillmaren support.")
                           .arg(store->setting<QString>(HbSetting::APPLICATION_DISPLAY_NAME)));
}

void Controller_::onComputerUseComparisonError()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onComputerUseComparisonError ()"));
    HbDataStore_ *store = HbDataStore_::instance();
    // At most once a calendar day, across restarts.
    const QDateTime next = store->currentState<QDateTime>(HbCurrentState::DEVICE_USE_COMPARISON_TIMESTAMP);
    // The stored time is the earliest moment for the next report. After an error at 14:30 on the
    // 5th it is 00:00 on the 6th: another at 23:59 is dropped, and one at exactly 00:00 passes
    // because the test is strict. An invalid time, as before the first report, lets the error
    // through.
    const QDateTime now = HbClock::currentDateTime();
    if (next.isValid() && next > now)
        return;
    // Stored before the branch below, so that a silent restart counts as the day's report too.
    // Otherwise an error that came back after the restart would restart the client over and over.
    store->setCurrentState(HbCurrentState::DEVICE_USE_COMPARISON_TIMESTAMP, QDateTime(now.date().addDays(1), QTime(0, 0)));
    if (!store->setting<bool>(HbSetting::ENABLE_DOVETREL_RECORDING_WARNING)) {
        triggerActionLater(HbAction::RESTART, 1);
        return;
    }
    showCompanionError(tr("An internal process in the Quillmaren App is not measuring correctly and needs to be "
                          "re-initialized. If this is the first time you've seen this message please send a copy of "
                          "your application logs to Quillmaren support to help us with identifying the cause of this "
                          "issue so we can fix it for future versions. If this message keeps appearing regularly "
                          "contact Quillmaren support for advice on resolving it."));
}

void Controller_::showCompanionError(const QString &text)
{
    auto *dialog = new dialog::DvtError(text, m_mainDialog);
    // Nothing keeps a pointer to the dialog; Qt deletes it when the user closes it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

} // namespace gui
