// SPDX-License-Identifier: MIT
#include "common/PrivateBus.h"

#include "common/ChildProcess.h"
#include "common/TemporaryProfile.h"

#include <QFile>
#include <QStandardPaths>

namespace test {

namespace {
// Runs a dbus-daemon as a child process on a configuration written into the current profile, so a
// TemporaryProfile must exist before start(). start() ends an earlier daemon, launches the new one
// and takes the address from the line it prints. The address is set only once that line has
// arrived, and stop() clears it.
QString daemonPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
}
} // namespace

bool PrivateBus::isInstalled()
{
    return !daemonPath().isEmpty();
}

bool PrivateBus::start()
{
    stop();
    const QString folder = TemporaryProfile::current()->root();
    const QString config = folder + QStringLiteral("/bus.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        return false;
    }
    file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                              " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                              "<busconfig>\n"
                              "  <type>session</type>\n"
                              "  <listen>unix:path=%1/test-bus</listen>\n"
                              "  <auth>EXTERNAL</auth>\n"
                              "  <policy context=\"default\">\n"
                              "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                              "    <allow eavesdrop=\"true\"/>\n"
                              "    <allow own=\"*\"/>\n"
                              "  </policy>\n"
                              "</busconfig>\n")
                   .arg(folder)
                   .toUtf8());
    // Closing flushes the configuration to disk before the daemon reads it.
    file.close();

    endWithTest(m_daemon);
    // With --nofork the daemon stays the process that m_daemon started, so stop() can end it; the
    // address goes to standard output, which is descriptor 1.
    m_daemon.start(daemonPath(), {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                  QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(5000)) {
        m_error = m_daemon.errorString();
        return false;
    }
    // Output may arrive in pieces, so this waits for a whole line. It also gives up when 5000 ms
    // bring nothing new or the daemon exits; an address left empty then counts as a failure.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty()) {
        m_error = QString::fromLocal8Bit(m_daemon.readAllStandardError());
        stop();
        return false;
    }
    return true;
}

void PrivateBus::stop()
{
    m_address.clear();
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(3000))
        m_daemon.kill();
    // Returns at once when terminate() was enough; after kill() it waits for the process to be
    // gone.
    m_daemon.waitForFinished(3000);
}

} // namespace test
