// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/HandlerUsePeriod.h"
#include "data/HbKeyboardUseDynamicRecord.h"

namespace analysis {

// Periods of continuous typing, keys at most 500 ms apart (KeyboardUseDynamic); no counters.
class HandlerKeyboardUseDynamic : public HandlerUsePeriodOf<HbKeyboardUseDynamicRecord, HbRecorderEventKeyboard>
{
public:
    HandlerKeyboardUseDynamic();
};

} // namespace analysis
