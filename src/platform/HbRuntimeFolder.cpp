// SPDX-License-Identifier: MIT
#include "platform/HbRuntimeFolder.h"

#include "core/HbLogger.h"
#include "core/HbPaths.h"
#include "platform/HbPeerCredentials.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <sys/types.h>

namespace {
const QString kCategory = QStringLiteral("platform.RuntimeFolder");
constexpr mode_t kPrivateMode = S_IRWXU;

// The folder's own facts, without following a link; false when it cannot be examined.
bool examine(const QString &folder, struct stat *info)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return false;
    return ::lstat(QFile::encodeName(QDir::cleanPath(folder)).constData(), info) == 0;
}

bool isOwnFolder(const struct stat &info)
{
    return S_ISDIR(info.st_mode) && static_cast<uint>(info.st_uid) == HbPeerCredentials::currentUserId();
}
} // namespace

bool HbRuntimeFolder::isPrivate(const QString &folder)
{
    struct stat info {};
    return examine(folder, &info) && isOwnFolder(info) && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool HbRuntimeFolder::makePrivate(const QString &folder)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return false;
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        if (errno != ENOENT)
            return false;
        makePath(QFileInfo(QString::fromLocal8Bit(path)).absolutePath());
        if (::mkdir(path.constData(), kPrivateMode) != 0 && errno != EEXIST)
            return false;
        if (::lstat(path.constData(), &info) != 0)
            return false;
    }
    // A link, a file or another user's folder is never ours to use.
    if (!isOwnFolder(info))
        return false;
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(path.constData(), kPrivateMode) != 0)
        return false;
    return true;
}

QString HbRuntimeFolder::fallbackFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : QDir::cleanPath(cache) + QStringLiteral("/quillmaren-runtime");
}

QString HbRuntimeFolder::privateFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        // A missing one is made by us, and so ours to make private.
        struct stat info {};
        const bool missing = QDir::isAbsolutePath(runtime) && !examine(runtime, &info) && errno == ENOENT;
        if (missing ? makePrivate(runtime) : isPrivate(runtime))
            return QDir::cleanPath(runtime);
        HbLogger_::instance()->log(HbLogLevel::WARNING, kCategory,
                                   QStringLiteral("Runtime folder %1 is not private to this user; using %2.")
                                       .arg(runtime, fallbackFolder()));
    }
    // Inside the user's own cache folder: no other user can make it first.
    const QString fallback = fallbackFolder();
    return makePrivate(fallback) ? fallback : QString();
}
