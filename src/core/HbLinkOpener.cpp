// SPDX-License-Identifier: MIT
#include "core/HbLinkOpener.h"
#include "core/HbLoggableUrl.h"
#include "core/HbLogger.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {
// Hands web links and local files to the desktop, or to a replacement backend, after checking
// them. openLink parses text and passes it to openUrl, which admits only what isAllowedLink
// accepts; openLocalFile has its own checks on the path. Both end in open(), and both log a
// warning and return false when the target is refused or no handler takes it.
const QString kCategory = QStringLiteral("core.LinkOpener");

HbLinkOpener::Backend &backend()
{
    static HbLinkOpener::Backend current;
    return current;
}

bool open(const QUrl &url)
{
    const HbLinkOpener::Backend &installed = backend();
    // Until setBackend installs something, the backend is empty and the desktop's handler is used.
    return installed ? installed(url) : QDesktopServices::openUrl(url);
}

// QUrl gives hosts in canonical form: IPv6 compressed and without brackets.
bool isLoopbackHost(const QString &host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 || host == QLatin1String("::1"))
        return true;
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        const int number = part.toInt(&ok);
        // A host name with four parts, such as "127.a.b.c", fails here because its parts are not
        // all numbers from 0 to 255.
        if (!ok || number < 0 || number > 255)
            return false;
    }
    return parts.constFirst().toInt() == 127;
}

// Query, fragment and user info may carry tokens: the log gets the rest.
QString loggable(const QUrl &url)
{
    return url.isEmpty() ? QStringLiteral("no address") : loggableUrl(url);
}

// The path as it is: a file of the user's that was not opened is looked for where it lies.
QString loggablePath(const QString &path)
{
    return path.isEmpty() ? QStringLiteral("no path") : path;
}
} // namespace

bool HbLinkOpener::isAllowedLink(const QUrl &url)
{
    // Text without a scheme, such as "example", parses as a path with no host and is refused; so
    // are mailto links.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    // Plain http is unencrypted, so it is accepted only where the traffic stays on this machine.
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

bool HbLinkOpener::openLink(const QString &address)
{
    return openUrl(QUrl(address.trimmed(), QUrl::TolerantMode));
}

bool HbLinkOpener::openUrl(const QUrl &url)
{
    HB_TRACE(kCategory, QStringLiteral("HbLinkOpener::openUrl (%1)").arg(loggable(url)));
    if (!isAllowedLink(url)) {
        HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("Link not opened => %1").arg(loggable(url)));
        return false;
    }
    if (open(url))
        return true;
    HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("No handler opened the link => %1").arg(loggable(url)));
    return false;
}

bool HbLinkOpener::openLocalFile(const QString &path)
{
    HB_TRACE(kCategory, QStringLiteral("HbLinkOpener::openLocalFile (%1)").arg(loggablePath(path)));
    const QFileInfo file(path);
    // A relative path would depend on the working directory. isFile() also turns away folders and
    // paths that do not exist.
    if (path.isEmpty() || !file.isAbsolute() || !file.isFile()) {
        HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("File not opened => %1").arg(loggablePath(path)));
        return false;
    }
    // fromLocalFile escapes characters such as "#", which would otherwise start a fragment and cut
    // the file name short.
    if (open(QUrl::fromLocalFile(file.absoluteFilePath())))
        return true;
    HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("No handler opened the file => %1").arg(loggablePath(path)));
    return false;
}

void HbLinkOpener::setBackend(Backend installed)
{
    backend() = std::move(installed);
}
