// SPDX-License-Identifier: MIT
#pragma once

#include "core/HbError.h"

#include <QJsonObject>
#include <QString>

// Reading the cloud API's answers: pure functions of the JSON, so that whatever a server
// sends can be checked without a server.
namespace detail {

// The envelope {"Severity", "Data"}: a missing or non-numeric severity counts as 0.
struct SaasEnvelope
{
    int severity = 0;
    QString info;          // "Data"."Info", the problem text
    QJsonObject data;      // the payload; empty when absent or not an object
};
SaasEnvelope readEnvelope(const QJsonObject &response);
// The record of a non-zero severity: code, "Info", no data, the request's HTTP status.
HbError severityError(const SaasEnvelope &envelope, int httpStatus);

// GET "authentication": the sign-in token and the page to open.
struct SignInStart
{
    QString token;
    QString pageUrl;
};
SignInStart readSignInStart(const QJsonObject &data);
// The page with token and machine inserted as they are: the service expects them so.
QString signInAddress(const SignInStart &start, const QString &deviceId);

// POST "authentication": whether the user confirmed, and what the service then hands over.
struct SignInConfirmation
{
    bool activated = false;
    QString email;
    QString firstName;
    QString lastName;
    QString accessToken;
    QString refreshToken;
};
SignInConfirmation readSignInConfirmation(const QJsonObject &data);

// "Status" of a gadget answer; absent reads 0.
int readGadgetStatus(const QJsonObject &data);

} // namespace detail
