// SPDX-License-Identifier: MIT
#include "core/HbLoggableUrl.h"

#include <QUrl>

QString loggableUrl(const QString &url)
{
    const QUrl address(url, QUrl::TolerantMode);
    if (!address.hasQuery() && !address.hasFragment() && address.userInfo().isEmpty())
        return url;
    return loggableUrl(address);
}

QString loggableUrl(const QUrl &url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}
