// SPDX-License-Identifier: MIT
#pragma once

#include <QFlags>
#include <QObject>
#include <QString>

// Ids of the values the client remembers about itself between runs (CurrentState rows).
class HbCurrentState
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        ENABLED = 1,
        MODULE_ATTRIBUTES = 2,
        BREAK_ALERTS_ENABLED = 3,
        SERVER_CONNECTION = 4,
        STATE_MACHINES_DATA = 5,
        SURVEYS_DATA = 6,
        SIT_STAND_CONFIGURATION_PROGRESS = 7,
        SIT_STAND_CONFIGURATION_CONNECTED_DESK = 8,
        SIT_STAND_TAKING_HELP_DISPLAY = 9,
        SIT_STAND_WARNING_HELP_DISPLAY_COUNT = 10,
        SIT_STAND_DESK_AUTO_ADJUST_NOTICE_DISPLAY = 11,
        SIT_STAND_STATISTICS_DAYS_TO_DISPLAY = 12,
        PORT = 13,
        CONFIGURATION_HASH = 14,
        SERVER_URL = 15,
        CONFIGURATION_SETTINGS_URL = 16,
        BREAK_SETTINGS_URL = 17,
        SIT_STAND_SETTINGS_URL = 18,
        UPDATE_URL = 19,
        SETTINGS_STATUS_DATA = 20,
        BREAK_PRESETS = 21,
        DEVICE_USE_COMPARISON_TIMESTAMP = 22,
        OAUTH_ACCESS_TOKEN = 28,
        ACCESS_TOKEN = 29,
        DEVICE_ID = 30,
        USER_FIRST_NAME = 31,
        USER_LAST_NAME = 32,
        USER_EMAIL = 33,
        SIT_STAND_PRESETS = 34,
        APP_FIRST_RUN = 35,
        VERSION = 36,
        REFRESH_TOKEN = 37,
        SERVER_API_VERSION = 38,
        FEATURE_UPDATES_POSTPONED = 39,
        RESTORE_SCREEN = 40,
        LAST_SYNC_DIRECTORY_CHECK_DATE = 41,
        SYNC_DIRECTORY_RETRY_TIMESTAMP = 42,
        LOCAL_SERVER_ADDR = 43,
    };
    Q_ENUM(Flag)

    // Key text of an id; empty for a value without key.
    static QString toString(int id);
    // The token entries: stored protected and never logged in clear.
    static bool isSecret(int id);
    // The entries that hold an address, which may carry user info or a token in its query:
    // logged only as every log line shows addresses.
    static bool isAddress(int id);
};

// Bits of the current-state value MODULE_ATTRIBUTES.
class HbModuleAttribute
{
    Q_GADGET
public:
    enum Option {
        NONE = 0,
        SHOW_BREAKSANDEXERCISEREMINDERS = 1,
        SEND_COMPUTERWELLBEINGDATA = 2,
        SHOW_SITSTANDREMINDERS = 4,
        SEND_SITSTANDDATA = 8,
        SEND_WEARABLEWELLBEINGDATA = 16,
        SEND_APPLICATIONUSEDATA = 32,
        ALL_SHOW = SHOW_BREAKSANDEXERCISEREMINDERS | SHOW_SITSTANDREMINDERS, // 5
        ALL_SEND = SEND_COMPUTERWELLBEINGDATA | SEND_SITSTANDDATA | SEND_WEARABLEWELLBEINGDATA
                   | SEND_APPLICATIONUSEDATA, // 58
        ALL = ALL_SHOW | ALL_SEND, // 63
    };
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)
};
Q_DECLARE_OPERATORS_FOR_FLAGS(HbModuleAttribute::Options)
