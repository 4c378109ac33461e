// SPDX-License-Identifier: MIT
#include "recorder/HbRecorderListenerDesk.h"

HbRecorderListenerDesk::HbRecorderListenerDesk(QObject *parent)
    : HbRecorderListener(parent)
{
}

void HbRecorderListenerDesk::recordDesk(int eventType, int controller, int method, int position, int positionHeight)
{
    m_position = position;
    emitEvent(HbRecorderEventPtr(
        new HbRecorderEventDesk(currentDeviceId(), eventType, controller, method, position, positionHeight)));
}
