// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The states of the sync-status machine (FINISH and NONE are not used by it).
class SynchronizeStatusState_
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        START = 1,
        FINISH = 2,
        STATUS_OK = 3,
        STATUS_NOTOK = 4,
        STATUS_WARNING = 5,
    };
    Q_ENUM(Flag)
};
