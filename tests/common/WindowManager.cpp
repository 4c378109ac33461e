// SPDX-License-Identifier: MIT
#include "common/WindowManager.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

namespace {
constexpr int kReadyTimeoutMs = 10000;
}

WindowManager::WindowManager()
{
    const QByteArray ready = m_dir.filePath(QStringLiteral("ready")).toLocal8Bit();
    // openbox runs its start-up command once it manages the screen.
    const QByteArray startup = "touch " + ready;
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execlp("openbox", "openbox", "--sm-disable", "--startup", startup.constData(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    if (pid < 0)
        return;
    m_pid = pid;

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
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

} // namespace test
