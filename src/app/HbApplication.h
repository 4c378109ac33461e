// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QMap>
#include <QString>

QT_BEGIN_NAMESPACE
class QLocalSocket;
class QSharedMemory;
QT_END_NAMESPACE

class HbTerminationSignals;

namespace detail {
class LocalServer;
}

// The process's application object. It names the client, matches the command line, keeps
// one running instance per user (a later launch hands its code to the running one over a
// local socket and exits) and applies the stored language and theme at start.
//
// The channel lives in the user's private runtime folder and speaks only to the same
// user: the server checks each peer's credentials, a client connects only to a socket of
// its own user, and a socket or marker left behind by a crash is cleaned up.
class HbApplication : public QApplication
{
    Q_OBJECT
public:
    HbApplication(int &argc, char **argv, const QString &applicationKey, const QMap<int, QString> &options);
    ~HbApplication() override;

    static HbApplication *instance();

    // Single-instance check, local server, language and theme; a second call does nothing.
    void initialize();

    // State inquiry
    bool isRunning() const { return m_isRunning; }
    int applicationMessage() const { return m_applicationMessage; }
    bool isShuttingDown() const { return m_isShuttingDown; }
    QString serverName() const { return m_serverName; }
    QString sharedMemoryKey() const { return m_sharedMemoryKey; }
    // "<private runtime folder>/<application key>.<qualified user name>"; empty when the
    // user has no private runtime folder.
    QString defaultName() const;
    // The file that keys the shared-memory marker.
    QString markerFile() const;

    // Channel
    void sendMessage(int code);
    void sendMessageInternal(const QString &text);
    bool hasSharedMemoryInstance();
    bool isServerAvailable(const QString &name);
    void processArguments(const QMap<int, QString> &options);
    // Closes the socket, stops the server and detaches the marker, so that a new process
    // finds no running instance.
    void deactivateRunningInstance();

    // Closes the channel, hides the tray icon, disables and hides every action. The
    // caller leaves the event loop.
    void shutdown();

signals:
    void messageReceived(const int code);
    void dockIconClicked();

public slots:
    void onDataReceived(const QString &text);
    void onAboutToQuit();
    void onApplicationStateChanged(Qt::ApplicationState state);
    // SIGTERM, SIGINT or SIGHUP: the session ends or the user stops the client. It is told
    // like a system shutdown and then quits like "-quit".
    void onTerminationRequested(const QString &name);

private:
    bool connectToServer(const QString &name);
    void removeStaleFile(const QString &path, const QString &what);
    void applyLanguageAndTheme();

    const QString m_applicationKey;               // fixed GUID text of the client
    QString m_serverName;                         // where the running instance is, or ours
    QString m_sharedMemoryKey;                    // the marker's name
    QLocalSocket *m_localSocket = nullptr;        // client side of the channel
    detail::LocalServer *m_localServer = nullptr; // first instance only
    QSharedMemory *m_sharedMemory = nullptr;      // the instance marker
    HbTerminationSignals *m_termination = nullptr; // turns termination signals into a quit
    bool m_initialized = false;
    bool m_serverFound = false;                   // a server answered during initialize
    bool m_isRunning = false;                     // another instance was detected
    int m_applicationMessage = 0;                 // matched HbGuiApplicationMessage::Flag
    bool m_isShuttingDown = false;
};
