// SPDX-License-Identifier: MIT
#include "analysis/HandlerKeyboardUseDynamic.h"

#include "analysis/HbAnalysisEventFilter.h"

namespace analysis {

// Splits the same keyboard events as HandlerKeyboardUse into finer periods, by a 500 ms limit
// instead of 2500 ms.
HandlerKeyboardUseDynamic::HandlerKeyboardUseDynamic()
    : HandlerUsePeriodOf(HbAnalysisEventFilter::KEYBOARD, 500)
{
}

} // namespace analysis
