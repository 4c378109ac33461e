// SPDX-License-Identifier: MIT
// The legacy engine's run: state, chain, ends, auto-synchronise timer, the envelope and
// handshake, the browser sign-in, the settings status, the version check and the sections.
#include "network/HbLegacySyncController.h"

#include "core/HbClock.h"
#include "core/HbError.h"
#include "core/HbLoggableUrl.h"
#include "core/HbLogger.h"
#include "core/HbPaths.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/presets/HbSettingsStatus.h"
#include "network/HbLegacySettingsCallbacks.h"
#include "network/HbSyncModule.h"
#include "network/HbWebRequest.h"
#include "network/detail/LegacyAnswers.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QTimeZone>
#include <QUrl>

namespace {
// Runs a synchronise as a chain of small steps on one shared controller, each posted through
// schedule() and making at most one request before it posts the next. A run starts in
// onSynchronizeStart, signs in through the browser when no token is stored, shakes hands, checks
// version and settings status, fetches the settings sections, then shakes hands again for the
// ratings and moves on to the data. m_run numbers the runs, so steps and answers of a superseded
// run are dropped. m_modules holds the bits that decide which optional steps ask the server, and
// the ends return m_state to IDLE and rearm the timer.
const QString kCategory = QStringLiteral("network.SyncController");
// The lowest version accepted from the server, checked in acceptProtocolVersion; kProtocolVersion
// below is what the client states in its own bodies. The two are equal now but serve different
// directions.
constexpr int kMinimumProtocol = 5;
constexpr int kProtocolVersion = 5;
constexpr int kRestartMsecs = 100;
// Must stay longer than the delay of the cancel step posted beside it in synchronize(): that step
// has to set the state to IDLE before the new start is asked for.
constexpr int kResynchronizeMsecs = 200;
constexpr int kPollMsecs = 1000;
constexpr int kSignInSeconds = 300;
// 300000 ms is 5 minutes, the wait after a failed run; the 28800000 ms below are 8 hours, the wait
// after any other end.
constexpr int kRetryMsecs = 300000;
constexpr int kIntervalMsecs = 28800000;

HbLegacySyncController_ *s_controller = nullptr;

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

QString trace(const char *method)
{
    return QStringLiteral("HbLegacySyncController_::%1 ()").arg(QLatin1String(method));
}

// Gives the last part of the request address, which endpointUrl appends to the base as it stands;
// the spelling and case are therefore part of the protocol.
const char *endpointName(HbSyncApiEndpoint::Flag endpoint)
{
    switch (endpoint) {
    case HbSyncApiEndpoint::AUTHENTICATION_CHECK: return "authenticationCheck";
    case HbSyncApiEndpoint::AUTHENTICATE_CLIENT: return "authenticateClient";
    case HbSyncApiEndpoint::HANDSHAKE: return "Hello";
    case HbSyncApiEndpoint::SEND_DATA: return "dataSend";
    case HbSyncApiEndpoint::REQUEST_SETTINGS_STATUS: return "SettingsStatus";
    case HbSyncApiEndpoint::REQUEST_SETTINGS_CONFIGURATION: return "SettingsConfiguration";
    case HbSyncApiEndpoint::REQUEST_SETTINGS_MODULE_ATTRIBUTES: return "ModuleSettings";
    case HbSyncApiEndpoint::REQUEST_SETTINGS_BREAKS: return "SettingsBreaks";
    case HbSyncApiEndpoint::REQUEST_SETTINGS_SITSTAND: return "SettingsSitStand";
    case HbSyncApiEndpoint::REQUEST_SETTINGS_PREFERENCES: return "SettingsPreferences";
    case HbSyncApiEndpoint::REQUEST_DATA_CATEGORY_RATINGS: return "UserCategoryRatings";
    case HbSyncApiEndpoint::VERSION_CHECK: return "ClientVersionCheck";
    case HbSyncApiEndpoint::SEND_DATA_CALCULATION: return "DoCalc";
    default: return "";
    }
}

QString synchronizeUrlSetting()
{
    return store()->setting<QString>(HbSetting::SYNCHRONIZE_URL);
}

QString accessToken()
{
    return store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN);
}

// The server answered the cloud API's health address: it is the cloud engine's.
bool cloudApiInUse()
{
    return store()->currentState<int>(HbCurrentState::SERVER_API_VERSION) != 0;
}

} // namespace

HbLegacySyncController_ *HbLegacySyncController_::instance()
{
    if (!s_controller)
        s_controller = new HbLegacySyncController_();
    return s_controller;
}

bool HbLegacySyncController_::exists()
{
    return s_controller != nullptr;
}

