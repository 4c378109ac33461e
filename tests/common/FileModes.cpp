// SPDX-License-Identifier: MIT
#include "common/FileModes.h"

#include <QFileInfo>

namespace test {

bool isOwnerOnly(const QString &path)
{
    return (QFileInfo(path).permissions() & kOthers) == 0;
}

} // namespace test
