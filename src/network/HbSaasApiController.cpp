// SPDX-License-Identifier: MIT
#include "network/HbSaasApiController.h"

#include "core/HbClock.h"
#include "core/HbConfiguration.h"
#include "core/HbEnvironment.h"
#include "core/HbLoggableUrl.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "network/HbSaasApiFeatures.h"

#include <QMetaEnum>

namespace {
// Requests wait as ids in one queue and run one after another. add fills the queue and, when
// nothing is running, opens a run; onExecute takes one id, executes its feature and schedules
// itself again until the queue is empty, when endRun reports the result. A feature may call add or
// cancel while it executes, so queue, errors and flags can change under onExecute. A run's outcome
// is read from the errors, service address and access token left at its end.
const QString kCategory = QStringLiteral("network.SaaSApiController");

QString key(HbSaasApiFeatureId::Flag id)
{
    return QString::fromLatin1(QMetaEnum::fromType<HbSaasApiFeatureId::Flag>().valueToKey(id));
}

void log(int level, const QString &message)
{
    HB_LOG(level, kCategory, message);
}

QString syncUrl()
{
    return HbDataStore_::instance()->setting<QString>(HbSetting::SYNCHRONIZE_URL);
}

bool hasAccessToken()
{
    return !HbDataStore_::instance()->currentState<QString>(HbCurrentState::ACCESS_TOKEN).isEmpty();
}
} // namespace

HbSaasApiController_ *HbSaasApiController_::instance()
{
    static HbSaasApiController_ *controller = new HbSaasApiController_();
    return controller;
}

QString HbSaasApiController_::logCategory()
{
    return kCategory;
}

HbSaasApiController_::HbSaasApiController_()
{
    registerFeature(new HbSaasApiAuthenticate(this));
    registerFeature(new HbSaasApiGetSyncUrl(this));
    registerFeature(new HbSaasApiGetSettingsHashes(this));
    registerFeature(new HbSaasApiGetSettingsConfiguration(this));
    registerFeature(new HbSaasApiGetSettingsPreferences(this));
    registerFeature(new HbSaasApiGetSettingsBreaks(this));
    registerFeature(new HbSaasApiGetSettingsSitStand(this));
    registerFeature(new HbSaasApiGetSettingsModules(this));
    registerFeature(new HbSaasApiGetCategoryRatings(this));
    registerFeature(new HbSaasApiPostDataBreaks(this));
    registerFeature(new HbSaasApiPostDataSitStand(this));
    registerFeature(new HbSaasApiGetVersionClient(this));
    registerFeature(new HbSaasApiGetVersionGadget(this));
    registerFeature(new HbSaasApiGadgetLink(this));
    registerFeature(new HbSaasApiGadgetStatus(this));
    registerFeature(new HbSaasApiPostGadgetDiagnosticsDaily(this));
    // Must follow the registration of the lookup feature, because the pointer is taken from the
    // map and would be null before it.
    connect(static_cast<HbSaasApiGetSyncUrl *>(m_features.value(HbSaasApiFeatureId::GET_SYNC_URL)),
            &HbSaasApiGetSyncUrl::failure, this, &HbSaasApiController_::onGetSyncUrlFromDirectoryFailure);
}

void HbSaasApiController_::registerFeature(HbSaasApiFeature *feature)
{
    m_features.insert(feature->id(), feature);
    connect(feature, &HbSaasApiFeature::success, this, &HbSaasApiController_::onFeatureExecutionSuccessful);
}

QList<HbSaasApiFeatureId::Flag> HbSaasApiController_::dataFeatures()
{
    return {HbSaasApiFeatureId::POST_DATA_BREAKS, HbSaasApiFeatureId::POST_DATA_SITSTAND};
}

QList<HbSaasApiFeatureId::Flag> HbSaasApiController_::settingsFeatures()
{
    return {HbSaasApiFeatureId::GET_SETTINGS_DIAGNOSTICS,    HbSaasApiFeatureId::GET_SETTINGS_HASHES,
            HbSaasApiFeatureId::GET_SETTINGS_CONFIGURATION,  HbSaasApiFeatureId::GET_SETTINGS_PREFERENCES,
            HbSaasApiFeatureId::GET_SETTINGS_BREAKS,         HbSaasApiFeatureId::GET_SETTINGS_SITSTAND,
            HbSaasApiFeatureId::GET_SETTINGS_MODULES};
}

