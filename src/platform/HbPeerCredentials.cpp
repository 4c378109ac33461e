// SPDX-License-Identifier: MIT
#include "platform/HbPeerCredentials.h"

#include <QFile>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

// Asks the kernel who stands behind a socket or a path and compares that id with this process's
// effective user id. A lookup that fails gives no id, and the yes-or-no checks turn that into
// false, so an unknown owner does not pass as ours. The path checks use lstat, so a link is judged
// itself, not its target.
uint HbPeerCredentials::currentUserId()
{
    return static_cast<uint>(::geteuid());
}

std::optional<uint> HbPeerCredentials::peerUserId(qintptr socketDescriptor)
{
    if (socketDescriptor < 0)
        return std::nullopt;
    struct ucred credentials {};
    socklen_t length = sizeof(credentials);
    // The kernel writes back the length it filled in; anything but a whole ucred counts as
    // unknown.
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof(credentials))
        return std::nullopt;
    return static_cast<uint>(credentials.uid);
}

bool HbPeerCredentials::isPeerCurrentUser(qintptr socketDescriptor)
{
    const std::optional<uint> peer = peerUserId(socketDescriptor);
    return peer && *peer == currentUserId();
}

std::optional<uint> HbPeerCredentials::pathOwnerId(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return static_cast<uint>(info.st_uid);
}

bool HbPeerCredentials::isSocketOfCurrentUser(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISSOCK(info.st_mode) && static_cast<uint>(info.st_uid) == currentUserId();
}
