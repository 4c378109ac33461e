// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// What kind of happening a diagnostics event records.
class HbDiagnosticsEventType
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        ACTION = 1,         // event: the HbAction::Flag id of a triggered command
        SYSTEM = 2,         // event: an HbDiagnosticsSystemEvent::Flag
        NOTIFICATION = 3,   // event: the type of a notification shown; data: its message
    };
    Q_ENUM(Flag)
};
