// SPDX-License-Identifier: MIT
#include "platform/HbSharedSegment.h"
#include "platform/HbPeerCredentials.h"

#include <QFile>

#include <sys/ipc.h>
#include <sys/shm.h>

HbSharedSegment::Info HbSharedSegment::inspect(const QString &nativeKeyFile)
{
    Info info;
    if (nativeKeyFile.isEmpty())
        return info;
    // Qt keys its System V segments with ftok(file, 'Q'); without the file there is no key.
    const key_t key = ::ftok(QFile::encodeName(nativeKeyFile).constData(), 'Q');
    if (key == -1)
        return info;
    const int id = ::shmget(key, 0, 0);
    if (id == -1)
        return info;
    info.exists = true;
    struct shmid_ds state {};
    // Our own segments are readable to us; one we may not even read belongs to someone else.
    if (::shmctl(id, IPC_STAT, &state) != 0)
        return info;
    const uint user = HbPeerCredentials::currentUserId();
    info.ownedByCurrentUser = static_cast<uint>(state.shm_perm.uid) == user
                              && static_cast<uint>(state.shm_perm.cuid) == user;
    info.attachCount = static_cast<int>(state.shm_nattch);
    return info;
}
