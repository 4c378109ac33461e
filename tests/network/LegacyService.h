// SPDX-License-Identifier: MIT
#pragma once

#include "network/TestServer.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

namespace test {

// The legacy synchronisation server as our test server plays it: POSTs to named endpoints
// under the address, each answered in the frame {"severity", "data", "ProtocolVersion"}.

// The frame around a payload; the protocol version goes as the server writes it (text).
QJsonObject legacyFrame(const QJsonObject &data, int severity = 0, const QJsonValue &protocolVersion = QStringLiteral("7"));
// A rule answering POST /<endpoint> with the frame; times limits its uses (0: no limit).
QJsonObject legacyRule(const QString &endpoint, const QJsonObject &data, int severity = 0, int times = 0,
                       const QJsonValue &protocolVersion = QStringLiteral("7"));

// What the server knows of the signed-in user.
struct LegacyUser
{
    QString syncToken = QStringLiteral("sync-1");
    QDate lastSyncDate;                      // invalid: not sent
    QString protocolVersion = QStringLiteral("7");
};
// The "Hello" answer for that user: address, names, token and last date.
QJsonObject legacyHello(const LegacyUser &user);
// A server that serves a signed-in client's whole run: "Hello" as above, module settings
// that allow every upload, every other endpoint an empty payload.
QJsonArray legacyService(const LegacyUser &user = LegacyUser());

// The endpoint names of the POSTs received ("Hello", "dataSend", ...), in arrival order.
QStringList legacyEndpoints(const QList<QJsonObject> &requests);
// The JSON bodies of the POSTs to one endpoint, in arrival order.
QList<QJsonObject> legacyBodies(const QList<QJsonObject> &requests, const QString &endpoint);

// Advances the test clock in steps until the legacy controller has ended the run it was
// asked for; false when it had not after msecs.
bool finishLegacyRun(qint64 msecs = 60000, qint64 step = 1);

} // namespace test
