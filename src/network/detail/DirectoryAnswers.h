// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// Reading the sync directory's answers: pure functions of the JSON, so that whatever a
// directory sends can be checked without one.
namespace detail {

// "syncUrl" with a final "/" added; empty when absent, empty or not a string.
QString readSyncUrl(const QJsonObject &answer);
// Whether an address from the directory may become the service address: https with a host.
bool isServiceAddress(const QString &address);
// The log line of a directory error by its HTTP status (0 or -1: no answer at all).
QString directoryErrorText(int httpStatus);
// A rate-limit answer's "retryAfter" (ISO 8601, milliseconds allowed), at most one day after
// nowUtc; invalid when missing or unreadable.
QDateTime readRetryAfter(const QJsonObject &data, const QDateTime &nowUtc);

} // namespace detail
