// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace desk {

// Driver types. NONE (101, not 0) is the absence of a driver; 0 is the manual driver.
class HbDeskDrivers
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 101,
        MANUAL = 0,
        QUILLMAREN_DESK = 3,
        VIRTUAL_DESK = 99,
    };
    Q_ENUM(Flag)
};

} // namespace desk
