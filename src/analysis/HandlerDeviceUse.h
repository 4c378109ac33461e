// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/HandlerUsePeriod.h"
#include "data/HbComputerUseRecord.h"

namespace analysis {

// Periods of computer use: any input, pauses of up to 30 s included (ComputerUse).
class HandlerDeviceUse : public HandlerUsePeriodOf<HbComputerUseRecord, HbRecorderEventDevice>
{
public:
    HandlerDeviceUse();
};

} // namespace analysis
