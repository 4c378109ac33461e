// SPDX-License-Identifier: MIT
// Browser sign-in: the start answer opens the page, the confirmation polls store the tokens.
#include "network/HbSaasApiFeatures.h"

#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "network/HbSaasApiController.h"
#include "network/detail/SaasAnswers.h"

HbSaasApiAuthenticate::HbSaasApiAuthenticate(HbSaasApiController_ *controller)
    : HbSaasApiFeature(HbSaasApiFeatureId::AUTHENTICATION, QStringLiteral("Authenticate"), controller)
{
    // The sign-in token is handed out and polled with: whoever reads it can take the tokens.
    secretExchange = true;
}

// The stored access token decides whether anyone has to sign in: only when it is empty does the
// request go out, and its answer starts the polling in onSignInStart().
void HbSaasApiAuthenticate::doExecute()
{
    // A sign-in queued before an earlier one was confirmed asks the user nothing more.
    if (!HbDataStore_::instance()->currentState<QString>(HbCurrentState::ACCESS_TOKEN).isEmpty()) {
        log(HbLogLevel::DEBUG, QStringLiteral("Signed in already."));
        return;
    }
    log(HbLogLevel::SYSTEM, QStringLiteral("Requesting authentication."));
    get(QStringLiteral("authentication"), [this](const QJsonObject &data) { onSignInStart(data); }, recordError());
}

void HbSaasApiAuthenticate::onSignInStart(const QJsonObject &data)
{
    // Read once, so the page address and the polls carry the same device id.
    const QString deviceId = HbDataStore_::instance()->currentState<QString>(HbCurrentState::DEVICE_ID);
    const detail::SignInStart start = detail::readSignInStart(data);
    emit controller()->authenticateStart(detail::signInAddress(start, deviceId));
    log(HbLogLevel::INFO, QStringLiteral("Waiting for authentication confirmation."));
    // The count is a member and keeps its final value when polling gives up, so a later attempt
    // must start from 0 again.
    retryCount = 0;
    while (!checkAuthentication(start.token, deviceId)) {
    }
}

// Each poll posts the token and the device id. With a limit of 3, two unconfirmed polls wait and
// return false, and the third logs the failure and returns true. True therefore means finished,
// not signed in.
bool HbSaasApiAuthenticate::checkAuthentication(const QString &token, const QString &machineId)
{
    m_confirmed = false;
    post(QStringLiteral("authentication"),
         QJsonObject{{QStringLiteral("token"), token}, {QStringLiteral("machineId"), machineId}},
         [this](const QJsonObject &data) { onSignInConfirmation(data); }, recordError());
    // Relies on post() having run the handler by now. A failed request leaves the flag false and
    // costs one try.
    if (m_confirmed)
        return true;
    ++retryCount;
    // An unset property converts to 0, so the first unconfirmed poll would be the last.
    if (retryCount < controller()->property("AuthenticateRetryCount").toInt()) {
        HbSignal::wait(controller()->property("AuthenticateRetryInterval").toInt());
        return false;
    }
    log(HbLogLevel::SYSTEM, QStringLiteral("Authentication not completed."));
    return true;
}

void HbSaasApiAuthenticate::onSignInConfirmation(const QJsonObject &data)
{
    // Until the user has confirmed, the answer is not activated: nothing is stored and the next
    // poll asks again.
    const detail::SignInConfirmation confirmation = detail::readSignInConfirmation(data);
    if (!confirmation.activated)
        return;
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::USER_EMAIL, confirmation.email);
    store->setCurrentState(HbCurrentState::USER_FIRST_NAME, confirmation.firstName);
    store->setCurrentState(HbCurrentState::USER_LAST_NAME, confirmation.lastName);
    // The data store keeps both tokens protected.
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, confirmation.accessToken);
    store->setCurrentState(HbCurrentState::REFRESH_TOKEN, confirmation.refreshToken);
    // Set only after the user's data and both tokens are stored. The signal comes last too, so a
    // receiver of authenticateComplete() that reads the store finds the new values.
    m_confirmed = true;
    log(HbLogLevel::SYSTEM, QStringLiteral("Authentication completed."));
    emit controller()->authenticateComplete();
}
