// SPDX-License-Identifier: MIT
#include "common/ProcessMaps.h"

#include <QFile>
#include <QString>

namespace test {

// Gets memory figures from the kernel's files under /proc. Failure shows in the result alone: an
// empty array, -1 or false.
QByteArray processMaps(qint64 pid)
{
    QFile maps(pid == 0 ? QStringLiteral("/proc/self/maps") : QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

qint64 peakResident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("VmHWM:"))
            continue;
        bool ok = false;
        // For "VmHWM:   5120 kB" the text after the six-character label trims to "5120 kB"; its
        // first part, times 1024, gives 5242880 bytes.
        const qint64 kib = line.mid(6).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? kib * 1024 : -1;
    }
    return -1;
}

bool resetPeakResident()
{
    // "5" resets the peak resident set size (Linux 4.0 and later).
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

} // namespace test
