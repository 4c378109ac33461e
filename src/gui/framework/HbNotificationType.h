// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The kind of a notice: it decides the discard rules, dismissal by type and the dialog
// fallback. Some kinds are never raised by the client; their values stay reserved.
class HbNotificationType
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        BREAK_POSTPONED = 1,
        BREAK_IGNORED = 2,
        CATEGORY_RATINGS_UPDATED = 3,
        DND_ACTIVATED = 10,
        DND_DEACTIVATED = 11,
        MODULE_ATTRIBUTE_CHANGE = 20,
        SYNC_SERVER_CHANGE = 30,
        NON_STANDARD_VERSION = 40,
        FEATURE_UPDATES_CANCELLED = 50,
        FEATURE_UPDATES_POSTPONED = 51,
        SYNCHRONIZE_START = 100,
        SYNCHRONIZE_END = 101,
        SYNCHRONIZE_ERROR = 102,
        TESSARONS_NOT_ALLOWED = 103,
        TESSARON_ERROR = 104,
    };
    Q_ENUM(Flag)
};
