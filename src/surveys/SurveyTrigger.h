// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// When a survey is offered: days after installation, within a date window, or at an event.
class SurveyTrigger
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        INSTALL = 1,
        OPTOUT = 2,
        UNINSTALL = 3,
        DATE = 4,
    };
    Q_ENUM(Flag)
};
