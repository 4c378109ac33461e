// SPDX-License-Identifier: MIT
#include "common/WindowManager.h"
#include "common/ChildProcess.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <cstdio>
#include <sys/wait.h>

namespace test {

namespace {
constexpr int kReadyTimeoutMs = 10000;
}

WindowManager::WindowManager()
{
    const QByteArray ready = m_dir.filePath(QStringLiteral("ready")).toLocal8Bit();
    // openbox runs its start-up command once it manages the screen.
    const QByteArray startup = "touch " + ready;
    m_pid = startChild({"openbox", "--sm-disable", "--startup", startup});
    if (m_pid < 0)
        return;

    // Waiting for another process to come up, not for a timer of ours.
    QElapsedTimer elapsed;
    elapsed.start();
    while (!QFileInfo::exists(QString::fromLocal8Bit(ready)) && elapsed.elapsed() < kReadyTimeoutMs) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            break;
        }
        QThread::msleep(10);
    }
    if (!QFileInfo::exists(QString::fromLocal8Bit(ready))) {
        std::fprintf(stderr, "openbox did not start (is it installed?)\n");
        terminate();
    }
}

WindowManager::~WindowManager()
{
    terminate();
}

void WindowManager::terminate()
{
    endChild(m_pid);
}

} // namespace test
