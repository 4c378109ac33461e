// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Codes that a launch hands to the running instance: the payload of the single-instance
// channel. Codes without a command-line option are only ever sent as messages.
class HbGuiApplicationMessage
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        ENABLE = 1,
        SHOW_DIALOG_MAIN = 2,
        SHOW_DASHBOARD = 3,
        SHOW_EXERCISES = 4,
        SHOW_BREAKS = 5,
        UPDATE = 6,
        SYNC = 7,
        QUIT = 8,
        UNINSTALL = 9,
        REMOTE_DESKTOP_ON = 10,
        REMOTE_DESKTOP_OFF = 11,
        DIAGNOSTICS_TRACE = 12,
        CLEAR_SYNC_URL = 13,
        ARCHIVE_DATASTORE = 14,
        LOGS_ESCALATE_DEBUG = 15,
        LOGS_ESCALATE_DEBUG_VERBOSE = 16,
        LOGS_ESCALATE_TRACE = 17,
        LOGS_DEESCALATE = 18,
        TEST_MICROPAUSE = 101,
        TEST_RESTBREAK = 102,
        TEST_DAILYLIMIT = 103,
        TEST_WEEKLYLIMIT = 104,
        TEST_SITSTAND = 105,
        TEST_DND = 106,
        TEST_DAILYLIMIT_PREWARNING = 107,
        TEST_WEEKLYLIMIT_PREWARNING = 108,
        RESET_MICROPAUSE = 111,
        RESET_RESTBREAK = 112,
        RESET_DAILYLIMIT = 113,
        RESET_WEEKLYLIMIT = 114,
        TEST_NOTIFICATION = 115,
        TEST_NOTIFICATIONS = 116,
        CLEAR_NOTIFICATIONS = 117,
    };
    Q_ENUM(Flag)
};