HbLegacySyncController_::HbLegacySyncController_()
{
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Initializing synchronize controller."));
    // The protocol versions in which each endpoint may be asked, looked up by supportsEndpoint.
    // With a server at version 5, for example, configuration, sit-stand and version check are
    // asked while status, breaks and preferences are skipped. A version in none of the lists, such
    // as 8, skips all of these endpoints, so a new protocol version has to be added here.
    m_endpointVersions = {
        {HbSyncApiEndpoint::REQUEST_SETTINGS_STATUS, {7}},
        {HbSyncApiEndpoint::REQUEST_SETTINGS_CONFIGURATION, {5, 6, 7}},
        {HbSyncApiEndpoint::REQUEST_SETTINGS_MODULE_ATTRIBUTES, {6, 7}},
        {HbSyncApiEndpoint::REQUEST_SETTINGS_BREAKS, {7}},
        {HbSyncApiEndpoint::REQUEST_SETTINGS_SITSTAND, {5, 6, 7}},
        {HbSyncApiEndpoint::REQUEST_SETTINGS_PREFERENCES, {7}},
        {HbSyncApiEndpoint::REQUEST_DATA_CATEGORY_RATINGS, {6, 7}},
        {HbSyncApiEndpoint::VERSION_CHECK, {5, 6, 7}},
        {HbSyncApiEndpoint::SEND_DATA_CALCULATION, {6, 7}},
    };
    m_autoSynchronize = new HbSignal(this);
    m_autoSynchronize->connectTimeout(this, SLOT(onAutoSynchronize()));
    m_authenticationDeadline = QDateTime();
    m_state = HbSyncState::IDLE;
    // Comes last because it uses m_autoSynchronize, which has to exist by then.
    startAutoSynchronizeInterval();
}

// Run control

void HbLegacySyncController_::schedule(Step step, int msecs)
{
    // The step is stamped with the run current when it is posted, not with the run of the step
    // that posts it. A step that finds itself outdated must therefore return without scheduling
    // anything, or its successor would pass as part of the newer run.
    const quint64 run = m_run;
    HbSignal::singleShot(msecs, this, [this, run, step] {
        if (run != m_run)
            return;
        // Steps of a newer run may run while this one waits for an answer.
        const quint64 outer = m_stepRun;
        m_stepRun = run;
        (this->*step)();
        // Puts back the number of the step that was interrupted, so that a later exchange() in it
        // still compares its own run with m_run.
        m_stepRun = outer;
    });
}

void HbLegacySyncController_::scheduleCancel()
{
    // Lets the settings callbacks end a run early. The state stays as it is until the posted step
    // runs, so the callback also has to return false to keep the chain from going on.
    schedule(&HbLegacySyncController_::onSynchronizeCancel);
}

bool HbLegacySyncController_::cancelledHere()
{
    // Called at the head of the steps, which return at once when it gives true. Cancelling thus
    // takes effect between steps: a request already sent is waited for, and its answer is still
    // handled before the next step ends the run.
    if (m_state != HbSyncState::CANCELLED)
        return false;
    schedule(&HbLegacySyncController_::onSynchronizeCancel);
    return true;
}

void HbLegacySyncController_::synchronize(int modules)
{
    HB_TRACE(kCategory, trace("synchronize"));
    // While a run goes on or is about to begin, a request adds to what it was asked for: a
    // narrower one must not drop the steps still ahead of it.
    const bool going = m_state != HbSyncState::IDLE || m_startPending;
    // With bits 1 asked for in a run that is going on, a request for 2 gives 3; when idle with
    // nothing pending, the same request gives just 2.
    m_requested = going ? (m_requested | modules) : modules;
    m_startPending = true;
    if (m_state != HbSyncState::IDLE) {
        // The old chain ends here: its posted steps and the answer it may be waiting for
        // belong to an older run from now on.
        ++m_run;
        // Posted after m_run was raised, so that it carries the new number and is not dropped with
        // the old chain. A further call before these two steps fire raises the number again, and
        // only the latest pair takes effect.
        schedule(&HbLegacySyncController_::onSynchronizeCancel);
        schedule(&HbLegacySyncController_::resynchronize, kResynchronizeMsecs);
        return;
    }
    // A new request sets aside the short retry wait left by a failed run; the end of this run
    // decides it afresh.
    m_retrySoon = false;
    schedule(&HbLegacySyncController_::onSynchronizeStart);
}

void HbLegacySyncController_::resynchronize()
{
    // m_startPending is still set here, so synchronize() merges m_requested with itself and keeps
    // every bit gathered meanwhile. By now the cancel step has made the state IDLE, and the call
    // takes the plain start path.
    synchronize(m_requested);
}

void HbLegacySyncController_::cancel()
{
    HB_TRACE(kCategory, trace("cancel"));
    // Only marks the run; the next step that calls cancelledHere ends it and emits the signals.
    // When idle, or when already cancelled, there is nothing to mark. The code is set to 0 because
    // a cancelled run is not a failed one.
    if (m_state == HbSyncState::WORKING) {
        m_state = HbSyncState::CANCELLED;
        m_errorCode = 0;
        m_message = QStringLiteral("Synchronize canceled");
        HB_LOG(HbLogLevel::DEBUG, kCategory, m_message);
    }
    // Without a token startAutoSynchronizeInterval stops the timer and returns before arming it,
    // so no automatic run opens a sign-in after the user has cancelled.
    if (accessToken().isEmpty())
        startAutoSynchronizeInterval();
}

void HbLegacySyncController_::onSynchronize()
{
    HB_TRACE(kCategory, trace("onSynchronize"));
    synchronize();
}

void HbLegacySyncController_::onCancel()
{
    HB_TRACE(kCategory, trace("onCancel"));
    cancel();
}

void HbLegacySyncController_::onAutoSynchronize()
{
    HB_TRACE(kCategory, trace("onAutoSynchronize"));
    // Armed before the facade chose the cloud API: no legacy request goes to that server.
    if (cloudApiInUse()) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Auto synchronize left to the cloud API."));
        return;
    }
    synchronize();
}

