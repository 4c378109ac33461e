// SPDX-License-Identifier: MIT
// Synchronisation commands and results: sign-in, the outcome of each synchronisation in the
// current state and the sync-status machine, downloaded settings applied, a new client
// version fetched, logout, and the wellbeing-rating notice.
#include "gui/Controller.h"
#include "gui/detail/ControllerLog.h"

#include "analysis/HbAnalysisListener.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLinkOpener.h"
#include "core/HbLogger.h"
#include "data/HbCategoryRatings.h"
#include "data/HbDataStore.h"
#include "gui/dialog/Main.h"
#include "gui/dialog/MainScreen.h"
#include "gui/dialog/StatusPanel.h"
#include "gui/framework/HbLinkNotice.h"
#include "gui/framework/HbNotification.h"
#include "gui/framework/HbNotificationCustom.h"
#include "gui/framework/HbNotificationLevel.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/framework/HbNotificationType.h"
#include "gui/framework/HbNotificationWindow.h"
#include "network/HbDownloadManager.h"
#include "network/HbSyncController.h"
#include "state/HbBreaks.h"
#include "state/MachineSynchronizeStatus.h"

#include <QAction>
#include <QMap>

namespace gui {

namespace {
using detail::logAction;
using detail::trace;
// Turns sign-in, synchronisation and wellbeing-rating commands and signals into stored state, log
// lines and notices. The synchronise commands hand the work to HbSyncController_, while the result
// slots go the other way and write what a run proved into the current state. ACCESS_TOKEN ties
// them together: a completed run enables the client only while a token is stored, and logout
// empties it. The previous rating arrives through a slot of its own and is held in
// m_previousRating, so it has to come before the category-ratings slot that prints it as the old
// value.
const QString kCategory = QStringLiteral("gui.Controller");

// Overall wellbeing levels by code, built once with the language of that moment.
QString levelName(int level)
{
    static const QMap<int, QString> names{
        {0, Controller_::tr("Null")},       {501, Controller_::tr("Excellent")},
        {502, Controller_::tr("Good")},     {503, Controller_::tr("Fair")},
        {504, Controller_::tr("Improve")},  {505, Controller_::tr("Improve ASAP")},
    };
    // A code outside the table gives an empty string, not an error: 503 gives Fair, 600 gives an
    // empty name.
    return names.value(level);
}
} // namespace

// Commands

void Controller_::onActionSynchronize()
{
    logAction("Synchronize");
    HbSyncController_::instance()->synchronize();
}

void Controller_::onActionSynchronizeData()
{
    logAction("SynchronizeData");
    HbSyncController_::instance()->synchronizeData();
}

void Controller_::onActionSynchronizeSettings()
{
    logAction("SynchronizeSettings");
    HbSyncController_::instance()->synchronizeSettings();
}

void Controller_::onActionClearSyncUrl()
{
    logAction("ClearSyncUrl");
    // SupportEmail::serverName() reads the same setting, and an empty value there gives an empty
    // server name in the subject of a support e-mail.
    HbDataStore_::instance()->setSetting(HbSetting::SYNCHRONIZE_URL, QString());
}

void Controller_::onActionLogout()
{
    logAction("Logout");
    refreshFeatureState();
    HbDataStore_ *store = HbDataStore_::instance();
    // These two values are a bool and a byte array, so they are written apart from the loop below,
    // which stores the same empty string under each of its keys.
    store->setCurrentState(HbCurrentState::ENABLED, true);
    store->setCurrentState(HbCurrentState::STATE_MACHINES_DATA, QByteArray());
    // Raised in the same step that empties the stored machine data, so the flag and the data
    // agree.
    m_machinesForgotten = true;
    // ACCESS_TOKEN has to be among these: onSynchronizeComplete() tests it, so a run that ends
    // after logout leaves ENABLED and APP_FIRST_RUN alone. With SERVER_URL emptied,
    // onActionViewWellbeingReportOnline() has no address left to pass on.
    for (const HbCurrentState::Flag id :
         {HbCurrentState::SERVER_URL, HbCurrentState::CONFIGURATION_SETTINGS_URL, HbCurrentState::BREAK_SETTINGS_URL,
          HbCurrentState::SIT_STAND_SETTINGS_URL, HbCurrentState::ACCESS_TOKEN, HbCurrentState::REFRESH_TOKEN,
          HbCurrentState::USER_FIRST_NAME, HbCurrentState::USER_LAST_NAME, HbCurrentState::USER_EMAIL,
          HbCurrentState::RESTORE_SCREEN})
        store->setCurrentState(id, QString());
}

void Controller_::onActionViewWellbeingReportOnline()
{
    logAction("ViewWellbeingReportOnline");
    // The server's address: opened only as a web page, through the one opener. The action
    // comes from the status panel and notifications too, with the main window hidden.
    QWidget *parent = m_mainDialog && m_mainDialog->isVisible() ? m_mainDialog : nullptr;
    // The address is read from the current state on each call, so a logout or a newly received
    // address counts from the next click.
    HbLinkNotice::openLink(parent, HbDataStore_::instance()->currentState<QString>(HbCurrentState::SERVER_URL),
                           tr("There is no Wellbeing report to open: the Quillmaren service has not given its "
                              "address."));
}

void Controller_::onActionShowStatusSynchronize()
{
    logAction("ShowStatusSynchronize");
}

// Results

void Controller_::onSynchronizeAuthenticateStart(QString url)
{
    trace("onSynchronizeAuthenticateStart");
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory, QStringLiteral("Preparing to activate client."));
    // Raised here and lowered by onSynchronizeComplete() once an access token is stored. A sign-in
    // cancelled in between leaves it raised, as the cancel slot only writes a trace.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::APP_FIRST_RUN, true);
    HbLinkOpener::openLink(url);
}

