// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace test {

// The memory map of a process as the kernel lists it (/proc/<pid>/maps: one mapping a line,
// with the file behind it); this process's when pid is 0. Empty when it cannot be read.
QByteArray processMaps(qint64 pid = 0);

} // namespace test
