// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// What a recorder event is about; value n is bit n-1 of the analysis event mask.
class HbRecorderEventType
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        MOUSE = 1,
        KEYBOARD = 2,
        HID = 3,
        TOUCH = 4,              // no event class: nothing produces it
        DESK = 5,
        BREAK = 6,
        SETTING_CHANGE = 7,
        DIAGNOSTICS = 8,
        GADGET_DIAGNOSTICS_DAILY = 9,
    };
    Q_ENUM(Flag)
};

// The last known state of a mouse button or the direction of a key.
class HbRecorderEventButtonState
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        UP = 0,
        DOWN = 1,
    };
    Q_ENUM(Flag)
};

// What happened to a break; the break machines' signal ids 1 to 5 have these values.
class HbBreakEventType
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        PROMPTED = 1,
        TAKEN = 2,
        TAKEN_NATURAL = 3,
        POSTPONED = 4,
        IGNORED = 5,
    };
    Q_ENUM(Flag)
};
