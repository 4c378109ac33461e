// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The state ids of the break and limit machines.
class HbBreakState
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        START = 1,
        INTERVAL = 2,
        WARNING = 3,
        TAKING = 4,
        INSISTING = 5,
        PREWARNING = 6,
    };
    Q_ENUM(Flag)
};
