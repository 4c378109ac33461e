// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace desk {

// A collision the desk detected, by the direction it was moving.
class HbCollision
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        GOING_DOWN = 1,
        GOING_UP = 2,
    };
    Q_ENUM(Flag)
};

} // namespace desk
