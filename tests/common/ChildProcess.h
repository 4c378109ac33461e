// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayList>

#include <sys/types.h>

class QProcess;

namespace test {

// Starts a helper program of a test (X server, window manager) that ends with the test
// process, even should that crash; its output goes to /dev/null. passFd, when not -1, is
// handed to the program as descriptor 3. Returns the process id, or -1.
pid_t startChild(const QByteArrayList &command, int passFd = -1);
// Ends the program and reaps it; pid becomes -1.
void endChild(pid_t &pid);
// What the process starts from now on ends with the test process as well (a crashed or
// timed-out test would leave its servers running, and the test runner waiting on them).
void endWithTest(QProcess &process);

} // namespace test
