// SPDX-License-Identifier: MIT
#include "common/NameList.h"
#include "core/HbHelpers.h"

namespace test {

// Trims each line before testing it, so an indented "#" line is left out too and no carriage
// return ends up in a name.
QStringList readNameList(const QString &path)
{
    QStringList names;
    const QStringList lines = readTextFile(path).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString name = line.trimmed();
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('#')))
            names.append(name);
    }
    return names;
}

} // namespace test
