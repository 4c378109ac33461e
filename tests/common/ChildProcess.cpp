// SPDX-License-Identifier: MIT
#include "common/ChildProcess.h"

#include <QProcess>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace test {

namespace {
// In the child, before it runs the program: it gets SIGTERM when the test process dies, and
// does not start at all should that have died already.
void followParent(pid_t parent)
{
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent)
        ::_exit(1);
}
} // namespace

pid_t startChild(const QByteArrayList &command, int passFd)
{
    if (command.isEmpty())
        return -1;
    // Built before the fork: the child only calls what is safe there.
    std::vector<char *> argv;
    for (const QByteArray &argument : command)
        argv.push_back(const_cast<char *>(argument.constData()));
    argv.push_back(nullptr);

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        followParent(parent);
        if (passFd >= 0)
            ::dup2(passFd, 3);   // dup2 clears close-on-exec
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid < 0 ? -1 : pid;
}

void endChild(pid_t &pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
}

void endWithTest(QProcess &process)
{
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] { followParent(parent); });
}

} // namespace test
