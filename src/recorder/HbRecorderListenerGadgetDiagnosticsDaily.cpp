// SPDX-License-Identifier: MIT
#include "recorder/HbRecorderListenerGadgetDiagnosticsDaily.h"

HbRecorderListenerGadgetDiagnosticsDaily::HbRecorderListenerGadgetDiagnosticsDaily(QObject *parent)
    : HbRecorderListener(parent)
{
}

void HbRecorderListenerGadgetDiagnosticsDaily::onGadgetDiagnosticsDailyReceived(const QString date,
                                                                                const QString macAddress,
                                                                                const QByteArray data)
{
    emitEvent(HbRecorderEventPtr(new HbRecorderEventGadgetDiagnosticsDaily(date, currentDeviceId(), macAddress, data)));
}
