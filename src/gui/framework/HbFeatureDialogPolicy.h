// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// How the what's-new tour was opened: offered after an update (it advances by itself) or by
// the user (paged by hand).
class HbFeatureDialogPolicy
{
    Q_GADGET
public:
    enum Flag {
        AUTOMATIC = 0,
        MANUAL = 1,
    };
    Q_ENUM(Flag)
};
