// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The picture sets of the SVG button: one for the plain and one for the checked button.
class HbSvgButtonStateSetId
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        DEFAULT = 0,
        CHECKED = 1,
    };
    Q_ENUM(Flag)
};
