// SPDX-License-Identifier: MIT
#include "core/HbPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString firstLocation(QStandardPaths::StandardLocation location)
{
    const QStringList locations = QStandardPaths::standardLocations(location);
    return locations.isEmpty() ? QString() : locations.constFirst();
}

bool endsWithSeparator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}
} // namespace

namespace {
HbPrivateFolderMaker &privateFolderMaker()
{
    static HbPrivateFolderMaker maker;
    return maker;
}

// Stand-in when no platform layer is installed: the home folder's owner stands for us.
bool makePrivateFolderWithQt(const QString &folder)
{
    if (!QFileInfo::exists(folder))
        QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QFileInfo made(folder);
    if (!made.isDir() || made.isSymLink() || made.ownerId() != QFileInfo(QDir::homePath()).ownerId())
        return false;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

bool makePrivateFolder(const QString &folder)
{
    const HbPrivateFolderMaker &maker = privateFolderMaker();
    return maker ? maker(folder) : makePrivateFolderWithQt(folder);
}
} // namespace

void setPrivateFolderMaker(HbPrivateFolderMaker maker)
{
    privateFolderMaker() = std::move(maker);
}

QString privateTempFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QString name = QCoreApplication::applicationName().toLower();
    if (name.isEmpty())
        name = QStringLiteral("quillmaren");
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    const QString folder = QStringLiteral("%1/%2-%3").arg(base, name, user.isEmpty() ? QStringLiteral("user") : user);
    // Never share a folder another account made: fall back to one only we can create.
    if (makePrivateFolder(folder))
        return folder;
    const QString fallback = firstLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tmp");
    QDir().mkpath(QFileInfo(fallback).path());
    makePrivateFolder(fallback);
    return fallback;
}

QString expandPath(const QString &path, bool withTrailingSeparator, HbPathStyle style)
{
    QString result = path;
    const auto replace = [&result](const char *macro, const auto &value) {
        const QLatin1String key(macro);
        if (result.contains(key))
            result.replace(key, value());
    };
    replace("$AppInstall", [] { return QCoreApplication::applicationDirPath(); });
    replace("$AppData", [] { return firstLocation(QStandardPaths::AppDataLocation); });
    replace("$LocalAppData", [] { return firstLocation(QStandardPaths::AppLocalDataLocation); });
    replace("$AppConfig", [] { return firstLocation(QStandardPaths::AppConfigLocation); });
    replace("$Home", [] { return firstLocation(QStandardPaths::HomeLocation); });
    replace("$Documents", [] { return firstLocation(QStandardPaths::DocumentsLocation); });
    replace("$Temp", [] { return privateTempFolder(); });
    replace("$Cache", [] { return firstLocation(QStandardPaths::CacheLocation); });

#ifdef Q_OS_WIN
    const bool windows = style != HbPathStyle::Posix;
#else
    const bool windows = style == HbPathStyle::Windows;
#endif
    if (windows && result.startsWith(QLatin1String("//")))
        result.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (withTrailingSeparator && !endsWithSeparator(result))
        result.append(QLatin1Char('/'));
    return result;
}

QString expandFilePath(const QString &path)
{
    const QString expanded = expandPath(path, false);
    QDir().mkpath(QFileInfo(expanded).path());
    return expanded;
}

bool makePath(const QString &folder)
{
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

QString ensureTrailingSlash(const QString &path)
{
    if (path.isEmpty() || endsWithSeparator(path))
        return path;
    return path + QLatin1Char('/');
}
