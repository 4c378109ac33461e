// SPDX-License-Identifier: MIT
#include "network/detail/LegacyAnswers.h"

#include "data/presets/HbSettingsStatus.h"
#include "network/HbSyncModule.h"
#include "network/detail/VersionAnswers.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QList>

namespace detail {
namespace {

QString text(const QJsonObject &object, const char *member)
{
    return object.value(QLatin1String(member)).toString();
}

// A present, non-empty string (not null).
bool nonEmptyString(const QJsonObject &object, const char *member, QString *value)
{
    const QJsonValue item = object.value(QLatin1String(member));
    if (!item.isString() || item.toString().isEmpty())
        return false;
    *value = item.toString();
    return true;
}

} // namespace

LegacyFrame readLegacyFrame(const QJsonObject &answer)
{
    LegacyFrame frame;
    frame.severity = answer.value(QLatin1String("severity")).toInt(0);
    frame.data = answer.value(QLatin1String("data")).toObject();
    bool ok = false;
    const int version = answer.value(QLatin1String("ProtocolVersion")).toString().toInt(&ok, 10);
    frame.protocolVersion = ok ? version : 0;
    return frame;
}

QString legacyFailureText(const LegacyFrame &frame, const char *member)
{
    return text(frame.data, member);
}

LegacyHandshake readLegacyHandshake(const QJsonObject &data)
{
    LegacyHandshake handshake;
    handshake.token = text(data, "SyncToken");
    handshake.lastSyncDate = QDate::fromString(text(data, "LastSyncDate"), Qt::ISODate);
    handshake.hasServerUrl = nonEmptyString(data, "BaseURL", &handshake.serverUrl);
    handshake.hasBreakSettingsUrl = data.contains(QLatin1String("BreakSettingsURL"));
    handshake.breakSettingsUrl = text(data, "BreakSettingsURL");
    handshake.firstName = text(data, "FirstName");
    handshake.lastName = text(data, "LastName");
    handshake.email = text(data, "Email");
    return handshake;
}

QDate legacyStartDate(const QDate &lastSyncDate, const QDate &today)
{
    if (!lastSyncDate.isValid())
        return QDate(2000, 1, 1);
    return lastSyncDate == today ? lastSyncDate.addDays(-1) : lastSyncDate;
}

LegacySignIn readLegacySignIn(const QJsonObject &data, const QString &machineId)
{
    LegacySignIn signIn;
    signIn.token = text(data, "Token");
    QString page;
    if (!signIn.token.isEmpty() && nonEmptyString(data, "AuthenticationURL", &page)) {
        signIn.hasPage = true;
        // One pass: a value that holds "%2" stays as it is.
        signIn.browserAddress = QStringLiteral("%1?uniqueid=%2&machineid=%3").arg(page, signIn.token, machineId);
        return signIn;
    }
    QString info;
    if (signIn.token.isEmpty() && nonEmptyString(data, "Info", &info))
        signIn.failure = info;
    return signIn;
}

LegacyActivation readLegacyActivation(const QJsonObject &data)
{
    LegacyActivation activation;
    const QJsonValue activated = data.value(QLatin1String("Activated"));
    activation.activated = activated.isDouble() && activated.toDouble() != 0;
    activation.syncToken = text(data, "SyncToken");
    activation.firstName = text(data, "FirstName");
    activation.lastName = text(data, "LastName");
    activation.email = text(data, "Email");
    return activation;
}

LegacyClientOffer readLegacyClientOffer(const QJsonObject &data)
{
    LegacyClientOffer offer;
    for (const char *member : {"Url", "Type", "OS", "Version", "Hash"}) {
        if (!data.contains(QLatin1String(member)))
            return offer;
    }
    if (data.value(QLatin1String("OS")).toInt(0) != 1 || data.value(QLatin1String("Type")).toInt(0) != 1)
        return offer;
    offer.offered = true;
    offer.url = text(data, "Url");
    offer.version = text(data, "Version");
    offer.hash = text(data, "Hash");
    return offer;
}

bool legacyOfferIsNewer(const QString &running, const QString &offered)
{
    const int current = currentBuild(running);
    const int offer = offeredBuild(offered);
    // Without a build part on either side nothing can be compared: declined.
    return current >= 0 && offer >= 0 && offer - current >= 1;
}

namespace {
struct StatusSection
{
    const char *key;
    int option;
    QDateTime *timestamp;
    QString *hash;
    int *reason;
};

QList<StatusSection> statusSections(HbSettingsStatus *status)
{
    return {
        {"Configuration", HbSyncModule::GET_SETTINGS_CONFIGURATION, &status->configurationTimestamp,
         &status->configurationHash, &status->configurationReason},
        {"Breaks", HbSyncModule::GET_SETTINGS_BREAKS, &status->breaksTimestamp, &status->breaksHash,
         &status->breaksReason},
        {"SitStand", HbSyncModule::GET_SETTINGS_SITSTAND, &status->sitStandTimestamp, &status->sitStandHash,
         &status->sitStandReason},
        {"Preferences", HbSyncModule::GET_SETTINGS_PREFERENCES, &status->preferencesTimestamp,
         &status->preferencesHash, &status->preferencesReason},
    };
}
} // namespace

bool applyLegacySettingsStatus(const QJsonObject &data, HbSettingsStatus *status, const QDateTime &now, int *options,
                               int *stamped)
{
    using Section = StatusSection;
    const QList<Section> sections = statusSections(status);
    for (const Section &section : sections) {
        if (!data.contains(QLatin1String(section.key)))
            return false;
    }
    for (const Section &section : sections) {
        const QJsonObject object = data.value(QLatin1String(section.key)).toObject();
        if (!object.contains(QLatin1String("Hash")) || !object.contains(QLatin1String("Reason")))
            continue;
        const QString hash = text(object, "Hash");
        // An unset timestamp is never recent.
        if (hash == *section.hash && section.timestamp->isValid() && section.timestamp->addDays(7) > now) {
            *options &= ~section.option;
        } else {
            *section.hash = hash;
            *section.timestamp = now;
            *section.reason = object.value(QLatin1String("Reason")).toInt(0);
            if (stamped)
                *stamped |= section.option;
        }
    }
    return true;
}

void recordLegacySettingsSection(const HbSettingsStatus &seen, int option, HbSettingsStatus *stored)
{
    HbSettingsStatus source = seen;
    const QList<StatusSection> from = statusSections(&source);
    const QList<StatusSection> to = statusSections(stored);
    for (int i = 0; i < to.size(); ++i) {
        if (to.at(i).option != option)
            continue;
        *to.at(i).hash = *from.at(i).hash;
        *to.at(i).timestamp = *from.at(i).timestamp;
        *to.at(i).reason = *from.at(i).reason;
    }
}

bool companionData(const QByteArray &stored, QJsonValue *data)
{
    const QJsonObject document = QJsonDocument::fromJson(stored).object();
    if (!document.contains(QLatin1String("Data")))
        return false;
    *data = document.value(QLatin1String("Data"));
    return true;
}

} // namespace detail
