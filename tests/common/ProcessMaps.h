// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace test {

// The memory map of a process as the kernel lists it (/proc/<pid>/maps: one mapping a line,
// with the file behind it); this process's when pid is 0. Empty when it cannot be read.
QByteArray processMaps(qint64 pid = 0);

// This process's peak resident memory in bytes since it started or since the last
// resetPeakResident() (VmHWM of /proc/self/status); -1 when it cannot be read.
qint64 peakResident();
// Starts the peak over from the memory resident now; false where the kernel does not allow it.
bool resetPeakResident();

} // namespace test
