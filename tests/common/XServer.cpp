// SPDX-License-Identifier: MIT
#include "common/XServer.h"
#include "common/ChildProcess.h"

#include <QByteArray>

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace test {

namespace {
constexpr int kReadyTimeoutMs = 10000;
}

XServer::XServer()
{
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return;
    // Xvfb writes its display number to descriptor 3 once it takes connections.
    const pid_t pid = startChild({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                                  "-noreset"},
                                 ready[1]);
    ::close(ready[1]);
    if (pid < 0) {
        ::close(ready[0]);
        return;
    }
    m_pid = pid;

    QByteArray number;
    pollfd wait = {ready[0], POLLIN, 0};
    while (!number.endsWith('\n') && ::poll(&wait, 1, kReadyTimeoutMs) > 0) {
        char buffer[16];
        const ssize_t got = ::read(ready[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        number.append(buffer, int(got));
    }
    ::close(ready[0]);
    bool ok = false;
    number.trimmed().toInt(&ok);
    if (!ok) {
        std::fprintf(stderr, "Xvfb did not start (is it installed?)\n");
        terminate();
        return;
    }
    m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    qputenv("DISPLAY", m_display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
}

XServer::~XServer()
{
    terminate();
}

void XServer::terminate()
{
    endChild(m_pid);
}

} // namespace test
