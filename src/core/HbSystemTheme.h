// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The operating system's theme as HbSystemSignals_::systemTheme reports it.
class HbSystemTheme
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
