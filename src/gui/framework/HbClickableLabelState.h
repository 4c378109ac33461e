// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Looks of the clickable label: faint while disabled, half-visible while it can be
// chosen, solid once chosen.
class HbClickableLabelState
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        DISABLED = 0,
        ENABLED = 1,
        SELECTED = 2,
    };
    Q_ENUM(Flag)
};
