// SPDX-License-Identifier: MIT
#include "network/HbSyncController.h"

#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "network/HbLegacySyncController.h"
#include "network/HbSaasApiController.h"
#include "network/HbSyncModule.h"
#include "network/HbWebRequest.h"

namespace {
// Chooses an engine for each synchronisation request and relays the signals of both engines
// through its slots. A request is counted first, then chooseLegacy() picks the engine, and the
// engine's start and end signals drive the run state. That state follows this object's own
// synchronizeStart and synchronizeComplete, which the constructor connects to itself, so both
// engines share one set of flags. The counters m_requests, m_legacyServes and m_served record
// which requests the ended runs covered.
const QString kCategory = QStringLiteral("network.SyncManager");
constexpr int kEscalationSeconds = 10;

// Read from the store at each call, so a changed address counts from the next request on.
QString syncUrl()
{
    return HbDataStore_::instance()->setting<QString>(HbSetting::SYNCHRONIZE_URL);
}
} // namespace

HbSyncController_ *HbSyncController_::instance()
{
    static HbSyncController_ *controller = new HbSyncController_();
    return controller;
}

HbSyncController_::HbSyncController_()
{
    // Followed on the signals themselves, so every engine's run counts.
    connect(this, &HbSyncController_::synchronizeStart, this, [this] {
        // These two connections are made before a caller can hold the instance, and Qt calls
        // directly connected slots in connection order. A view's slot on synchronizeStart
        // therefore already finds isSynchronizing() true, and one on synchronizeComplete finds it
        // false.
        m_synchronizing = true;
        m_cancelled = false;
    });
    connect(this, &HbSyncController_::synchronizeComplete, this, [this] { m_synchronizing = false; });
    HbSaasApiController_ *cloud = HbSaasApiController_::instance();
    connect(cloud, &HbSaasApiController_::progress, this, &HbSyncController_::onProgress);
    connect(cloud, &HbSaasApiController_::start, this, &HbSyncController_::onStart);
    connect(cloud, &HbSaasApiController_::authenticateStart, this, &HbSyncController_::onAuthenticateStart);
    connect(cloud, &HbSaasApiController_::authenticateComplete, this, &HbSyncController_::onAuthenticateComplete);
    // A request made while a cloud run goes on joins that run: its end serves every request.
    connect(cloud, &HbSaasApiController_::complete, this, [this] {
        // Must come before onComplete(), whose signal makes listeners compare servedRequests()
        // with their own request. An end without a start serves nothing.
        if (m_synchronizing)
            m_served = m_requests;
        onComplete();
    });
    connect(cloud, &HbSaasApiController_::completeNoErrors, this, &HbSyncController_::onCompleteNoErrors);
    connect(cloud, &HbSaasApiController_::error, this, &HbSyncController_::onError);
    connect(cloud, &HbSaasApiController_::categoryRatingsUpdate, this, &HbSyncController_::onCategoryRatingsUpdate);
    connect(cloud, &HbSaasApiController_::previousRatingUpdated, this, &HbSyncController_::onPreviousRatingUpdated);
    connect(cloud, &HbSaasApiController_::settingsUpdated, this, &HbSyncController_::onSettingsUpdated);
    connect(cloud, &HbSaasApiController_::versionUpdate, this, &HbSyncController_::onVersionUpdate);
    // Passing false only reads the stored version, so building the controller never waits for a
    // ping.
    if (version(false) != 1)
        connectLegacy();
}