void HbLegacySyncController_::startAutoSynchronizeInterval()
{
    HB_TRACE(kCategory, trace("startAutoSynchronizeInterval"));
    // Stopped before the conditions are tested, so a timer armed earlier does not survive the loss
    // of the address, the token or the legacy protocol.
    m_autoSynchronize->stop();
    // The interval setting acts only as a switch here: any value above 0 turns the timer on, and
    // the actual wait comes from the two constants below.
    if (synchronizeUrlSetting().isEmpty() || store()->setting<int>(HbSetting::SYNCHRONIZE_INTERVAL) <= 0
        || accessToken().isEmpty() || cloudApiInUse())
        return;
    const int interval = m_retrySoon ? kRetryMsecs : kIntervalMsecs;
    m_autoSynchronize->setInterval(interval);
    m_autoSynchronize->start();
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Auto synchronize interval => %1 secs").arg(interval / 1000));
}

void HbLegacySyncController_::autoSynchronize()
{
    // Rearms the timer after a sign-in that was given up. As long as no token is stored,
    // startAutoSynchronizeInterval leaves it stopped.
    HB_TRACE(kCategory, trace("autoSynchronize"));
    m_autoSynchronize->stop();
    if (!synchronizeUrlSetting().isEmpty() && store()->setting<int>(HbSetting::SYNCHRONIZE_INTERVAL) > 0)
        startAutoSynchronizeInterval();
}

void HbLegacySyncController_::onSynchronizeStart()
{
    HB_TRACE(kCategory, trace("onSynchronizeStart"));
    const QString url = synchronizeUrlSetting();
    // Cleared before the checks, so that a start refused below does not make the next request
    // merge with this one. A refused start emits no signal.
    m_startPending = false;
    if (url.isEmpty() || m_state != HbSyncState::IDLE)
        return;
    // The new number also makes any second start or resynchronize step posted under the old one
    // stale, so several requests close together lead to one run.
    ++m_run;
    // The run works on a copy: the settings status and the module attributes may change m_modules
    // on the way, while m_requested keeps what was asked for and serves a restart.
    m_modules = m_requested;
    m_settingsUpdated = false;
    m_earliestDay = HbClock::currentDate();
    m_state = HbSyncState::WORKING;
    m_errorCode = 0;
    m_message.clear();
    // Version 0 is in none of the endpoint lists, so the optional endpoints stay unsupported until
    // an answer of this run has named the server's version.
    m_protocolVersion = 0;
    m_authenticationToken.clear();
    m_statusPending = 0;
    // Days left by an earlier run are selected again from the server's date: a snapshot
    // kept from then must not overwrite a fresher day.
    m_dovetrelQueue.clear();
    m_sitStandQueue.clear();
    HB_LOG(HbLogLevel::SYSTEM, kCategory, QStringLiteral("Synchronizing => %1").arg(loggableUrl(url)));
    emit synchronizeStart();
    emit progress(tr("Preparing to synchronize."));
    // Posted after the run was numbered and its state reset, so the first step belongs to this
    // run. Without a token the chain begins with the browser sign-in, which leads to
    // onRequestSettings once it succeeds.
    schedule(accessToken().isEmpty() ? &HbLegacySyncController_::onAuthenticate
                                     : &HbLegacySyncController_::onRequestSettings);
}

// Ends of a run

void HbLegacySyncController_::endRun(bool failed)
{
    // The state has to be IDLE again or onSynchronizeStart would refuse every later start.
    // m_retrySoon is set before the timer is armed because it chooses the wait: 300 seconds after
    // a failure, 28800 otherwise.
    m_state = HbSyncState::IDLE;
    m_retrySoon = failed;
    startAutoSynchronizeInterval();
}

void HbLegacySyncController_::onSynchronizeComplete()
{
    HB_TRACE(kCategory, trace("onSynchronizeComplete"));
    HB_LOG(HbLogLevel::SYSTEM, kCategory, QStringLiteral("Synchronize completed."));
    // Held back until the end, so that receivers hear once of a run that changed several sections
    // instead of once for each.
    if (m_settingsUpdated)
        emit settingsUpdated();
    emit progress(tr("Synchronize completed."));
    emit synchronizeCompleteNoErrors();
    emit synchronizeComplete();
    endRun(false);
}

void HbLegacySyncController_::onSynchronizeError()
{
    HB_TRACE(kCategory, trace("onSynchronizeError"));
    // Whoever schedules this step has to set m_message first, as exchange, failRun and
    // failWithSeverity do; it is the text logged here.
    HB_LOG(HbLogLevel::ERROR, kCategory, m_message);
    emitFailure();
}

void HbLegacySyncController_::onSynchronizeTimeout()
{
    HB_TRACE(kCategory, trace("onSynchronizeTimeout"));
    HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("Synchronize timed out."));
    emitFailure();
}

void HbLegacySyncController_::emitFailure()
{
    // Shared by the error and timeout ends. synchronizeError goes out before synchronizeComplete,
    // so whoever waits for the end already knows that the run failed.
    emit progress(tr("Synchronize completed."));
    emit synchronizeError();
    emit synchronizeComplete();
    endRun(true);
}

