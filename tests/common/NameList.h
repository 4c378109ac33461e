// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

namespace test {

// The names of a vocabulary file (the style sheets' variables and images): one name a line,
// blank lines and lines starting with "#" left out.
QStringList readNameList(const QString &path);

} // namespace test
