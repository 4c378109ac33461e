// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Where the desk stands, as the desk controller reports it; every input event carries the
// last reported one.
class HbDeskPosition
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        UNKNOWN = 0,
        SITTING = 1,
        STANDING = 2,
        INBETWEEN = 3,
        BELOWSITTING = 4,
        ABOVESTANDING = 5,
        ABOVESITTING = 6,
        BELOWSTANDING = 7,
    };
    Q_ENUM(Flag)
};
