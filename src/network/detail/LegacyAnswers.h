// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

class HbSettingsStatus;

// Reading the legacy server's answers: pure functions of the JSON.
namespace detail {

// The frame every legacy answer comes in.
struct LegacyFrame
{
    int severity = 0;          // 0 (or absent) is success
    QJsonObject data;
    int protocolVersion = 0;   // top-level decimal text; anything else reads 0
};
LegacyFrame readLegacyFrame(const QJsonObject &answer);
// The failure text under "data": member "Info" or "Error"; empty when missing.
QString legacyFailureText(const LegacyFrame &frame, const char *member);

// What a "Hello" answer carries.
struct LegacyHandshake
{
    QString token;                 // "SyncToken"
    QDate lastSyncDate;            // invalid when absent or malformed
    bool hasServerUrl = false;     // "BaseURL" a non-empty string
    QString serverUrl;
    bool hasBreakSettingsUrl = false;
    QString breakSettingsUrl;
    QString firstName;
    QString lastName;
    QString email;
};
LegacyHandshake readLegacyHandshake(const QJsonObject &data);
// The day after which the client sends: 1 January 2000 without a date, yesterday for today.
QDate legacyStartDate(const QDate &lastSyncDate, const QDate &today);

// The "authenticateClient" answer: the browser address when the token and page are there.
struct LegacySignIn
{
    QString token;
    bool hasPage = false;
    QString browserAddress;
    QString failure;   // when there is no address
};
LegacySignIn readLegacySignIn(const QJsonObject &data, const QString &machineId);

// The "authenticationCheck" answer.
struct LegacyActivation
{
    bool activated = false;   // "Activated" a non-zero number
    QString syncToken;
    QString firstName;
    QString lastName;
    QString email;
};
LegacyActivation readLegacyActivation(const QJsonObject &data);

// The "ClientVersionCheck" answer: an offer for this platform and client type only.
struct LegacyClientOffer
{
    bool offered = false;
    QString url;
    QString version;
    QString hash;
};
LegacyClientOffer readLegacyClientOffer(const QJsonObject &data);
// An offer is taken when its build is higher than the running one's; never without both.
bool legacyOfferIsNewer(const QString &running, const QString &offered);

// The "SettingsStatus" answer against the stored status: the option bits of unchanged
// sections seen less than seven days ago are cleared; the others are stamped anew, and their
// option bits go to stamped. Options and status are changed in place; false (nothing changed)
// when a section is missing.
bool applyLegacySettingsStatus(const QJsonObject &data, HbSettingsStatus *status, const QDateTime &now, int *options,
                               int *stamped = nullptr);
// Copies the section of one option (hash, time and reason) from seen into stored.
void recordLegacySettingsSection(const HbSettingsStatus &seen, int option, HbSettingsStatus *stored);

// The member "Data" of a stored companion document; false when there is none.
bool companionData(const QByteArray &stored, QJsonValue *data);

} // namespace detail
