// SPDX-License-Identifier: MIT
#include "platform/HbRuntimeFolder.h"
#include "platform/HbPeerCredentials.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <sys/types.h>

namespace {
constexpr mode_t kPrivateMode = S_IRWXU;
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
        QDir().mkpath(QFileInfo(QString::fromLocal8Bit(path)).absolutePath());
        if (::mkdir(path.constData(), kPrivateMode) != 0 && errno != EEXIST)
            return false;
        if (::lstat(path.constData(), &info) != 0)
            return false;
    }
    // A link, a file or another user's folder is never ours to use.
    if (!S_ISDIR(info.st_mode) || static_cast<uint>(info.st_uid) != HbPeerCredentials::currentUserId())
        return false;
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(path.constData(), kPrivateMode) != 0)
        return false;
    return true;
}

QString HbRuntimeFolder::privateFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && makePrivate(runtime))
        return QDir::cleanPath(runtime);
    QString base = qEnvironmentVariable("TMPDIR");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QStringLiteral("/tmp");
    const QString fallback = QStringLiteral("%1/quillmaren-runtime-%2")
                                 .arg(QDir::cleanPath(base))
                                 .arg(HbPeerCredentials::currentUserId());
    return makePrivate(fallback) ? fallback : QString();
}
