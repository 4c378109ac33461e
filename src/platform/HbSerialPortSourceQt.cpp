// SPDX-License-Identifier: MIT
#include "platform/HbSerialPortSourceQt.h"

#include <QSerialPortInfo>

QList<HbSerialPortSource::Port> HbSerialPortSourceQt::availablePorts()
{
    QList<Port> ports;
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        ports.append({info.systemLocation(), info.serialNumber()});
    return ports;
}
