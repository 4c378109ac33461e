// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// How firmly a break or limit is enforced.
class HbBreakEnforcement
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        QUIET = 0,
        LOW = 1,
        MEDIUM_LOW = 2,
        MEDIUM = 3,
        MEDIUM_HIGH = 4,
        HIGH = 5,
    };
    Q_ENUM(Flag)
};
