// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace desk {

// Where the desk stands relative to its saved heights. There is no key 0.
class HbPosition
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        SITTING = 1,
        STANDING = 2,
        INBETWEEN = 3,
        BELOWSITTING = 4,
        ABOVESTANDING = 5,
    };
    Q_ENUM(Flag)
};

} // namespace desk