// The order comes from two prepends: the sign-in goes in front of the requests, then the directory
// lookup in front of the sign-in. On an idle controller with a directory token but no access token
// and no service address, add({POST_DATA_BREAKS}) leaves GET_SYNC_URL, AUTHENTICATION,
// POST_DATA_BREAKS.
void HbSaasApiController_::add(const QList<HbSaasApiFeatureId::Flag> &ids)
{
    // Idle means no run at all: a feature queued by a running one (the token refresh) joins
    // that run, so its outcome and settings mark are not wiped half-way.
    const bool idle = !m_running && m_queue.isEmpty();
    if (idle) {
        m_errors.clear();
        m_settingsChanged = false;
        m_lastRunFailed = false;
        m_requestSucceeded = false;
        m_refreshed.clear();
        const QString text =
            QStringLiteral("Communicating with server => %1").arg(loggableUrl(syncUrl()));
        log(HbLogLevel::SYSTEM, text);
        emit progress(text);
    }
    for (const HbSaasApiFeatureId::Flag id : ids) {
        // Callers can't queue a sign-in themselves; it is added below when a token is missing. The
        // executing feature has already left the queue, so it may queue itself again here.
        if (id == HbSaasApiFeatureId::AUTHENTICATION || !m_features.contains(id) || m_queue.contains(id))
            continue;
        log(HbLogLevel::DEBUG, QStringLiteral("Added to queue => %1").arg(key(id)));
        m_queue.append(id);
    }
    HbDataStore_ *store = HbDataStore_::instance();
    // One sign-in at a time: a request made while the user is asked joins that sign-in.
    if (!hasAccessToken() && !signInUnderway()) {
        log(HbLogLevel::DEBUG, QStringLiteral("Auto added to queue => %1").arg(key(HbSaasApiFeatureId::AUTHENTICATION)));
        m_queue.prepend(HbSaasApiFeatureId::AUTHENTICATION);
    }
    QString directoryToken = HbEnvironment_::instance()->syncDirectoryToken();
    if (directoryToken.isEmpty())
        directoryToken = HbConfiguration_::instance()->syncDirectoryToken();
    // Without a directory token a missing service address can't be looked up, so cancelIfNoSyncUrl
    // empties the queue and leaves an error. An idle controller still starts the run, and endRun
    // then reports that error.
    if (directoryToken.isEmpty()) {
        m_failedRuns = 0;
        HB_TRACE(kCategory, QStringLiteral("HbSaasApiController_::onGetSyncUrlFromDirectoryFailure ()"));
        cancelIfNoSyncUrl();
    } else if (syncUrl().isEmpty()
               || store->currentState<QDate>(HbCurrentState::LAST_SYNC_DIRECTORY_CHECK_DATE) != HbClock::currentDate()
               || m_failedRuns >= 5) {
        // A lookup is due without an address, on a day not yet checked, or after five runs without
        // a successful request. Clearing the count means five more such runs before it forces
        // another.
        m_failedRuns = 0;
        log(HbLogLevel::DEBUG, QStringLiteral("Auto added to queue => %1").arg(key(HbSaasApiFeatureId::GET_SYNC_URL)));
        m_queue.prepend(HbSaasApiFeatureId::GET_SYNC_URL);
    }
    // The current run picks up the new ids; scheduling onExecute again would set two chains
    // working on one queue.
    if (!idle) {
        emit executionQueueUpdated();
        return;
    }
    // Set before start is emitted, so that a receiver calling add joins this run.
    m_running = true;
    emit start();
    HbSignal::singleShot(1, this, [this] { onExecute(); });
}

// Parameters are stored per id and stay until replaced or cancelled. Two calls for an id that is
// still waiting give one execution, with the later parameters.
void HbSaasApiController_::addWithParameters(HbSaasApiFeatureId::Flag id, const QVariantMap &parameters)
{
    m_parameters.insert(id, parameters);
    add({id});
}

void HbSaasApiController_::execute()
{
    HB_TRACE(kCategory, QStringLiteral("HbSaasApiController_::execute ()"));
    QList<HbSaasApiFeatureId::Flag> ids;
    for (auto it = m_features.cbegin(); it != m_features.cend(); ++it) {
        switch (it.key()) {
        case HbSaasApiFeatureId::GET_SYNC_URL:
        case HbSaasApiFeatureId::GET_VERSION_GADGET:
        case HbSaasApiFeatureId::GADGET_LINK:
        case HbSaasApiFeatureId::GADGET_STATUS:
            break;
        default:
            ids.append(it.key());
        }
    }
    add(ids);
}

// Stops what is waiting, not what is executing: m_running stays as it is, and the next onExecute
// finds an empty queue and ends the run in the usual way.
void HbSaasApiController_::cancel()
{
    m_queue.clear();
    m_parameters.clear();
    m_errors.clear();
    m_settingsChanged = false;
    m_restartPending = false;
}

void HbSaasApiController_::restartAfterRun()
{
    // Not at once: the new run would join this one, whose end without a token clears the
    // queue, sign-in included.
    cancel();
    // Set after cancel, which resets this flag.
    m_restartPending = true;
}

