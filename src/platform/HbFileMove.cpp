// SPDX-License-Identifier: MIT
#include "platform/HbFileMove.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

bool HbFileMove::moveNoReplace(const QString &from, const QString &to, QString *error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    int code = errno;
    // File systems without the flag: a hard link is just as exclusive.
    if (code == EINVAL || code == ENOSYS) {
        if (::link(source.constData(), target.constData()) == 0) {
            ::unlink(source.constData());
            return true;
        }
        code = errno;
    }
    if (error)
        *error = code == EEXIST ? QStringLiteral("%1 exists").arg(to) : QString::fromLocal8Bit(std::strerror(code));
    return false;
}