void HbLegacySyncController_::onSynchronizeCancel()
{
    // Reached after a user's cancel, when a new request replaces a running chain, and after a
    // switch of the server address. It does not count as a failure, so the timer gets the long
    // wait.
    HB_TRACE(kCategory, trace("onSynchronizeCancel"));
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Synchronize cancelled."));
    emit progress(tr("Synchronize completed."));
    emit synchronizeCancel();
    // A cancelled run has ended too: whoever waits for the end hears of it.
    emit synchronizeComplete();
    endRun(false);
}

// Requests

QString HbLegacySyncController_::endpointUrl(HbSyncApiEndpoint::Flag endpoint) const
{
    // The endpoint name is joined without a separator, so the base has to end in a slash: "sync/"
    // and "Hello" give "sync/Hello". m_syncUrl wins when set and gets its slash here, while the
    // setting is used as stored.
    const QString base = m_syncUrl.isEmpty() ? synchronizeUrlSetting() : ensureTrailingSlash(m_syncUrl);
    return base + QLatin1String(endpointName(endpoint));
}

bool HbLegacySyncController_::supportsEndpoint(HbSyncApiEndpoint::Flag endpoint) const
{
    // These endpoints are needed before or regardless of the version check. The test relies on the
    // order of the enum values, so a flag inserted between the two would count as supported in
    // every version.
    if (endpoint >= HbSyncApiEndpoint::AUTHENTICATION_CHECK && endpoint <= HbSyncApiEndpoint::SEND_DATA)
        return true;
    // An endpoint missing from the map yields an empty list and is unsupported. For example,
    // breaks are listed for 7 only, so a server at version 6 is not asked for them.
    return m_endpointVersions.value(endpoint).contains(m_protocolVersion);
}

bool HbLegacySyncController_::exchange(HbSyncApiEndpoint::Flag endpoint, const QJsonObject &body, QJsonObject *answer)
{
    // Taken once at the start and compared before and after the request. When this method returns
    // false, the end of the run is already scheduled or a newer run has taken over, so the caller
    // only has to return.
    const quint64 run = m_stepRun;
    // A receiver of this step's progress may have begun a new run already.
    if (run != m_run)
        return false;
    const QString url = endpointUrl(endpoint);
    // Every body names the user's token or the sign-in: only over https.
    const QUrl address(url, QUrl::StrictMode);
    // Strict parsing rejects a malformed address instead of mending it, so what is checked is what
    // was configured. The check comes before the request object is made; a refused address sends
    // nothing.
    if (!address.isValid() || address.scheme() != QLatin1String("https") || address.host().isEmpty()) {
        m_errorCode = QNetworkReply::ProtocolInvalidOperationError;
        m_message = QStringLiteral("Credentials are sent only over https => %1").arg(loggableUrl(url));
        emit progress(m_message);
        schedule(&HbLegacySyncController_::onSynchronizeError);
        return false;
    }
    HbWebRequest web;
    web.setSecretBody(true);
    *answer = web.post(url, body);
    // A new run may have begun during the wait. The answer is then dropped before m_errorCode and
    // m_message are touched, since they now belong to that run.
    if (run != m_run)
        return false;
    m_errorCode = web.errorCode();
    m_message = web.errorText();
    if (web.succeeded())
        return true;
    // Reports a failure of the transfer itself. An error the server states inside a delivered
    // answer is found later by the caller, in the frame's severity.
    emit progress(m_message);
    schedule(&HbLegacySyncController_::onSynchronizeError);
    return false;
}

void HbLegacySyncController_::failRun(const QString &message)
{
    // The request went through, so its code is 0; the run failed all the same.
    m_errorCode = HbErrorCode::INVALID_DATA;
    // Leaves the logging and the signals to the error step, so the caller has to return without
    // scheduling a next one.
    m_message = message;
    schedule(&HbLegacySyncController_::onSynchronizeError);
}

void HbLegacySyncController_::failWithSeverity(int severity, const QJsonObject &data, const char *member)
{
    // The server's severity becomes the error code. The member that holds the text differs by
    // endpoint, "Info" for the handshake and "Error" for the checks and sections; a missing member
    // gives an empty message.
    m_errorCode = severity;
    m_message = data.value(QLatin1String(member)).toString();
    schedule(&HbLegacySyncController_::onSynchronizeError);
}

// Adds the severity check to exchange(): data is written only when the result is true, and on
// false the caller just returns. The handshake calls exchange() directly because severity 1 has a
// meaning of its own there.
bool HbLegacySyncController_::request(HbSyncApiEndpoint::Flag endpoint, const QJsonObject &body,
                                      const char *failureMember, QJsonObject *data)
{
    QJsonObject answer;
    if (!exchange(endpoint, body, &answer))
        return false;
    const detail::LegacyFrame frame = detail::readLegacyFrame(answer);
    if (frame.severity != 0) {
        failWithSeverity(frame.severity, frame.data, failureMember);
        return false;
    }
    *data = frame.data;
    return true;
}

QJsonObject HbLegacySyncController_::identity() const
{
    // Read from the store for each body, so a token replaced by a handshake or sign-in is used
    // from the next request on.
    return {{QStringLiteral("Token"), accessToken()},
            {QStringLiteral("MachineId"), store()->currentState<QString>(HbCurrentState::DEVICE_ID)}};
}

namespace {
// The version as four numbers, without a suffix such as "-beta".
QString clientVersion()
{
    return QCoreApplication::applicationVersion().section(QLatin1Char('-'), 0, 0);
}

QString requestTime()
{
    // The text carries no zone offset; the envelope sends the time zone's name separately in its
    // data object.
    return HbClock::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}
} // namespace

