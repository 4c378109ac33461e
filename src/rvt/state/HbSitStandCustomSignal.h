// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Ids the sit-stand machine emits through signal(int); they double as desk event codes.
class HbSitStandCustomSignal
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        BREAK = 158,
        PROMPTEDRESET = 159,
    };
    Q_ENUM(Flag)
};
