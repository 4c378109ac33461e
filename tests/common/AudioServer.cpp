// SPDX-License-Identifier: MIT
#include "common/AudioServer.h"
#include "common/ChildProcess.h"

#include <QFileInfo>
#include <QTest>

namespace test {

namespace {
constexpr int kStartTimeoutMs = 10000;
constexpr int kControlTimeoutMs = 10000;

QString socketPath()
{
    const QString server = qEnvironmentVariable("PULSE_SERVER");
    return server.startsWith(QLatin1String("unix:")) ? server.mid(5) : QString();
}
} // namespace

AudioServer::AudioServer()
{
    const QString socket = socketPath();
    if (socket.isEmpty()) {
        qWarning("AudioServer: PULSE_SERVER does not name a socket; construct a TemporaryProfile first");
        return;
    }
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.setStandardOutputFile(QProcess::nullDevice());
    endWithTest(m_server);
    // -n: none of the desktop's modules, only ours.
    m_server.start(QStringLiteral("pulseaudio"),
                   {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                    QStringLiteral("--log-level=error"),
                    QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=%1").arg(socket),
                    QStringLiteral("--load=module-null-sink sink_name=quillmaren_test")});
    if (!m_server.waitForStarted(kStartTimeoutMs)) {
        qWarning("AudioServer: pulseaudio did not start: %s", qPrintable(m_server.errorString()));
        return;
    }
    // The server is ready once its socket answers.
    m_running = QTest::qWaitFor([&socket] { return QFileInfo::exists(socket) && control({QStringLiteral("info")}); },
                                kStartTimeoutMs);
    if (!m_running)
        qWarning("AudioServer: pulseaudio did not answer");
}

AudioServer::~AudioServer()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(kStartTimeoutMs))
        m_server.kill();
    m_server.waitForFinished();
}

bool AudioServer::addSink(const QString &name)
{
    return control({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                    QStringLiteral("sink_name=%1").arg(name)});
}

bool AudioServer::setDefaultSink(const QString &name)
{
    return control({QStringLiteral("set-default-sink"), name});
}

bool AudioServer::control(const QStringList &arguments)
{
    QProcess pactl;
    pactl.setStandardOutputFile(QProcess::nullDevice());
    pactl.setStandardErrorFile(QProcess::nullDevice());
    pactl.start(QStringLiteral("pactl"), arguments);
    return pactl.waitForFinished(kControlTimeoutMs) && pactl.exitStatus() == QProcess::NormalExit
           && pactl.exitCode() == 0;
}

} // namespace test
