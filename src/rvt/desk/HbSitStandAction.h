// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace desk {

// The step the desk offers next.
class HbSitStandAction
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        TO_SITTING = 1,
        TO_STANDING = 2,
        PAUSE = 3,
        SAVE_SITTING = 4,
        SAVE_STANDING = 5,
        SHOW_SITTING_INFO = 6,
        SHOW_STANDING_INFO = 7,
        MANUAL_CONTROL = 8,
        RESET_DESK = 9,
    };
    Q_ENUM(Flag)
};

} // namespace desk