void HbSaasApiController_::cancelIfNoSyncUrl()
{
    if (!syncUrl().isEmpty())
        return;
    log(HbLogLevel::DEBUG, QStringLiteral("No SyncURL, cancelling sync."));
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    store->setCurrentState(HbCurrentState::REFRESH_TOKEN, QString());
    cancel();
    // Added after cancel, which would otherwise wipe it; the remaining error makes endRun report a
    // failed run.
    m_errors.append(QStringLiteral("No synchronize URL specified."));
}

bool HbSaasApiController_::signInUnderway() const
{
    return m_current == HbSaasApiFeatureId::AUTHENTICATION || m_queue.contains(HbSaasApiFeatureId::AUTHENTICATION);
}

// Checked when the id's turn comes, not when it is queued, so attributes stored earlier in the
// same run count. An upload whose bit is missing is dropped from the run.
bool HbSaasApiController_::isRestricted(HbSaasApiFeatureId::Flag id) const
{
    const int attributes = HbDataStore_::instance()->currentState<int>(HbCurrentState::MODULE_ATTRIBUTES);
    if (id == HbSaasApiFeatureId::POST_DATA_BREAKS)
        return !(attributes & HbModuleAttribute::SEND_COMPUTERWELLBEINGDATA);
    if (id == HbSaasApiFeatureId::POST_DATA_SITSTAND)
        return !(attributes & HbModuleAttribute::SEND_SITSTANDDATA);
    return false;
}

void HbSaasApiController_::onExecute()
{
    if (m_queue.isEmpty()) {
        endRun();
        return;
    }
    const HbSaasApiFeatureId::Flag id = m_queue.takeFirst();
    if (isRestricted(id)) {
        log(HbLogLevel::DEBUG, QStringLiteral("Not executed due to restrictions => %1").arg(key(id)));
        HbSignal::singleShot(1, this, [this] { onExecute(); });
        return;
    }
    const QVariantMap parameters = m_parameters.value(id);
    const QString text = QStringLiteral("Executing => %1").arg(key(id));
    log(HbLogLevel::DEBUG, text);
    emit progress(text);
    if (!parameters.isEmpty()) {
        QString listed;
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
            listed += QStringLiteral("%1=%2 ").arg(it.key(), it.value().toString());
        log(HbLogLevel::DEBUG_VERBOSE, QStringLiteral("Parameters => %1").arg(listed));
    }
    HbSaasApiFeature *feature = m_features.value(id);
    feature->errors.clear();
    feature->parameters = parameters;
    feature->settingsChanged = false;
    m_current = id;
    feature->doExecute();
    m_current = HbSaasApiFeatureId::NONE;
    // Collected after doExecute, so these errors survive a cancel made by the feature itself.
    m_errors.append(feature->errors);
    if (feature->settingsChanged)
        m_settingsChanged = true;
    // Later requests need a token, so a failed sign-in drops them. The lookup is exempt because it
    // runs ahead of the sign-in: with GET_SYNC_URL, AUTHENTICATION, GET_SETTINGS_HASHES queued and
    // no token, the sign-in must still get its turn.
    if (!hasAccessToken() && !m_queue.isEmpty() && id != HbSaasApiFeatureId::GET_SYNC_URL) {
        log(HbLogLevel::DEBUG, QStringLiteral("No token. Clearing queue."));
        m_queue.clear();
    }
    HbSignal::singleShot(1, this, [this] { onExecute(); });
}

void HbSaasApiController_::endRun()
{
    log(HbLogLevel::INFO, QStringLiteral("Communication with server complete."));
    // Settled before anyone hears of the end: a receiver may start the next run.
    const bool failed = !m_errors.isEmpty() || syncUrl().isEmpty() || !hasAccessToken();
    // Copied because a receiver that starts a run makes add reset the members while signals of
    // this run are still going out.
    const bool settingsChanged = m_settingsChanged;
    const bool restart = m_restartPending;
    m_restartPending = false;
    if (failed)
        m_lastRunFailed = true;
    // Counts runs in a row without a successful request, whatever errors they had: after four such
    // runs a fifth makes it 5, and the next add with a directory token queues a lookup.
    m_failedRuns = m_requestSucceeded ? 0 : m_failedRuns + 1;
    m_running = false;
    if (settingsChanged)
        emit settingsUpdated();
    if (failed)
        emit error();
    else
        emit completeNoErrors();
    emit complete();
    // A receiver may have started a run already: that one signs in at the new address too.
    if (restart && !m_running)
        execute();
}

void HbSaasApiController_::onFeatureExecutionSuccessful()
{
    m_requestSucceeded = true;
}

// Emitted from inside the lookup's doExecute. A service address stored earlier keeps the run
// going; without one the rest is cancelled.
void HbSaasApiController_::onGetSyncUrlFromDirectoryFailure()
{
    HB_TRACE(kCategory, QStringLiteral("HbSaasApiController_::onGetSyncUrlFromDirectoryFailure ()"));
    cancelIfNoSyncUrl();
}
