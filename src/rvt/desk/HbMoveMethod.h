// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace desk {

// Who started the desk's latest movement: its own controls or the client.
class HbMoveMethod
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        HARDWARE = 1,
        SOFTWARE = 2,
    };
    Q_ENUM(Flag)
};

} // namespace desk
