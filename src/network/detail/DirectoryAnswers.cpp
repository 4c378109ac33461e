// SPDX-License-Identifier: MIT
#include "network/detail/DirectoryAnswers.h"

#include "core/HbPaths.h"

#include <QUrl>

namespace detail {

QString readSyncUrl(const QJsonObject &answer)
{
    return ensureTrailingSlash(answer.value(QLatin1String("syncUrl")).toString());
}

bool isServiceAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty()
           && url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment();
}

QString directoryErrorText(int httpStatus)
{
    switch (httpStatus) {
    case 400:
        return QStringLiteral("Error sync directory response, 'Bad request, invalid or missing identifier.'");
    case 404:
        return QStringLiteral("Error sync directory response, 'Identifier not found.'");
    case 429:
        return QStringLiteral(
            "Error sync directory response, 'Too many requests. The client has exceeded the allowed rate limit.'");
    case 500:
        return QStringLiteral("Error sync directory response, 'Internal server error.'");
    default:
        return QStringLiteral("Error sync directory response, unknown");
    }
}

QDateTime readRetryAfter(const QJsonObject &data, const QDateTime &nowUtc)
{
    const QDateTime parsed =
        QDateTime::fromString(data.value(QLatin1String("retryAfter")).toString(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return QDateTime();
    const QDateTime cap = nowUtc.toUTC().addDays(1);
    const QDateTime retry = parsed.toUTC();
    return retry < cap ? retry : cap;
}

} // namespace detail
