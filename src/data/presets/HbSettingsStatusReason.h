// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// At which level the server says a settings section was set.
class HbSettingsStatusReason
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        SYSTEM = 1,
        ORGANISATION = 2,
        GROUP = 3,
        USER = 4,
    };
    Q_ENUM(Flag)
};
