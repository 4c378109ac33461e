// SPDX-License-Identifier: MIT
// The sync directory: which service address belongs to a directory token, its answers and
// its error answers.
#include "network/HbSaasApiFeatures.h"

#include "core/HbClock.h"
#include "core/HbConfiguration.h"
#include "core/HbEnvironment.h"
#include "core/HbLoggableUrl.h"
#include "core/HbLogger.h"
#include "core/HbPaths.h"
#include "data/HbDataStore.h"
#include "network/HbSaasApiController.h"
#include "network/HbWebRequest.h"
#include "network/detail/DirectoryAnswers.h"

#ifndef QM_SYNC_DIRECTORY_URL
// Asks a sync directory which service address belongs to a token and stores that address once it
// has passed its checks. doExecute tries the token from the environment, then the one from the
// configuration; for each, tryDirectory sets the base address and request sends the query and
// judges the answer. The answer callback runs before get returns, so the result reaches doExecute
// as a plain bool. If neither token yields an accepted address, failure is emitted and the
// controller decides whether the run can go on.
#define QM_SYNC_DIRECTORY_URL ""
#endif

namespace {
// A deployment value of the build; empty unless the build was given one.
const QString kDefaultDirectory = QStringLiteral(QM_SYNC_DIRECTORY_URL);
} // namespace

HbSaasApiGetSyncUrl::HbSaasApiGetSyncUrl(HbSaasApiController_ *controller)
    : HbSaasApiFeature(HbSaasApiFeatureId::GET_SYNC_URL, QStringLiteral("GetSyncUrl"), controller)
{
    // The answer arrives without the Severity and Data wrapper, so the callback gets the whole
    // object.
    enveloped = false;
    // The access token belongs to the service, not to the directory; the directory token in
    // the query goes only over https.
    sendsAccessToken = false;
    secretExchange = true;
}

// Leaves either with an accepted address or with the failure signal. The check date is stored on
// acceptance alone, so after a failed lookup the next add tries again the same day.
void HbSaasApiGetSyncUrl::doExecute()
{
    HB_TRACE(name(), QStringLiteral("HbSaasApiGetSyncUrl::doExecute ()"));
    const QDateTime retryAt =
        HbDataStore_::instance()->currentState<QDateTime>(HbCurrentState::SYNC_DIRECTORY_RETRY_TIMESTAMP);
    // The stored time comes from an earlier 429 answer. With 10:05 UTC stored, a run at 10:04
    // fails here without sending anything, and one at 10:05 asks again; an unset timestamp is
    // invalid and doesn't block.
    if (retryAt.isValid() && HbClock::currentDateTime().toUTC() < retryAt) {
        log(HbLogLevel::DEBUG,
            QStringLiteral("Can't retry sync directory check yet. Failed to update sync url from sync directory."));
        emit failure();
        return;
    }
    const HbEnvironment_ *environment = HbEnvironment_::instance();
    const HbConfiguration_ *configuration = HbConfiguration_::instance();
    if (environment->syncDirectoryToken().isEmpty() && configuration->syncDirectoryToken().isEmpty()) {
        log(HbLogLevel::DEBUG, QStringLiteral("No sync directory token found. Failed to update sync url from sync directory."));
        emit failure();
        return;
    }
    if (!environment->syncDirectoryToken().isEmpty()) {
        log(HbLogLevel::DEBUG, QStringLiteral("Trying sync directory with token from env variables"));
        if (tryDirectory(environment->syncDirectoryToken(), environment->syncDirectoryUrl()))
            return;
    }
    if (!configuration->syncDirectoryToken().isEmpty()) {
        log(HbLogLevel::DEBUG, QStringLiteral("Trying sync directory with token from config file"));
        if (tryDirectory(configuration->syncDirectoryToken(), configuration->syncDirectoryURL()))
            return;
    }
    log(HbLogLevel::DEBUG, QStringLiteral("Failed to update sync url from sync directory"));
    emit failure();
}

