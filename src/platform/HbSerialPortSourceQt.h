// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HbSerialPortSource.h"

#include <QElapsedTimer>
#include <QFileSystemWatcher>

// The system's serial ports as Qt Serial Port enumerates them. Enumerating walks all of the
// tty class in sysfs (thousands of system calls), so the list is read again only while
// /dev has changed lately: a device node comes or goes there, and its udev properties (the
// serial number) may take a moment to follow. Where /dev cannot be watched, every call reads.
class HbSerialPortSourceQt : public HbSerialPortSource
{
public:
    HbSerialPortSourceQt();
    QList<Port> availablePorts() override;

private:
    QFileSystemWatcher m_watcher;
    bool m_watching = false;
    bool m_read = false;
    QElapsedTimer m_sinceChange;   // invalid: no change since the last read
    QList<Port> m_ports;
};
