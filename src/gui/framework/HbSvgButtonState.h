// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Looks of the SVG button. The states above DISABLED are program states that only the
// owner sets; while the button is in one of them it ignores the pointer.
class HbSvgButtonState
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        DEFAULT = 0,
        HOVER = 1,
        DOWN = 3,
        DISABLED = 5,
        BUSY = 6,
        SUCCESS = 7,
        FAIL = 8,
        BREAK_TAKEN = 9,
        BREAK_IGNORED = 10,
    };
    Q_ENUM(Flag)
};
