// SPDX-License-Identifier: MIT
#include "recorder/HbRecorderListenerBreaks.h"

HbRecorderListenerBreaks::HbRecorderListenerBreaks(QObject *parent)
    : HbRecorderListener(parent)
{
}

void HbRecorderListenerBreaks::recordBreak(int breakType, int eventType)
{
    emitEvent(HbRecorderEventPtr(new HbRecorderEventBreak(currentDeviceId(), breakType, eventType)));
}
