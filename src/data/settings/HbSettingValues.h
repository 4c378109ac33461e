// SPDX-License-Identifier: MIT
#pragma once

#include <QFlags>
#include <QObject>

// Enumerations whose values the numbered settings hold; registered so their keys print in logs.

class HbSettingTip
{
    // Gives the class a meta-object without making it a QObject; Q_FLAG and Q_ENUM need it to
    // register their keys.
    Q_GADGET
public:
    // One bit for each tip, so that one integer holds any combination: 39 is 32 + 4 + 2 + 1. A new
    // tip needs the next free bit, 64.
    enum Option {
        NONE = 0,
        ERGONOMICS = 1,
        KEYBOARD_SHORTCUTS = 2,
        HEALTHY_LIVING = 4,
        MENTAL_VITALITY = 8,
        FAMILY = 16,
        HOME_WORKING = 32,
    };
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)
};
// Makes | on two options yield Options instead of a bare int. It must stand outside the class,
// after Options is declared.
Q_DECLARE_OPERATORS_FOR_FLAGS(HbSettingTip::Options)

class HbSettingExercise
{
    Q_GADGET
public:
    enum Option {
        NONE = 0,
        NECK = 1,
        SHOULDERS = 2,
        ARMS = 4,
        HANDS = 8,
        TORSO = 16,
        LEGS = 32,
    };
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)
};
Q_DECLARE_OPERATORS_FOR_FLAGS(HbSettingExercise::Options)

class HbSettingDoNotDisturb
{
    Q_GADGET
public:
    // ALL is 1 + 2 + 4 + 8 and is the built-in default. It is written as a number, so a further
    // bit has to be added to it by hand.
    enum Option {
        NONE = 0,
        THIRTY_MINUTES = 1,
        ONE_HOUR = 2,
        TWO_HOURS = 4,
        REST_OF_DAY = 8,
        ALL = 15,
    };
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)
};
Q_DECLARE_OPERATORS_FOR_FLAGS(HbSettingDoNotDisturb::Options)

class HbStatusPanelDisplay
{
    Q_GADGET
public:
    // DEFAULT leaves out COMPLIANCE, PREFERENCES, EXERCISES and WEEKLYLIMIT: 1023 - (2 + 4 + 8 +
    // 128) = 881.
    enum Option {
        NONE = 0,
        DASHBOARD = 1,
        COMPLIANCE = 2,
        PREFERENCES = 4,
        EXERCISES = 8,
        MICROPAUSE = 16,
        RESTBREAK = 32,
        DAILYLIMIT = 64,
        WEEKLYLIMIT = 128,
        SITSTAND = 256,
        CLOSE = 512,
        DEFAULT = DASHBOARD | MICROPAUSE | RESTBREAK | DAILYLIMIT | SITSTAND | CLOSE, // 881
    };
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)
};
Q_DECLARE_OPERATORS_FOR_FLAGS(HbStatusPanelDisplay::Options)

class HbSettingBlankScreenEffect
{
    Q_GADGET
public:
    // Settings hold these as plain numbers, so renumbering would change the meaning of values
    // already stored. This goes for the other enumerations here too.
    enum Flag { INVALID_VALUE = -1, NONE = 0, FADE = 1, BLUR = 2 };
    Q_ENUM(Flag)
};

class HbSettingStatusPanelType
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, BORDERLESS = 0, TOOLWINDOW = 1 };
    Q_ENUM(Flag)
};

class HbSettingStatusPanelOrientation
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, HORIZONTAL = 0, VERTICAL = 1 };
    Q_ENUM(Flag)
};

class HbDialogPositionPolicy
{
    Q_GADGET
public:
    // The order carries meaning: the default metadata admits 3 to 8 for notifications, exactly the
    // places along the top and bottom edges, and 1 to 8 for break alerts.
    enum Flag {
        INVALID_VALUE = -1,
        AUTO = 0,
        RESTORE = 1,
        CENTER = 2,
        TOP_LEFT = 3,
        TOP_CENTER = 4,
        TOP_RIGHT = 5,
        BOTTOM_LEFT = 6,
        BOTTOM_CENTER = 7,
        BOTTOM_RIGHT = 8,
    };
    Q_ENUM(Flag)
};

class HbDialogScreenPolicy
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, AUTO = 0, CURRENT = 1, PRIMARY = 2 };
    Q_ENUM(Flag)
};

class HbTheme
{
    Q_GADGET
public:
    // These are consecutive numbers, not bits: 3 is DARK_HIGH_CONTRAST and not LIGHT combined with
    // DARK.
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        LIGHT = 1,
        DARK = 2,
        DARK_HIGH_CONTRAST = 3,
        LIGHT_HIGH_CONTRAST = 4,
    };
    Q_ENUM(Flag)
};

class HbSitStandSettingsDisplayUnit
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, METRIC = 0, IMPERIAL = 1 };
    Q_ENUM(Flag)
};

class HbSitStandSettingsTimerMode
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, ELAPSED = 0, COMPUTERUSE = 1 };
    Q_ENUM(Flag)
};

class HbSitStandSettingsReminderLevel
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, NONE = 0, NORMAL = 1 };
    Q_ENUM(Flag)
};

class HbSitStandSettingsStartPosition
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, LAST = 0, SITTING = 1, STANDING = 2 };
    Q_ENUM(Flag)
};

class HbSitStandSettingsDeskAutoAdjust
{
    Q_GADGET
public:
    // DISABLED and MOVE must stay 0 and 1, because the default of DESK_AUTO_ADJUST is the bool
    // true, which reads as 1. CONFIRM can only come from a number, never from a bool.
    enum Flag { INVALID_VALUE = -1, DISABLED = 0, MOVE = 1, CONFIRM = 2 };
    Q_ENUM(Flag)
};
