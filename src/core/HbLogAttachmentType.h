// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Which log a support e-mail or a troubleshooting copy is about.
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
