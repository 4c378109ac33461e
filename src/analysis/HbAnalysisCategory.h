// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The groups by which analysis handlers are switched on and off together.
class HbAnalysisCategory
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        DEVICE = 1,
        SITSTAND = 2,
        BREAKS = 3,
        SETTINGS = 4,
        MAINTENANCE = 5,
        DIAGNOSTICS = 6,
        GADGET_DIAGNOSTICS_DAILY = 7,
    };
    Q_ENUM(Flag)
};