QJsonObject HbLegacySyncController_::commonBody(const QString &dataSet, const QString &dataVersion) const
{
    QJsonObject body = identity();
    body.insert(QStringLiteral("ClientVersion"), clientVersion());
    body.insert(QStringLiteral("DataVersion"), dataVersion);
    body.insert(QStringLiteral("ProtocolVersion"), kProtocolVersion);
    body.insert(QStringLiteral("Platform"), QStringLiteral("2"));
    body.insert(QStringLiteral("DataSet"), dataSet);
    return body;
}

QJsonObject HbLegacySyncController_::envelope(const QString &dataSet, const QString &dataVersion) const
{
    QJsonObject body = commonBody(dataSet, dataVersion);
    // Taken once, so that both stamps in the envelope are the same even when a second passes
    // between the two inserts.
    const QString now = requestTime();
    body.insert(QStringLiteral("Client"), QStringLiteral("HB"));
    body.insert(QStringLiteral("DateTimeStamp_Client"), now);
    body.insert(QStringLiteral("LastSync_Client"), now);
    body.insert(QStringLiteral("Data"),
                QJsonObject{{QStringLiteral("TimeZone"), QString::fromUtf8(QTimeZone::systemTimeZoneId())}});
    return body;
}

QJsonObject HbLegacySyncController_::dataBody(const QString &dataSet, const QString &dataVersion, const QDate &day,
                                              bool complete) const
{
    // The body for one day's records: DataDate names the day they belong to, while the client
    // stamp tells when the body was built. The completeness flag goes out as the text "1" or "0",
    // not as a JSON boolean.
    QJsonObject body = commonBody(dataSet, dataVersion);
    body.insert(QStringLiteral("DateTimeStamp_Client"), requestTime());
    body.insert(QStringLiteral("DataDate"), day.toString(QStringLiteral("yyyy-MM-dd")));
    body.insert(QStringLiteral("DataComplete"), complete ? QStringLiteral("1") : QStringLiteral("0"));
    return body;
}

// Handshake

bool HbLegacySyncController_::acceptProtocolVersion(int version)
{
    // Kept for the whole run, because supportsEndpoint decides by it which of the later steps ask
    // the server. Version 4 fails the run with 5 named as the minimum, while 5 passes; on failure
    // the error step is already scheduled.
    m_protocolVersion = version;
    if (version < kMinimumProtocol) {
        failRun(tr("Invalid protocol version. Minimum expected is %1 but actual is %2.").arg(kMinimumProtocol).arg(version));
        return false;
    }
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Protocol version %1.").arg(version));
    return true;
}

namespace {
void storeUser(const QString &token, const QString &firstName, const QString &lastName, const QString &email)
{
    // Overwrites all four values, even with empty ones. Storing an empty token amounts to signing
    // out: the next onSynchronizeStart goes to onAuthenticate.
    store()->setCurrentState(HbCurrentState::USER_FIRST_NAME, firstName);
    store()->setCurrentState(HbCurrentState::USER_LAST_NAME, lastName);
    store()->setCurrentState(HbCurrentState::USER_EMAIL, email);
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, token);
}
} // namespace

void HbLegacySyncController_::handshake(const QString &dataSet, const QString &dataVersion)
{
    // Each phase of the run opens with its own handshake, and dataSet picks the step that follows
    // a good answer. The token in the answer replaces the stored one each time.
    HB_TRACE(kCategory, QStringLiteral("HbLegacySyncController_::handshake (const QString&)"));
    if (cancelledHere())
        return;
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Connecting to server."));
    emit progress(tr("Connecting to server."));
    QJsonObject answer;
    if (!exchange(HbSyncApiEndpoint::HANDSHAKE, envelope(dataSet, dataVersion), &answer))
        return;
    const detail::LegacyFrame frame = detail::readLegacyFrame(answer);
    // Severity 1 means that the token was refused, which is no failure of the run: the token is
    // cleared and the run restarts after 100 ms, this time through the browser sign-in. The state
    // has to be IDLE for that start to be accepted.
    if (frame.severity == 1) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Invalid token."));
        m_state = HbSyncState::IDLE;
        store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
        // Marks the restart as pending, so that a synchronize() call during the short wait adds
        // its modules to the request instead of replacing it.
        m_startPending = true;
        schedule(&HbLegacySyncController_::onSynchronizeStart, kRestartMsecs);
        return;
    }
    if (frame.severity != 0) {
        failWithSeverity(frame.severity, frame.data, "Info");
        return;
    }
    if (!acceptProtocolVersion(frame.protocolVersion))
        return;

    const detail::LegacyHandshake hello = detail::readLegacyHandshake(frame.data);
    if (!hello.hasServerUrl) {
        failRun(tr("Invalid Server URL."));
        return;
    }
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("Server URL => %1").arg(loggableUrl(hello.serverUrl)));
    store()->setCurrentState(HbCurrentState::SERVER_URL, hello.serverUrl);
    // An answer without this address leaves the stored one alone, whereas a missing server address
    // has already ended the run above.
    if (hello.hasBreakSettingsUrl)
        store()->setCurrentState(HbCurrentState::BREAK_SETTINGS_URL, hello.breakSettingsUrl);
    storeUser(hello.token, hello.firstName, hello.lastName, hello.email);
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("Token => %1").arg(hello.token.isEmpty() ? QStringLiteral("No") : QStringLiteral("Yes")));
    // storeUser has just stored the empty token, so the restart finds none and asks for a sign-in,
    // much as after a refused token.
    if (hello.token.isEmpty()) {
        m_state = HbSyncState::IDLE;
        m_startPending = true;
        schedule(&HbLegacySyncController_::onSynchronizeStart, kRestartMsecs);
        return;
    }
    const QDate today = HbClock::currentDate();
    if (!hello.lastSyncDate.isValid())
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Last synchronize date not provided => Synchronize all records"));
    else
        HB_LOG(HbLogLevel::DEBUG, kCategory,
               QStringLiteral("Last synchronize date => %1").arg(hello.lastSyncDate.toString(QStringLiteral("yyyy-MM-dd"))));
    // Worked out for every handshake but used only by sets "1" and "2", where it is the day from
    // which records are sent.
    const QDate start = detail::legacyStartDate(hello.lastSyncDate, today);

    // Set "3" opens the settings phase and "5" the ratings, while "1" and "2" start the two
    // uploads. Any other set has no next step, so the run is ended as failed instead of being left
    // in the WORKING state.
    if (dataSet == QLatin1String("3")) {
        schedule(&HbLegacySyncController_::onVersionCheck);
    } else if (dataSet == QLatin1String("5")) {
        schedule(&HbLegacySyncController_::onRequestDataCategoryRatings);
    } else if (dataSet == QLatin1String("1")) {
        HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Sending data."));
        startDovetrelSync(start);
    } else if (dataSet == QLatin1String("2")) {
        HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Sending data."));
        startSitStandSync(start);
    } else {
        failRun(QString());
    }
}

