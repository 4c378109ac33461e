// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// How long the user asked a survey to wait.
class SurveyPostponeTime
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        ONE_HOUR = 1,
        TWO_HOURS = 2,
        FOUR_HOURS = 3,
        TOMORROW = 4,
    };
    Q_ENUM(Flag)
};
