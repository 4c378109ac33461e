// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace desk {

// The units in which the desk shows heights.
class HbHeightDisplayUnits
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        CM = 0,
        INCH = 1,
    };
    Q_ENUM(Flag)
};

} // namespace desk
