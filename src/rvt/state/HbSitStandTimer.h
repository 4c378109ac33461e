// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Tick timers of the sit-stand machine.
class HbSitStandTimer
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        SITTING_ACTIVITY = 2,
        STANDING_ACTIVITY = 4,
    };
    Q_ENUM(Flag)
};
