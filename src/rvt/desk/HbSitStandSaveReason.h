// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace desk {

// Why the current height cannot be saved; NONE means it can.
class HbSitStandSaveReason
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        ABOVE_MAX = 1,
        BELOW_MIN = 2,
        WRONG_SIDE = 3,
        TOO_CLOSE = 4,
        DISCONNECTED = 5,
    };
    Q_ENUM(Flag)
};

} // namespace desk
