// SPDX-License-Identifier: MIT
#include "common/ProcessMaps.h"

#include <QFile>
#include <QString>

namespace test {

QByteArray processMaps(qint64 pid)
{
    QFile maps(pid == 0 ? QStringLiteral("/proc/self/maps") : QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

} // namespace test
