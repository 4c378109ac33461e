// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The tick-timer ids of the break and limit machines.
class HbBreakTimer
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        ACTIVITY = 1,
        IDLE = 2,
        WARNING = 3,
        TAKING = 4,
        INSISTING = 5,
        USAGE = 6,
    };
    Q_ENUM(Flag)
};
