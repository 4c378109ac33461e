// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Tick timers of the sit-stand machine. STANDBY, WRONG_STANDBY, ERROR and ERROR_STANDBY are
// saved with the others but nothing starts them.
class HbSitStandTimer
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        MAIN = 1,
        SITTING_ACTIVITY = 2,
        SITTING_IDLE = 3,
        STANDING_ACTIVITY = 4,
        STANDING_IDLE = 5,
        WARNING_IDLE = 6,
        STANDBY = 7,
        WRONG = 20,
        WRONG_STANDBY = 21,
        ERROR = 30,
        ERROR_STANDBY = 31,
    };
    Q_ENUM(Flag)
};
