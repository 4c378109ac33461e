// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayList>

#include <sys/types.h>

namespace test {

// Starts a helper program of a test (X server, window manager) that ends with the test
// process, even should that crash; its output goes to /dev/null. passFd, when not -1, is
// handed to the program as descriptor 3. Returns the process id, or -1.
pid_t startChild(const QByteArrayList &command, int passFd = -1);
// Ends the program and reaps it; pid becomes -1.
void endChild(pid_t &pid);

} // namespace test
