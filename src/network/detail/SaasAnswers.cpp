// SPDX-License-Identifier: MIT
#include "network/detail/SaasAnswers.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

namespace detail {

namespace {
// The severity; what is no number reads 0. A number that is no int (0.5, 1e20) must not
// pass for "no problem", so it keeps a non-zero value.
int readSeverity(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (number == 0 || !std::isfinite(number))
        return number == 0 ? 0 : 1;
    const double whole = std::trunc(number);
    if (whole > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (whole < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return whole == 0 ? (number > 0 ? 1 : -1) : int(whole);
}
} // namespace

SaasEnvelope readEnvelope(const QJsonObject &response)
{
    SaasEnvelope envelope;
    envelope.severity = readSeverity(response.value(QLatin1String("Severity")));
    envelope.data = response.value(QLatin1String("Data")).toObject();
    envelope.info = envelope.data.value(QLatin1String("Info")).toString();
    return envelope;
}

HbError severityError(const SaasEnvelope &envelope, int httpStatus)
{
    return HbError(envelope.severity, envelope.info, httpStatus, QJsonObject());
}

SignInStart readSignInStart(const QJsonObject &data)
{
    return {data.value(QLatin1String("Token")).toString(), data.value(QLatin1String("AuthenticationURL")).toString()};
}

QString signInAddress(const SignInStart &start, const QString &deviceId)
{
    // Plain concatenation: arg() would also replace a "%1" inside the server's texts.
    return start.pageUrl + QLatin1String("?uniqueid=") + start.token + QLatin1String("&machineid=") + deviceId;
}

SignInConfirmation readSignInConfirmation(const QJsonObject &data)
{
    SignInConfirmation confirmation;
    confirmation.activated = data.value(QLatin1String("Activated")).toInt() != 0;
    if (!confirmation.activated)
        return confirmation;
    confirmation.email = data.value(QLatin1String("Email")).toString();
    confirmation.firstName = data.value(QLatin1String("FirstName")).toString();
    confirmation.lastName = data.value(QLatin1String("LastName")).toString();
    confirmation.accessToken = data.value(QLatin1String("AccessToken")).toString();
    confirmation.refreshToken = data.value(QLatin1String("RefreshToken")).toString();
    return confirmation;
}

int readGadgetStatus(const QJsonObject &data)
{
    return data.value(QLatin1String("Status")).toInt();
}

} // namespace detail
