// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// How the screen blackout covers the screens.
class HbScreenBlackoutEffect
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        FADE = 1,   // a black cover faded in to 60 %
        BLUR = 2,   // a blurred picture of the screen, fully opaque
    };
    Q_ENUM(Flag)
};
