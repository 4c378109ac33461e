// SPDX-License-Identifier: MIT
#include "analysis/HandlerDeviceUse.h"

#include "analysis/HbAnalysisEventFilter.h"

namespace analysis {

// Configures the inherited period tracking with the DEVICE filter and a 30000 ms pause limit.
HandlerDeviceUse::HandlerDeviceUse()
    : HandlerUsePeriodOf(HbAnalysisEventFilter::DEVICE, 30000)
{
}

} // namespace analysis
