// SPDX-License-Identifier: MIT
#include "recorder/HbRecorderListenerDiagnostics.h"

HbRecorderListenerDiagnostics::HbRecorderListenerDiagnostics(QObject *parent)
    : HbRecorderListener(parent)
{
}

void HbRecorderListenerDiagnostics::recordDiagnostics(int eventType, int event, const QString &data)
{
    emitEvent(HbRecorderEventPtr(new HbRecorderEventDiagnostics(currentDeviceId(), eventType, event, data)));
}
