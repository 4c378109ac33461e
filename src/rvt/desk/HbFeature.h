// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace desk {

// Bits of a driver's feature mask. There is no key 0.
class HbFeature
{
    Q_GADGET
public:
    enum Option {
        POSITION_CONTROL = 1,    // the client can move the desk itself
        POSITION_TRACK = 2,
        POSITION_DISPLAY = 4,    // a desk position can be shown
        MOTION_TRACK = 8,
        CALIBRATED = 16,
        SPEED_CONTROL = 32,
    };
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)
};

} // namespace desk

Q_DECLARE_OPERATORS_FOR_FLAGS(desk::HbFeature::Options)
