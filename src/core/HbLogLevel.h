// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class HbLogLevel
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        FATAL = 0,
        ERROR = 1,
        WARNING = 2,
        SYSTEM = 3,
        INFO = 4,
        DEBUG = 5,
        DEBUG_VERBOSE = 6,
        TRACE = 7,
    };
    Q_ENUM(Flag)

    // Key name of a level, "UNKNOWN" outside FATAL..TRACE.
    static QString name(int level);
};