// Browser sign-in

void HbLegacySyncController_::onAuthenticate()
{
    HB_TRACE(kCategory, trace("onAuthenticate"));
    if (cancelledHere())
        return;
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Requesting authentication."));
    emit progress(tr("Requesting authentication..."));
    QJsonObject answer;
    // The body is empty because there is no token yet; the answer supplies the one used for
    // polling.
    if (!exchange(HbSyncApiEndpoint::AUTHENTICATE_CLIENT, QJsonObject(), &answer))
        return;
    const detail::LegacyFrame frame = detail::readLegacyFrame(answer);
    if (!acceptProtocolVersion(frame.protocolVersion))
        return;
    const detail::LegacySignIn signIn =
        detail::readLegacySignIn(frame.data, store()->currentState<QString>(HbCurrentState::DEVICE_ID));
    m_authenticationToken = signIn.token;
    // The deadline is kept in UTC, as is the time it is compared with, so a change of the local
    // time zone or summer time does not move it. It lies 300 seconds after this answer.
    m_authenticationDeadline = QDateTime::fromMSecsSinceEpoch(HbClock::currentMSecsSinceEpoch(), Qt::UTC)
                                   .addSecs(kSignInSeconds);
    if (signIn.hasPage) {
        // The receiver gets the address to open, while the chain goes straight on to polling and
        // does not wait for the page.
        emit authenticateStart(signIn.browserAddress);
        schedule(&HbLegacySyncController_::onWaitForAuthenticate);
        return;
    }
    failRun(signIn.failure.isEmpty() ? tr("Invalid synchronize endpoint.") : signIn.failure);
}

void HbLegacySyncController_::onWaitForAuthenticate()
{
    // One poll of the sign-in. It schedules itself again instead of looping, so a cancel is
    // noticed at the next poll.
    HB_TRACE(kCategory, trace("onWaitForAuthenticate"));
    if (cancelledHere())
        return;
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Waiting for authentication."));
    emit progress(tr("Pending authentication..."));
    // Sends the temporary token of this sign-in and not identity(), whose stored token is still
    // empty.
    const QJsonObject body{{QStringLiteral("Token"), m_authenticationToken},
                           {QStringLiteral("MachineId"), store()->currentState<QString>(HbCurrentState::DEVICE_ID)}};
    QJsonObject answer;
    if (!exchange(HbSyncApiEndpoint::AUTHENTICATION_CHECK, body, &answer))
        return;
    const detail::LegacyActivation activation =
        detail::readLegacyActivation(answer.value(QLatin1String("data")).toObject());
    if (activation.activated) {
        HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Authentication request successful."));
        // Stored before the signal and the next step, because the handshake in onRequestSettings
        // identifies itself with this token.
        storeUser(activation.syncToken, activation.firstName, activation.lastName, activation.email);
        emit authenticateComplete();
        schedule(&HbLegacySyncController_::onRequestSettings);
        return;
    }
    // Tested after the answer, so an activation found by a late poll still counts. With 1000 ms
    // between polls and 300 seconds in all there are about 300 polls at most, fewer as each
    // request takes time itself.
    if (QDateTime::fromMSecsSinceEpoch(HbClock::currentMSecsSinceEpoch(), Qt::UTC) <= m_authenticationDeadline) {
        schedule(&HbLegacySyncController_::onWaitForAuthenticate, kPollMsecs);
        return;
    }
    HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("Authentication request timed out."));
    m_errorCode = 1;
    schedule(&HbLegacySyncController_::onAuthenticateCancelled);
}

