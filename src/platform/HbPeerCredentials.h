// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Which user stands behind a local socket or owns a file. The single-instance channel
// talks only to processes of its own user.
class HbPeerCredentials
{
public:
    // The effective user id of this process: the one the kernel reports to our peers.
    static uint currentUserId();
    // The user id of the process at the other end of a connected local socket; none
    // when the system cannot tell.
    static std::optional<uint> peerUserId(qintptr socketDescriptor);
    static bool isPeerCurrentUser(qintptr socketDescriptor);
    // The owner of the path itself (a symbolic link is not followed); none when missing.
    static std::optional<uint> pathOwnerId(const QString &path);
    // True when the path is a local socket (not a link to one) owned by this user.
    static bool isSocketOfCurrentUser(const QString &path);
};
