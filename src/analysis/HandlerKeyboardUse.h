// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/HandlerUsePeriod.h"
#include "data/HbKeyboardUseRecord.h"

#include <QString>

namespace analysis {

// Periods of keyboard use, pauses of up to 2.5 s included (KeyboardUse), with the number
// of key releases in the period's Data.
class HandlerKeyboardUse : public HandlerUsePeriodOf<HbKeyboardUseRecord, HbRecorderEventKeyboard>
{
public:
    HandlerKeyboardUse();

    static const QString KeyReleases;   // the counter's name in Data: "0"

protected:
    void count(const HbRecorderEventDevicePtr &input, qint64 msecs, qint64 elapsed) override;
};

} // namespace analysis
