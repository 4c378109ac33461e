// SPDX-License-Identifier: MIT
#include "platform/HbTerminationSignals.h"

#include "core/HbLogger.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
const QString kCategory = QStringLiteral("platform.TerminationSignals");
constexpr int kWatched[] = {SIGTERM, SIGINT, SIGHUP};

// Shared with the handler: only plain values it may touch.
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[sizeof kWatched / sizeof kWatched[0]];
struct sigaction g_previousPipe;

void onSignal(int number)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // Non-blocking: with the pipe full, the signals already waiting say enough.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

// Caught rather than ignored: a program the client starts gets the default back at exec.
void onBrokenPipe(int)
{
}

QString signalName(int number)
{
    switch (number) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    default:
        return QStringLiteral("signal %1").arg(number);
    }
}
} // namespace

HbTerminationSignals::HbTerminationSignals(QObject *parent)
    : QObject(parent)
{
    if (g_pipe[0] >= 0) {
        HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                   QStringLiteral("Termination signals are watched already."));
        return;
    }
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                   QStringLiteral("Termination signals cannot be watched => %1")
                                       .arg(QString::fromLocal8Bit(std::strerror(errno))));
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &HbTerminationSignals::onReadable);

    struct sigaction action {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < sizeof kWatched / sizeof kWatched[0]; ++i)
        ::sigaction(kWatched[i], &action, &g_previous[i]);
    action.sa_handler = &onBrokenPipe;
    ::sigaction(SIGPIPE, &action, &g_previousPipe);
}

HbTerminationSignals::~HbTerminationSignals()
{
    if (!m_notifier)
        return;
    for (size_t i = 0; i < sizeof kWatched / sizeof kWatched[0]; ++i)
        ::sigaction(kWatched[i], &g_previous[i], nullptr);
    ::sigaction(SIGPIPE, &g_previousPipe, nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void HbTerminationSignals::onReadable()
{
    unsigned char numbers[16];
    ssize_t count = 0;
    while ((count = ::read(g_pipe[0], numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            emit received(signalName(numbers[i]));
    }
}
