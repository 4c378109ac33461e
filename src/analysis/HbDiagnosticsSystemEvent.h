// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The operating-system happenings that diagnostics record.
class HbDiagnosticsSystemEvent
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        DESKTOP_LOCAL = 1,
        DESKTOP_REMOTE = 2,
        SHUTDOWN = 3,
        SUSPEND = 4,
        RESUME = 5,
    };
    Q_ENUM(Flag)
};
