// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace desk {

// What the desk is doing.
class HbMotion
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        STOP = 0,
        UP = 1,
        DOWN = 2,
        RESET = 3,
    };
    Q_ENUM(Flag)
};

} // namespace desk
