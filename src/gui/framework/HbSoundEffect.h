// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The client's event sounds. Each is the theme bundle's file ":/sound/<key in lower case>";
// WEEKLYLIMIT_INIST is spelt so, file name included.
class HbSoundEffect
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        MICROPAUSE_START = 0,
        MICROPAUSE_END = 1,
        MICROPAUSE_INSIST = 2,
        MICROPAUSE_INSIST_ACTIVITY = 3,
        MICROPAUSE_IGNORE = 4,
        RESTBREAK_START = 5,
        RESTBREAK_END = 6,
        RESTBREAK_INSIST = 7,
        RESTBREAK_INSIST_ACTIVITY = 8,
        RESTBREAK_IGNORE = 9,
        RESTBREAK_POSTPONE = 10,
        DAILYLIMIT_START = 11,
        DAILYLIMIT_END = 12,
        DAILYLIMIT_INSIST = 13,
        DAILYLIMIT_IGNORE = 14,
        WEEKLYLIMIT_START = 15,
        WEEKLYLIMIT_END = 16,
        WEEKLYLIMIT_INIST = 17,
        WEEKLYLIMIT_IGNORE = 18,
        EXERCISE_START = 19,
        EXERCISE_END = 20,
        EXERCISE_NEXT = 21,
        SITSTAND_START = 22,
        SITSTAND_END = 23,
        SITSTAND_INSIST = 24,
        SITSTAND_IGNORE = 25,
        SITSTAND_POSTPONE = 26,
        NOTIFICATION_SHOWN = 27,
    };
    Q_ENUM(Flag)
};
