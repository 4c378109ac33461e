// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The states of the do-not-disturb machine.
class StateMachineDoNotDisturbState
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        USAGE = 0,
        DO_NOT_DISTURB = 1,
    };
    Q_ENUM(Flag)
};