void Controller_::onSynchronizeAuthenticateComplete()
{
    trace("onSynchronizeAuthenticateComplete");
}

void Controller_::onSynchronizeAuthenticateCancelled()
{
    trace("onSynchronizeAuthenticateCancelled");
}

void Controller_::onSynchronizeStartOrQueueUpdated()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onSynchronizeStartOrQueueUpdate ()"));
    // The upload that follows carries the latest use.
    HbAnalysisListener_::instance()->persist();
}

// Completion does not mean success, so the slot asks the sync controller how the run ended before
// it reports a good one. The token check is independent of that outcome: a run with errors still
// enables a client that is signed in.
void Controller_::onSynchronizeComplete()
{
    trace("onSynchronizeComplete");
    // A cancelled run proved nothing: the time of an earlier failure stays.
    const HbSyncController_ *sync = HbSyncController_::instance();
    // The argument true reports a good run, false in onSynchronizeError() a failed one. Without
    // the hasErrors() test, a run that failed and then completed would overwrite what the error
    // slot had just recorded.
    if (!sync->hasErrors() && !sync->wasCancelled())
        state::MachineSynchronizeStatus_::instance()->updateErrorTimestamp(true);
    HbDataStore_ *store = HbDataStore_::instance();
    if (!store->currentState<QString>(HbCurrentState::ACCESS_TOKEN).isEmpty()) {
        // Written only when it reads false, so an enabled client does not get the same value
        // stored after each run.
        if (!store->currentState<bool>(HbCurrentState::ENABLED))
            store->setCurrentState(HbCurrentState::ENABLED, true);
        store->setCurrentState(HbCurrentState::APP_FIRST_RUN, false);
    }
    // The panel's readouts follow the new data.
    if (m_statusPanel)
        m_statusPanel->refresh();
}

void Controller_::onSynchronizeCancel()
{
    trace("onSynchronizeCancel");
}

void Controller_::onSynchronizeError()
{
    trace("onSynchronizeError");
    state::MachineSynchronizeStatus_::instance()->updateErrorTimestamp(false);
}

// Carries downloaded settings into the running program: the configuration hash is checked first
// and the feature state refreshed last, after the breaks and the quit action have taken their new
// values. The sit-stand update is queued rather than run inside this slot.
void Controller_::onSynchronizeSettingsUpdated()
{
    trace("onSynchronizeSettingsUpdated");
    checkConfigurationHash();
    triggerActionLater(HbAction::SITSTAND_UPDATE, 1);
    // Only the breaks screen is reloaded, and only while it is in view; with another screen open
    // or the window hidden, nothing is redrawn here.
    if (m_mainDialog && m_mainDialog->isVisible()
        && m_mainDialog->currentScreen() == dialog::MainScreen::BREAKS_AND_EXERCISES)
        m_mainDialog->reload(false);
    HbBreaks_::instance()->applySettings();
    // The lookup can come back without an action, hence the test. ALLOW_EXIT is read again on each
    // update, so the quit command can be both withdrawn and given back while the program runs.
    if (QAction *quit = actionById(HbAction::QUIT_USER))
        quit->setEnabled(HbDataStore_::instance()->setting<bool>(HbSetting::ALLOW_EXIT));
    refreshFeatureState();
}

void Controller_::onSynchronizeVersionUpdate(QString url, QString version, QString hash)
{
    trace("onSynchronizeVersionUpdate");
    // Only the version is used, for the log line; the address and the hash are there because the
    // signal carries them.
    Q_UNUSED(url)
    Q_UNUSED(hash)
    // Updates of the client come through the system's packages: the offer goes no further.
    HbLogger_::instance()->log(HbLogLevel::DEBUG, kCategory,
                               QStringLiteral("Client installers are not fetched on this platform => %1").arg(version));
}

