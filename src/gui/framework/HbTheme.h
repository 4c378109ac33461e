// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The client's themes; the values equal those of the system theme reported by the system
// signals, so a system theme can be stored as a theme id unchanged.
class HbTheme
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        LIGHT = 1,
        DARK = 2,
        DARK_HIGH_CONTRAST = 3,
        LIGHT_HIGH_CONTRAST = 4,
    };
    Q_ENUM(Flag)
};
