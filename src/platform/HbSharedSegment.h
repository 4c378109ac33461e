// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// What the system knows of the shared-memory segment behind a QSharedMemory native key
// (on Linux a System V segment keyed by a file). A segment outlives a crashed holder;
// its owner and attach count tell a live marker of ours from a stale or a foreign one.
class HbSharedSegment
{
public:
    struct Info
    {
        bool exists = false;               // a segment with the file's key exists
        bool ownedByCurrentUser = false;   // created by and belonging to this user
        int attachCount = 0;               // processes attached now (known only when ours)
    };

    static Info inspect(const QString &nativeKeyFile);
};
