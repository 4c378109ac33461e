// SPDX-License-Identifier: MIT
#include "network/HbSaasApiFeature.h"

#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "network/HbSaasApiController.h"
#include "network/HbWebRequest.h"
#include "network/detail/SaasAnswers.h"

#include <QJsonDocument>
#include <QNetworkReply>

// Sends a feature's requests and sorts what comes back. get and post both end in request, which
// waits for the exchange and calls the success or failure callback before it returns, so doExecute
// can use the results at once. Recorded texts stay in errors, where the controller collects them
// after doExecute. A 401 from the service leads to a token refresh that puts the feature back in
// the controller's queue instead of repeating the request on the spot.
HbSaasApiFeature::HbSaasApiFeature(HbSaasApiFeatureId::Flag id, const QString &displayName,
                                   HbSaasApiController_ *controller)
    : QObject(controller)
    , m_id(id)
    , m_name(QStringLiteral("%1.%2").arg(HbSaasApiController_::logCategory(), displayName))
    , m_controller(controller)
{
}

QString HbSaasApiFeature::url(const QString &path) const
{
    // Read on each call, so a changed service address applies from the next request. The base must
    // end in a slash, since nothing is put between it and the path.
    const QString base = baseAddress.isEmpty()
                             ? HbDataStore_::instance()->setting<QString>(HbSetting::SYNCHRONIZE_URL)
                             : baseAddress;
    return base + path;
}

void HbSaasApiFeature::log(int level, const QString &message) const
{
    HB_LOG(level, m_name, message);
}

HbSaasApiFeature::Failure HbSaasApiFeature::recordError()
{
    return [this](const HbError &error) { onError(error); };
}

void HbSaasApiFeature::get(const QString &path, const Success &onSuccess, const Failure &onFailure)
{
    request(Method::Get, path, {}, {}, onSuccess, onFailure);
}

void HbSaasApiFeature::get(const QString &path, const Query &query, const Success &onSuccess, const Failure &onFailure)
{
    request(Method::Get, path, query, {}, onSuccess, onFailure);
}

void HbSaasApiFeature::post(const QString &path, const QJsonObject &body, const Success &onSuccess,
                            const Failure &onFailure)
{
    request(Method::Post, path, {}, body, onSuccess, onFailure);
}

void HbSaasApiFeature::request(Method method, const QString &path, const Query &query, const QJsonObject &body,
                               const Success &onSuccess, const Failure &onFailure)
{
    HbWebRequest exchange;
    if (sendsAccessToken)
        exchange.setBearerToken(HbDataStore_::instance()->currentState<QString>(HbCurrentState::ACCESS_TOKEN));
    exchange.setSecretBody(secretExchange);
    const QString address = url(path);
    QJsonObject response;
    if (method == Method::Post)
        response = exchange.post(address, body);
    else if (query.isEmpty())
        response = exchange.get(address);
    else
        response = exchange.get(address, query);

    if (exchange.succeeded()) {
        // A directory answer must not count here: success resets the controller's count of failed
        // runs.
        if (baseAddress.isEmpty())
            emit success();
        if (enveloped) {
            const detail::SaasEnvelope envelope = detail::readEnvelope(response);
            // A non-zero severity goes to onFailure, yet the data is still passed to onSuccess
            // below, so both callbacks can run for one answer.
            if (envelope.severity != 0 && onFailure)
                onFailure(detail::severityError(envelope, exchange.httpStatus()));
            response = envelope.data;
        }
        if (onSuccess)
            onSuccess(response);
        return;
    }

    const QJsonObject data = enveloped ? response.value(QLatin1String("Data")).toObject() : response;
    if (onFailure)
        onFailure(HbError(exchange.errorCode(), exchange.errorText(), exchange.httpStatus(), data));
    // The sync directory lives elsewhere: its 401 says nothing about our tokens.
    if (exchange.errorCode() == QNetworkReply::AuthenticationRequiredError && baseAddress.isEmpty()) {
        // Without this limit a feature the service keeps refusing would loop: 401, refresh, queued
        // again, 401. After one refresh in a run, the next 401 ends it.
        if (m_controller->mayRefreshFor(m_id))
            refreshToken();
        else
            log(HbLogLevel::DEBUG, QStringLiteral("Not authorised again after a token refresh, not repeated."));
    }
}

void HbSaasApiFeature::onError(const HbError &error)
{
    const QString text = error.formatMessage(QStringLiteral("($code) $message"));
    HB_LOG(HbLogLevel::ERROR, m_name, text);
    errors.append(text);
}

bool HbSaasApiFeature::refreshToken()
{
    HbDataStore_ *store = HbDataStore_::instance();
    HbWebRequest exchange;
    // This call is authorised by the refresh token; the access token has just been refused.
    exchange.setBearerToken(store->currentState<QString>(HbCurrentState::REFRESH_TOKEN));
    const QJsonObject response = exchange.post(url(QStringLiteral("refresh")), QJsonObject());
    if (!exchange.succeeded()) {
        onError(HbError(exchange.errorCode(), exchange.errorText(), exchange.httpStatus(),
                        response.value(QLatin1String("Data")).toObject()));
        // With no token left, onExecute drops the waiting requests, and the next add queues a
        // sign-in.
        store->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
        return false;
    }
    const QString token = response.value(QLatin1String("Data")).toObject().value(QLatin1String("AccessToken")).toString();
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, token);
    log(HbLogLevel::DEBUG, QStringLiteral("Access token updated."));
    m_controller->noteRefreshed(m_id);
    // The executing feature has left the queue, so add takes it again, at the end of the current
    // run.
    m_controller->addWithParameters(m_id, QVariantMap());
    return true;
}

void HbSaasApiFeature::setSettingMetadata(const QJsonObject &object, HbSetting::Flag id, const QString &member)
{
    // An absent member would otherwise be handed to fromJson as an empty object; here it leaves
    // the stored metadata alone.
    if (!object.contains(member))
        return;
    const QByteArray text = QJsonDocument(object.value(member).toObject()).toJson(QJsonDocument::Compact);
    HbDataStore_ *store = HbDataStore_::instance();
    HbSettingRecordMetadata metadata = store->settingMetadata(id);
    metadata.fromJson(text);
    store->setSettingMetadata(id, metadata);
}