void HbLegacySyncController_::onAuthenticateCancelled()
{
    HB_TRACE(kCategory, trace("onAuthenticateCancelled"));
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Authentication request canceled."));
    // Set before the signals, so a receiver that calls synchronize() from one of them gets a plain
    // start. This end does not pass through endRun and leaves m_retrySoon as it was.
    m_state = HbSyncState::IDLE;
    emit progress(tr("Authentication canceled."));
    emit authenticateCancel();
    emit synchronizeError();
    // The run ends here: whoever waits for its end hears of it.
    emit synchronizeComplete();
    autoSynchronize();
}

// Settings phase

void HbLegacySyncController_::onRequestSettings()
{
    HB_TRACE(kCategory, trace("onRequestSettings"));
    handshake(QStringLiteral("3"), QStringLiteral("3.0"));
}

void HbLegacySyncController_::onVersionCheck()
{
    HB_TRACE(kCategory, trace("onVersionCheck"));
    // The step to follow is handed over as a parameter, so the check itself does not know its
    // place in the chain.
    versionCheck(&HbLegacySyncController_::onRequestSettingsStatus);
}

void HbLegacySyncController_::onRequestSettingsStatus()
{
    HB_TRACE(kCategory, trace("onRequestSettingsStatus"));
    settingsStatusCheck(&HbLegacySyncController_::onRequestSettingsConfiguration);
}

namespace {
QJsonObject checkBody(const QJsonObject &identity)
{
    QJsonObject body = identity;
    body.insert(QStringLiteral("Type"), 1);
    body.insert(QStringLiteral("OS"), 1);
    body.insert(QStringLiteral("DataSet"), QStringLiteral("1"));
    body.insert(QStringLiteral("Version"), clientVersion());
    return body;
}
} // namespace

void HbLegacySyncController_::versionCheck(Step next)
{
    HB_TRACE(kCategory, trace("versionCheck"));
    if (cancelledHere())
        return;
    // The server's version and the run's bits both have to allow the check. A skipped check still
    // schedules the next step, otherwise the run would stop here and never reach an end.
    if (!supportsEndpoint(HbSyncApiEndpoint::VERSION_CHECK) || !(m_modules & HbSyncModule::VERSION_CHECK)) {
        schedule(next);
        return;
    }
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Checking for updates."));
    emit progress(tr("Checking for updates."));
    QJsonObject data;
    if (!request(HbSyncApiEndpoint::VERSION_CHECK, checkBody(identity()), "Error", &data))
        return;
    const detail::LegacyClientOffer offer = detail::readLegacyClientOffer(data);
    if (offer.offered) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Client update available => %1.").arg(offer.version));
        // An offer is announced only when it is newer than the running version; otherwise it is
        // just logged. In both cases the chain goes on without waiting for what the receiver of
        // the signal does.
        if (detail::legacyOfferIsNewer(QCoreApplication::applicationVersion(), offer.version))
            emit versionUpdate(offer.url, offer.version, offer.hash);
        else
            HB_LOG(HbLogLevel::INFO, kCategory,
                   QStringLiteral("Version %1 available but not downloaded, current version is higher.").arg(offer.version));
    }
    schedule(next);
}

void HbLegacySyncController_::settingsStatusCheck(Step next)
{
    HB_TRACE(kCategory, trace("settingsStatusCheck"));
    if (cancelledHere())
        return;
    // Versions 5 and 6 have no status endpoint. m_modules then stays as it was and m_statusPending
    // stays 0, so sections are asked for by bit and version alone and recordSectionStatus stores
    // nothing.
    if (!supportsEndpoint(HbSyncApiEndpoint::REQUEST_SETTINGS_STATUS)) {
        schedule(next);
        return;
    }
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Checking settings status."));
    emit progress(tr("Checking settings status."));
    QJsonObject data;
    if (!request(HbSyncApiEndpoint::REQUEST_SETTINGS_STATUS, checkBody(identity()), "Error", &data))
        return;
    // A changed section's hash and time are kept aside: they are stored once the section
    // itself is, so that a fetch that fails or never comes is asked again at the next run.
    m_statusSeen.fromJson(store()->currentState<QByteArray>(HbCurrentState::SETTINGS_STATUS_DATA));
    m_statusPending = 0;
    // Works on m_modules itself, so its result takes effect in the section steps that follow,
    // which each test their own bit there. The sections whose status still has to be stored are
    // left in m_statusPending.
    detail::applyLegacySettingsStatus(data, &m_statusSeen, HbClock::currentDateTime(), &m_modules, &m_statusPending);
    schedule(next);
}

void HbLegacySyncController_::recordSectionStatus(int option)
{
    // Does nothing for a section without a pending status, such as one fetched when no status was
    // asked for. With pending bits 6 and option 2, the entry for 2 is stored and 4 stays pending.
    if (!(m_statusPending & option))
        return;
    m_statusPending &= ~option;
    HbSettingsStatus status;
    // Read again from the store and not taken whole from m_statusSeen, which also holds the new
    // hashes of sections not fetched yet. Only the entry of this option is carried over.
    status.fromJson(store()->currentState<QByteArray>(HbCurrentState::SETTINGS_STATUS_DATA));
    detail::recordLegacySettingsSection(m_statusSeen, option, &status);
    store()->setCurrentState(HbCurrentState::SETTINGS_STATUS_DATA, status.toJson());
}

