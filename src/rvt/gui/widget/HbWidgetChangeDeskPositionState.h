// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// What the sit-stand button shows: a desk move under way, a reset, a finished move, or the
// posture to take, still or flashing.
class HbWidgetChangeDeskPositionState
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,                    // the picture stays as it is
        DESK_MOVING = 1,
        DESK_MOVING_DISABLED = 2,
        DESK_RESET = 3,
        FINISHED_DESK_MOVE = 4,
        STATIC_STANDING = 5,
        FLASHING_STANDING = 6,
        STATIC_SITTING = 7,
        FLASHING_SITTING = 8,
    };
    Q_ENUM(Flag)
};
