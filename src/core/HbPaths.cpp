// SPDX-License-Identifier: MIT
#include "core/HbPaths.h"
#include "platform/HbUserAccount.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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

constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Taken away from what others may do with a file or folder of ours; links are never followed.
bool withdrawFromOthers(const QFileInfo &info, QFileDevice::Permissions ownerOnly)
{
    if (info.isSymLink())
        return false;
    if ((info.permissions() & kOthers) == 0)
        return true;
    return QFile::setPermissions(info.filePath(), ownerOnly);
}

// The account's login name, as the single-instance channel uses it.
QString loginName()
{
    const std::unique_ptr<HbUserAccount> account = HbUserAccount::create();
    const QString name = account ? account->userName().toLower() : QString();
    return name.isEmpty() ? QStringLiteral("user") : name;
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
        QDir().mkdir(folder, kOwnerOnlyFolder);
    const QFileInfo made(folder);
    if (!made.isDir() || made.isSymLink() || made.ownerId() != QFileInfo(QDir::homePath()).ownerId())
        return false;
    return withdrawFromOthers(made, kOwnerOnlyFolder);
}

} // namespace

bool makePrivateFolder(const QString &folder)
{
    const HbPrivateFolderMaker &maker = privateFolderMaker();
    return maker ? maker(folder) : makePrivateFolderWithQt(folder);
}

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
    // Not $USER: anyone can set that to another account's name and meet its folder.
    const QString folder = QStringLiteral("%1/%2-%3").arg(base, name, loginName());
    // Never share a folder another account made: fall back to one only we can create.
    if (makePrivateFolder(folder))
        return folder;
    const QString fallback = firstLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tmp");
    makePath(QFileInfo(fallback).path());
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
    makePath(QFileInfo(expanded).path());
    return expanded;
}

bool makePath(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    if (info.exists())
        return info.isDir();
    const QString parent = QFileInfo(QDir::cleanPath(folder)).path();
    if (parent != QDir::cleanPath(folder) && !QFileInfo::exists(parent) && !makePath(parent))
        return false;
    // Another process may make it at the same moment.
    return QDir().mkdir(folder, kOwnerOnlyFolder) || QFileInfo(folder).isDir();
}

bool restrictToOwner(const QString &file)
{
    const QFileInfo info(file);
    if (info.isSymLink())
        return false;
    if (!info.exists())
        return true;
    return info.isFile() && withdrawFromOthers(info, kOwnerOnlyFile);
}

bool makeOwnFolderPrivate(const QString &folder)
{
    if (!makePath(folder))
        return false;
    return withdrawFromOthers(QFileInfo(folder), kOwnerOnlyFolder);
}

bool createPrivateFile(QFile &file)
{
    const QString path = file.fileName();
    // remove() unlinks a link itself; NewOnly (O_EXCL) then refuses anything put there again.
    if (QFileInfo(path).isSymLink() || QFileInfo::exists(path))
        QFile::remove(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile);
}

QString ensureTrailingSlash(const QString &path)
{
    if (path.isEmpty() || endsWithSeparator(path))
        return path;
    return path + QLatin1Char('/');
}
