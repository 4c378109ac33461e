// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The kinds of log the troubleshooting screen can show; all of them are the client's log.
class HbLogAttachmentType
{
    Q_GADGET
public:
    enum Flag {
        NONE = 0,
        SYSTEM = 1,
        STRETCH_BREAK_ERRORS = 2,
        STRETCH_BREAK_ADVANCED = 3,
    };
    Q_ENUM(Flag)
};