void HbSyncController_::connectLegacy()
{
    // The constructor, chooseLegacy() and cancel() may each come here. A second round of connects
    // would deliver each legacy signal twice.
    if (m_legacyConnected)
        return;
    m_legacyConnected = true;
    HbLegacySyncController_ *legacy = HbLegacySyncController_::instance();
    connect(legacy, &HbLegacySyncController_::progress, this, &HbSyncController_::onProgress);
    connect(legacy, &HbLegacySyncController_::synchronizeStart, this, &HbSyncController_::onStartLegacy);
    connect(legacy, &HbLegacySyncController_::authenticateStart, this, &HbSyncController_::onAuthenticateStartLegacy);
    connect(legacy, &HbLegacySyncController_::authenticateComplete, this, &HbSyncController_::onAuthenticateComplete);
    connect(legacy, &HbLegacySyncController_::authenticateCancel, this, &HbSyncController_::onAuthenticateCancel);
    connect(legacy, &HbLegacySyncController_::synchronizeComplete, this, &HbSyncController_::onCompleteLegacy);
    connect(legacy, &HbLegacySyncController_::synchronizeCompleteNoErrors, this, &HbSyncController_::onCompleteNoErrors);
    connect(legacy, &HbLegacySyncController_::synchronizeCancel, this, &HbSyncController_::onCancel);
    connect(legacy, &HbLegacySyncController_::synchronizeError, this, &HbSyncController_::onError);
    connect(legacy, &HbLegacySyncController_::categoryRatingsUpdate, this, &HbSyncController_::onCategoryRatingsUpdate);
    connect(legacy, &HbLegacySyncController_::previousRatingUpdated, this, &HbSyncController_::onPreviousRatingUpdated);
    connect(legacy, &HbLegacySyncController_::settingsUpdated, this, &HbSyncController_::onSettingsUpdated);
    connect(legacy, &HbLegacySyncController_::versionUpdate, this, &HbSyncController_::onVersionUpdateLegacy);
}

int HbSyncController_::version(bool probe)
{
    HB_TRACE(kCategory, QStringLiteral("HbSyncController_::version ()"));
    HbDataStore_ *store = HbDataStore_::instance();
    const int stored = store->currentState<int>(HbCurrentState::SERVER_API_VERSION);
    // Without an address there is nobody to ask; a request would also build the TLS trust
    // list (SSL_CERT_FILE) for nothing.
    if (stored != 0 || !probe || syncUrl().isEmpty())
        return stored;
    HbWebRequest request;
    // The address is joined to "health" without a separator, so it must bring its own trailing
    // slash. ping() waits in a nested event loop, so other events can be handled before it
    // returns. A failed ping stores nothing, which makes the next request probe again.
    if (!request.ping(QStringLiteral("%1health").arg(syncUrl())))
        return 0;
    store->setCurrentState(HbCurrentState::SERVER_API_VERSION, 1);
    return 1;
}

bool HbSyncController_::chooseLegacy()
{
    m_apiVersion = version(true);
    m_chosen = true;
    const QString url = syncUrl();
    // With an address set, a failed ping leaves version 0 and selects the legacy engine, while an
    // answered one gives 1 and selects the cloud. Without an address the cloud engine gets the
    // request, whatever the version.
    if (m_apiVersion != 0 || url.isEmpty())
        return false;
    // Connected before the caller starts the run, or its synchronizeStart could be missed and its
    // end then ignored.
    connectLegacy();
    HbLegacySyncController_::instance()->setSyncUrl(url);
    return true;
}

void HbSyncController_::synchronize()
{
    // Counted before an engine is called, because onStartLegacy() copies this number when the run
    // starts. Counted afterwards, the request could be left out of its own run.
    ++m_requests;
    if (chooseLegacy())
        HbLegacySyncController_::instance()->synchronize(HbSyncModule::ALL);
    else
        HbSaasApiController_::instance()->execute();
}

void HbSyncController_::synchronizeData()
{
    ++m_requests;
    if (chooseLegacy()) {
        HbLegacySyncController_::instance()->synchronize(HbSyncModule::POST_DATA);
    } else {
        HbSaasApiController_::instance()->add(HbSaasApiController_::dataFeatures());
    }
}

void HbSyncController_::synchronizeSettings()
{
    ++m_requests;
    if (chooseLegacy()) {
        HbLegacySyncController_::instance()->synchronize(HbSyncModule::GET_SETTINGS);
    } else {
        HbSaasApiController_::instance()->add(HbSaasApiController_::settingsFeatures());
    }
}

int HbSyncController_::versionInUse() const
{
    // Before any request chose an engine the stored version decides, so that a cloud server
    // never gets a legacy controller (and its timer) made only to be cancelled.
    if (m_chosen)
        return m_apiVersion;
    return HbDataStore_::instance()->currentState<int>(HbCurrentState::SERVER_API_VERSION);
}

