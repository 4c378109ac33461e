// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace desk {

// The client's answer to the desk's question whether to save the current height.
class HbSitStandSaveResponse
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        SAVE_SITTING = 0,
        SAVE_STANDING = 1,
        CANCEL_SAVE = 2,
        TOGGLE_SETTING = 3,
    };
    Q_ENUM(Flag)
};

} // namespace desk