void HbLegacySyncController_::requestModuleData(HbSyncApiEndpoint::Flag endpoint, int option, Callback callback,
                                                Step next)
{
    HB_TRACE(kCategory, trace("requestModuleData"));
    if (cancelledHere())
        return;
    // The common skip rule of all sections: an endpoint the version lacks or a cleared bit passes
    // straight to the next step, without a request or a progress message.
    if (!supportsEndpoint(endpoint) || !(m_modules & option)) {
        schedule(next);
        return;
    }
    QString text;
    switch (option) {
    case HbSyncModule::GET_SETTINGS_CONFIGURATION: text = tr("Requesting configuration settings from server."); break;
    case HbSyncModule::GET_SETTINGS_MODULE_ATTRIBUTES: text = tr("Requesting module attributes from server."); break;
    case HbSyncModule::GET_SETTINGS_BREAKS: text = tr("Requesting breaks settings profile from server."); break;
    case HbSyncModule::GET_SETTINGS_SITSTAND: text = tr("Requesting sit-stand settings profile from server."); break;
    case HbSyncModule::GET_SETTINGS_PREFERENCES: text = tr("Requesting preferences profile from server."); break;
    case HbSyncModule::GET_DATA_CATEGORY_RATINGS: text = tr("Requesting category ratings from server."); break;
    default: break;
    }
    HB_LOG(HbLogLevel::INFO, kCategory, text);
    emit progress(text);
    QJsonObject body = identity();
    body.insert(QStringLiteral("Platform"), QStringLiteral("2"));
    body.insert(QStringLiteral("DataSet"), QStringLiteral("1"));
    QJsonObject data;
    // The order matters: the callback applies the data before its status is recorded, so a section
    // is not marked as known until it has been handled. When the callback returns false, nothing
    // is recorded and no step follows; it has to have arranged the end of the run itself, as a
    // switch of address does.
    if (request(endpoint, body, "Error", &data) && callback(this, data)) {
        recordSectionStatus(option);
        schedule(next);
    }
}

void HbLegacySyncController_::onRequestSettingsConfiguration()
{
    HB_TRACE(kCategory, trace("onRequestSettingsConfiguration"));
    // The configuration comes first because it can switch the server address. The run then ends,
    // and the other sections are not taken from the old server.
    requestModuleData(HbSyncApiEndpoint::REQUEST_SETTINGS_CONFIGURATION, HbSyncModule::GET_SETTINGS_CONFIGURATION,
                      legacy::onSettingsConfiguration, &HbLegacySyncController_::onRequestSettingsModuleAttributes);
}

void HbLegacySyncController_::onRequestSettingsModuleAttributes()
{
    HB_TRACE(kCategory, trace("onRequestSettingsModuleAttributes"));
    // Comes before the uploads because its callback may clear their bits in m_modules.
    requestModuleData(HbSyncApiEndpoint::REQUEST_SETTINGS_MODULE_ATTRIBUTES,
                      HbSyncModule::GET_SETTINGS_MODULE_ATTRIBUTES, legacy::onSettingsModuleAttributes,
                      &HbLegacySyncController_::onRequestSettingsBreaks);
}

void HbLegacySyncController_::onRequestSettingsBreaks()
{
    HB_TRACE(kCategory, trace("onRequestSettingsBreaks"));
    requestModuleData(HbSyncApiEndpoint::REQUEST_SETTINGS_BREAKS, HbSyncModule::GET_SETTINGS_BREAKS,
                      legacy::onSettingsBreaks, &HbLegacySyncController_::onRequestSettingsSitStand);
}

void HbLegacySyncController_::onRequestSettingsSitStand()
{
    HB_TRACE(kCategory, trace("onRequestSettingsSitStand"));
    requestModuleData(HbSyncApiEndpoint::REQUEST_SETTINGS_SITSTAND, HbSyncModule::GET_SETTINGS_SITSTAND,
                      legacy::onSettingsSitStand, &HbLegacySyncController_::onRequestSettingsPreferences);
}

void HbLegacySyncController_::onRequestSettingsPreferences()
{
    HB_TRACE(kCategory, trace("onRequestSettingsPreferences"));
    // The last settings section. Its next step opens the ratings phase with a fresh handshake,
    // whether or not the preferences were asked for.
    requestModuleData(HbSyncApiEndpoint::REQUEST_SETTINGS_PREFERENCES, HbSyncModule::GET_SETTINGS_PREFERENCES,
                      legacy::onSettingsPreferences, &HbLegacySyncController_::onRequestData);
}

void HbLegacySyncController_::onRequestData()
{
    HB_TRACE(kCategory, trace("onRequestData"));
    // The answer leads to onRequestDataCategoryRatings; a refused or empty token restarts the run
    // from here as well, with the settings phase included.
    handshake(QStringLiteral("5"), QStringLiteral("5.0"));
}

void HbLegacySyncController_::onRequestDataCategoryRatings()
{
    HB_TRACE(kCategory, trace("onRequestDataCategoryRatings"));
    // The data phase follows whether the ratings were fetched or skipped. Only a failed request or
    // an outdated run keeps the chain from reaching onHandshakeDovetrel, since the ratings
    // callback always returns true.
    requestModuleData(HbSyncApiEndpoint::REQUEST_DATA_CATEGORY_RATINGS, HbSyncModule::GET_DATA_CATEGORY_RATINGS,
                      legacy::onDataCategoryRatings, &HbLegacySyncController_::onHandshakeDovetrel);
}
