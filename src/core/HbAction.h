// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Ids of the client's commands in the action registry (0 means no action). The GUI
// controller owns the full table; only the ids the start-up code uses are listed so far.
class HbAction
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        LOAD_STYLESHEET = 1,
        SYNCHRONIZE = 31,
        EXECUTE = 55,
        REMOTE_DESKTOP_ON = 74,
    };
    Q_ENUM(Flag)
};
