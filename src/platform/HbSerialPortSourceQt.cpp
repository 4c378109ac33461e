// SPDX-License-Identifier: MIT
#include "platform/HbSerialPortSourceQt.h"

#include <QSerialPortInfo>

namespace {
// Keeps the last port list and enumerates again when /dev is not watched, nothing has been read
// yet, or the last noticed change is under ten seconds old.
const QString kDeviceFolder = QStringLiteral("/dev");
// How long after a change in /dev the ports are read afresh at every call.
constexpr qint64 kSettleMsecs = 10000;
} // namespace

HbSerialPortSourceQt::HbSerialPortSourceQt()
{
    m_watching = m_watcher.addPath(kDeviceFolder);
    // Each change restarts the clock, so a run of changes prolongs the fresh reads. The signal
    // needs a running event loop in this thread.
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, [this] { m_sinceChange.start(); });
}

QList<HbSerialPortSource::Port> HbSerialPortSourceQt::availablePorts()
{
    const bool settling = m_sinceChange.isValid() && m_sinceChange.elapsed() < kSettleMsecs;
    if (m_watching && m_read && !settling)
        return m_ports;
    if (!settling)
        m_sinceChange.invalidate();
    m_ports.clear();
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        m_ports.append({info.systemLocation(), info.serialNumber()});
    m_read = true;
    return m_ports;
}
