// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Where a move that the desk helper started is going.
class HbDeskMovementTarget
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        MOVE_TO_SITTING = 1,
        MOVE_TO_STANDING = 2,
    };
    Q_ENUM(Flag)
};