void HbSyncController_::cancel()
{
    HB_TRACE(kCategory, QStringLiteral("HbSyncController_::cancel ()"));
    // Set before the engine is told, so an end reported during that call already finds
    // wasCancelled() true. The cloud engine has no cancel signal connected here, so for its runs
    // this is the line that records it. With no run going on, the last run's result stays as it
    // was.
    if (m_synchronizing)
        m_cancelled = true;
    if (versionInUse() != 0) {
        HbSaasApiController_::instance()->cancel();
        return;
    }
    connectLegacy();
    HbLegacySyncController_::instance()->cancel();
}

bool HbSyncController_::hasErrors() const
{
    // exists() is asked first so that a mere query does not create the legacy controller.
    if (versionInUse() == 0 && !syncUrl().isEmpty())
        return HbLegacySyncController_::exists() && HbLegacySyncController_::instance()->errorCode() != 0;
    const HbSaasApiController_ *cloud = HbSaasApiController_::instance();
    return cloud->lastRunFailed() || !cloud->errors().isEmpty();
}

QString HbSyncController_::synchronizeUrl() const
{
    return syncUrl();
}

// Relays

void HbSyncController_::onProgress(const QString &message)
{
    emit progress(message);
}

void HbSyncController_::onStart()
{
    HbLogger_ *logger = HbLogger_::instance();
    // A failed run makes the next start raise the log level, before listeners hear of that start.
    // A logger already at DEBUG or beyond is left alone.
    if (m_lastFailed && logger->level() < HbLogLevel::DEBUG) {
        logger->escalate(HbLogLevel::DEBUG, kEscalationSeconds);
        HB_LOG(HbLogLevel::DEBUG, kCategory,
               QStringLiteral("The last synchronize encountered an error. The log level has been escalated to DEBUG "
                              "for the next %1s.")
                   .arg(kEscalationSeconds));
    }
    emit synchronizeStart();
}

void HbSyncController_::onStartLegacy()
{
    // A legacy request made while a run goes on replaces that run with one that does what both
    // asked: a run serves the requests made before it began, unless it is replaced in turn.
    m_legacyServes = m_requests;
    onStart();
}

void HbSyncController_::onCompleteLegacy()
{
    // A run replaced by a newer request serves none: its requests pass to the run replacing it.
    if (m_synchronizing && !HbLegacySyncController_::instance()->startPending())
        m_served = qMax(m_served, m_legacyServes);
    onComplete();
}

void HbSyncController_::onAuthenticateStartLegacy(const QString &url)
{
    emit authenticateStart(url);
}

void HbSyncController_::onAuthenticateStart(const QString &url)
{
    emit authenticateStart(url);
}

void HbSyncController_::onAuthenticateComplete()
{
    emit authenticateComplete();
}

void HbSyncController_::onAuthenticateCancel()
{
    emit authenticateCancel();
}

void HbSyncController_::onComplete()
{
    // One end per run, whichever engine ran it and however it ended.
    if (!m_synchronizing) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("End of a run not started ignored."));
        return;
    }
    // The constructor's own slot clears m_synchronizing during this emit, so a second end for the
    // same run stops at the test above.
    emit synchronizeComplete();
}

void HbSyncController_::onCompleteNoErrors()
{
    // Nothing else clears the flag: a run that ends without this signal, even a cancelled one,
    // leaves an earlier failure standing.
    m_lastFailed = false;
}

void HbSyncController_::onCancel()
{
    // Also covers a cancel the legacy engine reports without cancel() having been called here.
    m_cancelled = true;
    emit synchronizeCancel();
}

void HbSyncController_::onError()
{
    // An error does not end the run; m_synchronizing stays set until onComplete().
    m_lastFailed = true;
    emit synchronizeError();
}

void HbSyncController_::onCategoryRatingsUpdate(int status)
{
    emit categoryRatingsUpdate(status);
}

void HbSyncController_::onPreviousRatingUpdated(int previousRating)
{
    emit previousRatingUpdated(previousRating);
}

void HbSyncController_::onSettingsUpdated()
{
    emit settingsUpdated();
}

void HbSyncController_::onVersionUpdateLegacy(const QString &url, const QString &version, const QString &hash)
{
    emit versionUpdate(url, version, hash);
}

// Qt lets a slot drop only trailing arguments, so the leading int has to be accepted though it is
// not passed on.
void HbSyncController_::onVersionUpdate(const int, const QString &url, const QString &version, const QString &hash)
{
    emit versionUpdate(url, version, hash);
}