void Controller_::onSynchronizePreviousRatingUpdated(int level)
{
    trace("onSynchronizePreviousRatingUpdated");
    // Read by onSynchronizeCategoryRatingsUpdate(); a stored 503 appears there as "was Fair".
    m_previousRating = level;
}

// Builds one set of texts, then shows it as rows in a notification window or, if such windows are
// disabled, as a single HTML message. The status picks the wording: 0 for a first rating, 1 for a
// rise, 2 for a fall. Status 1 with level 502 and a previous 503 gives "Good (was Fair)".
void Controller_::onSynchronizeCategoryRatingsUpdate(int status)
{
    trace("onSynchronizeCategoryRatingsUpdate");
    HbDataStore_ *store = HbDataStore_::instance();
    // The module attributes are a bit mask; without this bit the slot ends before the ratings are
    // loaded.
    if (!(store->currentState<int>(HbCurrentState::MODULE_ATTRIBUTES) & HbModuleAttribute::SHOW_BREAKSANDEXERCISEREMINDERS))
        return;
    const QSharedPointer<HbCategoryRatings> ratings = store->loadCategoryRatings();
    // Without stored ratings, level and score fall back to 0, which the notice would show as
    // "Null" and 0.
    const int level = ratings ? ratings->overallLevel : 0;
    const double score = ratings ? ratings->overallScore : 0.0;
    const QString current = levelName(level);
    const QString ratingLabel = tr("Overall wellbeing rating:");
    // A first rating has nothing to be compared with, so m_previousRating is read only for the
    // other statuses.
    const QString ratingValue = status == 0 ? QStringLiteral("<b>%1</b>").arg(current)
                                            : tr("<b>%1</b> (was <b>%2</b>)").arg(current, levelName(m_previousRating));
    const QString scoreLabel = tr("Overall wellbeing score:");
    // The g format keeps up to six significant digits and drops trailing zeros, so 72.50 appears
    // as 72.5.
    const QString scoreValue = QStringLiteral("<b>%1</b>").arg(QString::number(score, 'g'));
    QString headline;
    QString advice;
    switch (status) {
    case 0:
        headline = tr("Your initial wellbeing score and rating have now been calculated.");
        advice = tr("View dashboard to see your full wellbeing report and advice on improving your score.");
        break;
    case 1:
        headline = tr("Well done, you've improved your wellbeing rating and score.");
        advice = tr("View dashboard to see your full wellbeing report and see how you've improved.");
        break;
    case 2:
        headline = tr("Your wellbeing rating and score have gone down.");
        advice = tr("View dashboard to find out why your rating has gone down and get advice on improving it again.");
        break;
    // Another status leaves headline and advice empty, and the notice then carries score and
    // rating alone.
    default:
        break;
    }
    HbNotificationManager_ *notices = HbNotificationManager_::instance();
    if (notices->isNotificationWindowEnabled()) {
        // If no window is made, no notice appears: the return below is reached either way and the
        // message form is not tried instead.
        if (HbNotificationWindow *window = notices->createNotificationWindow()) {
            window->setLevel(HbNotificationLevel::INFORMATION);
            window->setType(HbNotificationType::CATEGORY_RATINGS_UPDATED);
            window->addMessage(headline, true);
            window->addMessageRow(scoreLabel, scoreValue, false);
            window->addMessageRow(ratingLabel, ratingValue, false);
            window->addMessage(advice, true);
            window->addOptions(HbNotificationCustom::Options(HbNotificationCustom::AUTO_TIMEOUT
                                                             | HbNotificationCustom::CLOSE_BUTTON
                                                             | HbNotificationCustom::VIEW_DASHBOARD_BUTTON));
            window->setContentWidth(450);
            notices->showNotificationWindow(window);
        }
        return;
    }
    // One arg() call fills all six places, so a percent sign inside a text is not taken for a
    // marker. Unlike the window above, this form does not ask for AUTO_TIMEOUT.
    HbNotification_::instance()->showInformation(
        HbNotificationType::CATEGORY_RATINGS_UPDATED,
        QStringLiteral("%1<br><br>%2 %3<br>%4 %5<br><br>%6")
            .arg(headline, scoreLabel, scoreValue, ratingLabel, ratingValue, advice),
        HbNotificationCustom::Options(HbNotificationCustom::CLOSE_BUTTON | HbNotificationCustom::VIEW_DASHBOARD_BUTTON));
}

} // namespace gui
