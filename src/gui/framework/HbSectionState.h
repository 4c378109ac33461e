// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Looks of a section's title bar, as the pointer and the enabled state make them.
class HbSectionState
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        DEFAULT = 0,
        HOVER = 1,
        DOWN = 3,
        DISABLED = 5,
    };
    Q_ENUM(Flag)
};
