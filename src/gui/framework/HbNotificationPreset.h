// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Registered beside the other notification identifiers; no operation takes it.
class HbNotificationPreset
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        PRESET_1 = 1,
    };
    Q_ENUM(Flag)
};
