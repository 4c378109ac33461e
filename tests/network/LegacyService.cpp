// SPDX-License-Identifier: MIT
#include "network/LegacyService.h"

#include "core/HbClock.h"
#include "network/HbLegacySyncController.h"

#include <QJsonDocument>

namespace test {

// Builds the answers a test server gives in the role of the legacy service, and reads back what
// the client sent to it. legacyService() makes a whole rule set, passing each payload through
// legacyRule(), which wraps it in a frame. legacyEndpoints() and legacyBodies() then pick the POST
// requests out of a recorded list, and finishLegacyRun() moves the clock until the sync controller
// is idle.
QJsonObject legacyFrame(const QJsonObject &data, int severity, const QJsonValue &protocolVersion)
{
    return {{QStringLiteral("severity"), severity}, {QStringLiteral("data"), data},
            {QStringLiteral("ProtocolVersion"), protocolVersion}};
}

QJsonObject legacyRule(const QString &endpoint, const QJsonObject &data, int severity, int times,
                       const QJsonValue &protocolVersion)
{
    // The HTTP status is 200 whatever the severity, which travels inside the frame.
    QJsonObject rule = TestServer::rule(QStringLiteral("POST"), QLatin1Char('/') + endpoint, 200,
                                        legacyFrame(data, severity, protocolVersion));
    // Zero or less leaves the key out of the rule.
    if (times > 0)
        rule.insert(QStringLiteral("times"), times);
    return rule;
}

QJsonObject legacyHello(const LegacyUser &user)
{
    QJsonObject data{{QStringLiteral("BaseURL"), QStringLiteral("https://legacy.example.com/")},
                     {QStringLiteral("FirstName"), QStringLiteral("Ada")},
                     {QStringLiteral("LastName"), QStringLiteral("Lovelace")},
                     {QStringLiteral("Email"), QStringLiteral("ada@example.com")},
                     {QStringLiteral("SyncToken"), user.syncToken}};
    // A user without a valid date gets no LastSyncDate key at all, rather than an empty one.
    if (user.lastSyncDate.isValid())
        data.insert(QStringLiteral("LastSyncDate"), user.lastSyncDate.toString(Qt::ISODate));
    return data;
}

QJsonArray legacyService(const LegacyUser &user)
{
    const QJsonObject modules{{QStringLiteral("ShowBreaksAndExerciseReminders"), true},
                              {QStringLiteral("SendComputerWellbeingData"), true},
                              {QStringLiteral("ShowSitStandReminders"), true},
                              {QStringLiteral("SendSitStandData"), true}};
    return {legacyRule(QStringLiteral("Hello"), legacyHello(user), 0, 0, user.protocolVersion),
            legacyRule(QStringLiteral("ModuleSettings"), modules, 0, 0, user.protocolVersion),
            legacyRule(QStringLiteral("*"), {}, 0, 0, user.protocolVersion)};
}

QStringList legacyEndpoints(const QList<QJsonObject> &requests)
{
    QStringList names;
    for (const QJsonObject &request : requests) {
        // Order and repeats are kept, and the leading slash goes: /Hello becomes Hello.
        if (request.value(QLatin1String("method")).toString() == QLatin1String("POST"))
            names << request.value(QLatin1String("target")).toString().mid(1);
    }
    return names;
}

QList<QJsonObject> legacyBodies(const QList<QJsonObject> &requests, const QString &endpoint)
{
    QList<QJsonObject> bodies;
    for (const QJsonObject &request : requests) {
        // A body that is not a JSON object yields an empty object, so the list still has one entry
        // per matching request.
        if (request.value(QLatin1String("method")).toString() == QLatin1String("POST")
            && request.value(QLatin1String("target")).toString() == QLatin1Char('/') + endpoint)
            bodies << QJsonDocument::fromJson(request.value(QLatin1String("body")).toString().toUtf8()).object();
    }
    return bodies;
}

bool finishLegacyRun(qint64 msecs, qint64 step)
{
    const HbLegacySyncController_ *legacy = HbLegacySyncController_::instance();
    const qint64 end = HbClock::currentMSecsSinceEpoch() + msecs;
    // The run starts from a posted step.
    HbClock::advance(1);
    // Idle is tested before the deadline, so a run that ends in the last step counts as finished.
    // With msecs 1000 and step 300 the clock stands at 1, 301, 601, 901 and 1201 before giving up.
    // The step must be above zero.
    while (legacy->state() != HbSyncState::IDLE) {
        if (HbClock::currentMSecsSinceEpoch() >= end)
            return false;
        HbClock::advance(step);
    }
    return true;
}

} // namespace test
