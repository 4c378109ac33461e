// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QProcess;

namespace test {

class WindowManager;
class XServer;

// The client executable run as real processes in the test's private profile (see
// TemporaryProfile): launches, the running instance and its channel, the log, the database
// file, and an X server with openbox of the test's own where windows matter.
class ClientSession
{
public:
    static constexpr int kRunTimeoutMsecs = 30000;
    static QString executable();

    ClientSession();
    ~ClientSession();

    // Offscreen unless startDesktop() put the clients on the test's X server.
    QProcessEnvironment environment() const;
    // One launch to its end: its exit code, -1 when it ran out of time, -2 when it crashed.
    int run(const QStringList &arguments, int timeout = kRunTimeoutMsecs);
    // A launch that stays: returned once its channel answers, null otherwise. It ends with
    // endClients().
    QProcess *startInstance(const QStringList &arguments, const QString &program = executable());
    // Another process the test started that must end with endClients().
    QProcess *adopt(std::unique_ptr<QProcess> process);
    bool instanceAnswers() const;
    // Start-up completion comes a second after start; until then messages are ignored.
    // A loaded machine may take a while to start the client, so count from its channel, and
    // then wait for the sit-stand update that completion triggers (logged at DEBUG).
    void waitForStartupCompletion() const;

    QString databaseFile() const;
    QString logFile() const;
    QStringList logLines() const;
    bool logContains(const QString &text) const;
    // The application messages the running instance received, by their ids.
    QList<int> receivedCodes() const;
    QString storedLocalServerAddress() const;
    // Straight from the file: the running instance writes it, and the store's own cache in
    // this process would not see that.
    QString storedCurrentState(int id) const;

    // A fresh X server with openbox for this test; clients started from now on show their
    // windows there. Both end with endClients().
    bool startDesktop();
    // Ends the test's X server under the running clients, as a session that ends without a
    // session manager (or a server that dies) does; the window manager goes with it.
    void endXServer();
    // Clients show their windows on the X server the test made (or the one it points at).
    void showOnXServer() { m_onXServer = true; }
    bool onXServer() const { return m_onXServer; }
    // xdotool on the test's X server: true when it ran and succeeded; its standard output.
    bool xdotool(const QStringList &arguments, QString *output = nullptr) const;
    // The X server's own view of the client's mapped top-level windows, absolute geometry.
    QList<QRect> clientWindowsOnScreen() const;
    // Ids of the client's viewable top-level windows.
    QStringList shownWindows() const;
    // Polls until an 850 x 600 window of the client is (or is no longer) viewable.
    bool waitForMainWindow(bool shown) const;

    // Kills the instances still running, ends the X server and the window manager.
    void endClients();

private:
    int startupCompletions() const;

    std::vector<std::unique_ptr<QProcess>> m_processes;
    // Completions logged before the latest instance started.
    int m_completionsBefore = 0;
    bool m_onXServer = false;
    std::unique_ptr<XServer> m_xserver;
    std::unique_ptr<WindowManager> m_windowManager;
};

} // namespace test
