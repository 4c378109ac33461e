// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The position the sit-stand machine believes the user is in.
class HbSitStandDeskPosition
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        WRONG = 0,
        SITTING = 1,
        STANDING = 2,
        INBETWEEN = 3,
        ERROR = 10,
    };
    Q_ENUM(Flag)
};
