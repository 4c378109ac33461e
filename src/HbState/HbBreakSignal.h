// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The ids the break, limit and do-not-disturb machines send through signal(int); they are
// recorded as break events with the sending machine's type.
class HbBreakSignal
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        PROMPTED = 1,
        TAKEN = 2,
        TAKEN_NATURAL = 3,
        POSTPONED = 4,
        IGNORED = 5,
        DND_START = 6,
        DND_FINISH = 7,
    };
    Q_ENUM(Flag)
};
