// SPDX-License-Identifier: MIT
#pragma once

#include "network/TestServer.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace test {

// The cloud service's envelope around a payload.
QJsonObject envelope(const QJsonObject &data, int severity = 0);
// A rule answering with the envelope; times limits its uses (0: no limit).
QJsonObject envelopeRule(const QString &method, const QString &path, const QJsonObject &data, int times = 0,
                         int status = 200);
// Every request answered with an empty payload: a run that asks anything succeeds.
QJsonObject answerEverything();
// Requests as "METHOD target", in arrival order.
QStringList targets(const QList<QJsonObject> &requests);

// Advances the test clock in 1 ms steps until the cloud API controller has ended its run
// (each step lets the next queued feature run); false when it had not after msecs.
bool finishCloudRun(qint64 msecs = 60000);

// For tests of the facade's receivers: an HTTPS test server of the process, started on first
// use in the temporary profile, that answers every request with an empty payload.
TestServer *cloudService();
// Leaves the facade reporting a run without errors: a settings run against cloudService().
// Address, token, API version, module attributes and the sit-stand switch are put back.
bool endSyncCleanly();
// Leaves the facade reporting a failed run: a run without a server address.
bool endSyncFailed();

} // namespace test
