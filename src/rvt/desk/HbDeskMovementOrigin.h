// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// What started a move of the desk helper. Key and button presses have values of their own
// but no move comes from them.
class HbDeskMovementOrigin
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        MOVING_FROM_AUTO_ADJUST = 1,
        MOVING_FROM_KEY_PRESS = 2,
        MOVING_FROM_BUTTON_PRESS = 3,
        MOVING_FROM_SITSTANDBUTTON_PRESS = 4,
        MOVING_FROM_CLOSED = 5,
    };
    Q_ENUM(Flag)
};
