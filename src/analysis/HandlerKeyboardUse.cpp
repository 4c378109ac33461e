// SPDX-License-Identifier: MIT
#include "analysis/HandlerKeyboardUse.h"

#include "analysis/HbAnalysisEventFilter.h"
#include "recorder/HbRecorderEventType.h"

namespace analysis {

const QString HandlerKeyboardUse::KeyReleases = QStringLiteral("0");

HandlerKeyboardUse::HandlerKeyboardUse()
    : HandlerUsePeriodOf(HbAnalysisEventFilter::KEYBOARD, 2500)
{
}

void HandlerKeyboardUse::count(const HbRecorderEventDevicePtr &input, qint64, qint64)
{
    // Releases only: auto-repeat sends many downs for one key.
    if (input.staticCast<HbRecorderEventKeyboard>()->keyState() == HbRecorderEventButtonState::UP)
        incrementStatistic(KeyReleases, 1);
}

} // namespace analysis
