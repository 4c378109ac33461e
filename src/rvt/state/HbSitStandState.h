// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The states of the sit-stand machine. NONE and MAIN are keys only: no state has them.
class HbSitStandState
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        START = 1,
        MAIN = 2,
        SITTING = 3,
        STANDING = 4,
        WRONG = 5,
        WARNING = 6,
        TAKING = 7,
        ERROR = 8,
        WRONG_STANDBY = 9,
        ERROR_STANDBY = 10,
        REMOTE_DESKTOP = 11,
        DESK_CONFIGURATION = 12,
    };
    Q_ENUM(Flag)
};