bool HbSaasApiGetSyncUrl::tryDirectory(const QString &token, const QString &address)
{
    // url joins base and path without a separator, hence the slash. A non-empty base also keeps
    // the request from emitting success or refreshing the service's access token.
    baseAddress = ensureTrailingSlash(address.isEmpty() ? kDefaultDirectory : address);
    if (request(token))
        return true;
    log(HbLogLevel::DEBUG,
        QStringLiteral("No valid sync url from sync directory => %1").arg(loggableUrl(baseAddress)));
    return false;
}

bool HbSaasApiGetSyncUrl::request(const QString &token)
{
    bool accepted = false;
    // For an empty base url would fall back to the service address and send the directory token
    // there.
    if (baseAddress.isEmpty()) {
        log(HbLogLevel::DEBUG, QStringLiteral("No sync directory address configured."));
        return false;
    }
    get(QStringLiteral("v1/sync-url"), {{QStringLiteral("identifier"), token}},
        [this, &accepted](const QJsonObject &answer) {
            log(HbLogLevel::DEBUG, QStringLiteral("Successful communication with sync directory"));
            const QString address = detail::readSyncUrl(answer);
            if (address.isEmpty()) {
                log(HbLogLevel::INFO, QStringLiteral("Invalid SyncURL returned by sync directory"));
                return;
            }
            HbDataStore_ *store = HbDataStore_::instance();
            // A confirmed address needs no ping and keeps the tokens; the stored date stops
            // further routine lookups today.
            if (address == store->setting<QString>(HbSetting::SYNCHRONIZE_URL)) {
                log(HbLogLevel::INFO, QStringLiteral("Current SyncURL confirmed by sync directory"));
                store->setCurrentState(HbCurrentState::LAST_SYNC_DIRECTORY_CHECK_DATE, HbClock::currentDate());
                accepted = true;
                return;
            }
            // Our tokens and data follow the address taken over: it must be https.
            if (!detail::isServiceAddress(address)) {
                log(HbLogLevel::WARNING, QStringLiteral("SyncURL returned by sync directory is not https, not taken "
                                                        "over => %1")
                                             .arg(loggableUrl(address)));
                return;
            }
            const QString health = address + QStringLiteral("health");
            // One failed ping is tolerated; after a second the new address is refused and the
            // stored one stays in use.
            if (!HbWebRequest().ping(health)) {
                log(HbLogLevel::DEBUG, QStringLiteral("First ping to SyncURL returned by sync directory failed => %1")
                                           .arg(loggableUrl(health)));
                if (!HbWebRequest().ping(health)) {
                    log(HbLogLevel::DEBUG,
                        QStringLiteral("Second ping to SyncURL returned by sync directory failed => %1")
                            .arg(loggableUrl(health)));
                    return;
                }
            }
            updateSyncUrl(address);
            accepted = true;
        },
        [this](const HbError &error) {
            log(HbLogLevel::DEBUG, detail::directoryErrorText(error.httpStatus()));
            // Other errors set no waiting time, so the next lookup may ask at once.
            if (error.httpStatus() != 429)
                return;
            const QDateTime retry = detail::readRetryAfter(error.data(), HbClock::currentDateTime().toUTC());
            HbDataStore_::instance()->setCurrentState(HbCurrentState::SYNC_DIRECTORY_RETRY_TIMESTAMP, retry);
        });
    return accepted;
}

void HbSaasApiGetSyncUrl::updateSyncUrl(const QString &address)
{
    log(HbLogLevel::INFO, QStringLiteral("Ping successful, updating SyncURL from sync directory to %1")
                              .arg(loggableUrl(address)));
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::LAST_SYNC_DIRECTORY_CHECK_DATE, HbClock::currentDate());
    // An unchanged address must not cost the user a new sign-in.
    if (address == store->setting<QString>(HbSetting::SYNCHRONIZE_URL))
        return;
    // Waiting requests and both tokens belong to the old address. cancel must come before
    // setSettingsChanged, because it resets that flag; the emptied queue then ends the run, and
    // the next add signs in at the new address.
    controller()->cancel();
    store->setSetting(HbSetting::SYNCHRONIZE_URL, address);
    store->setCurrentState(HbCurrentState::SERVER_API_VERSION, 1);
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    store->setCurrentState(HbCurrentState::REFRESH_TOKEN, QString());
    controller()->setSettingsChanged();
}
