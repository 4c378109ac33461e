// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// How the sit-stand machine counts position time: every tick, or only while the computer is used.
class HbSitStandTimerMode
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        ELAPSED = 0,
        USAGE = 1,
    };
    Q_ENUM(Flag)
};
