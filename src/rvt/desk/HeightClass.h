// SPDX-License-Identifier: MIT
#pragma once

#include "recorder/HbDeskPosition.h"

namespace desk {

// A height as a class relative to the saved sitting and standing heights, all in whole
// millimetres: within 20 mm of a saved height is at it, and only saved heights more than
// 240 mm apart leave a band between them that is near neither. Header only, so that what
// checks the gadget's heights can class them without the desk controller.
inline HbDeskPosition::Flag classifyHeight(int height, int sitting, int standing)
{
    constexpr int kExactTolerance = 20;   // mm either side of a saved height
    constexpr int kNearTolerance = 120;   // mm above sitting or below standing that still count as near
    constexpr int kNarrowSpan = 240;      // saved heights this close have no in-between band
    const int h = height;
    const int s = sitting;
    const int t = standing;
    if (h >= s - kExactTolerance && h <= s + kExactTolerance)
        return HbDeskPosition::SITTING;
    if (h >= t - kExactTolerance && h <= t + kExactTolerance)
        return HbDeskPosition::STANDING;
    if (h < s - kExactTolerance)
        return HbDeskPosition::BELOWSITTING;
    if (h > t + kExactTolerance)
        return HbDeskPosition::ABOVESTANDING;
    const int span = t - s;
    if (span > kNarrowSpan) {
        if (h <= s + kNearTolerance)
            return HbDeskPosition::ABOVESITTING;
        if (h >= t - kNearTolerance)
            return HbDeskPosition::BELOWSTANDING;
        return HbDeskPosition::INBETWEEN;
    }
    return h <= s + span / 2 ? HbDeskPosition::ABOVESITTING : HbDeskPosition::BELOWSTANDING;
}

} // namespace desk
