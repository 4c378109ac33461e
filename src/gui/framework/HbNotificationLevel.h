// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The level of a notice; it chooses the icon.
class HbNotificationLevel
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        INFORMATION = 1,
        WARNING = 2,
        CRITICAL = 3,
    };
    Q_ENUM(Flag)
};
