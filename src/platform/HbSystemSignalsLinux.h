// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HbRegistry.h"
#include "platform/HbSystemSignalsBackend.h"
#include "platform/HbX11Compositor.h"

#include <QObject>

// Keeps QtDBus out of our users' includes; only moc needs the type.
class QDBusVariant;
Q_MOC_INCLUDE(<QDBusVariant>)

// The Linux backend of HbSystemSignals_:
// - logind on the system bus: PrepareForSleep (suspend/resume), PrepareForShutdown, and the
//   session's Remote and Id properties, read once at start; while it runs, a "delay" lock
//   for sleep and shutdown, released once a suspend or shutdown has been handled (so that
//   the state is saved before the system goes down) and taken again after it;
// - the session manager's commit-data request (session end) and palette changes, when the
//   application is a QGuiApplication;
// - the loss of the X server connection (the session ended without a session manager, or the
//   server died): a shutdown, delivered from Qt's warning just before Qt ends the process;
// - the desktop portal's org.freedesktop.appearance color-scheme on the session bus;
// - on X11, whether a compositing manager runs, and when it comes or goes (HbX11Compositor);
//   and the window manager's answers: that it has caught up, and a window's frame extents
//   (HbX11WindowManager);
// - HbRegistry for the registry values.
// Without a bus it logs that once per process and sends nothing from that source.
class HbSystemSignalsLinux : public QObject, public HbSystemSignalsBackend
{
    Q_OBJECT
public:
    explicit HbSystemSignalsLinux(QObject *parent = nullptr);
    ~HbSystemSignalsLinux() override;

    void start(Handler handler) override;
    void stop() override;
    bool isRemoteSession() override { return m_remoteSession; }
    // Whether logind's delay lock is held now.
    bool holdsSleepLock() const { return m_sleepLock >= 0; }
    QString sessionId() override { return m_sessionId; }
    QVariant registryValue(const QString &keyPath, const QString &name) override;
    ColorScheme desktopColorScheme() override;
    quint32 windowTextColor() override;
    bool isCompositing() override;
    void syncWithWindowManager() override;
    std::optional<QMargins> frameExtents(quintptr window) override;

    // Qt's warning that the X server went away, on the GUI thread: reports a shutdown once,
    // so that everything is saved before Qt ends the process.
    void onDisplayConnectionLost(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onPrepareForSleep(bool start);
    void onPrepareForShutdown(bool start);
    void onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    void connectLogind();
    void disconnectLogind();
    void readSession();
    void takeSleepLock();
    void releaseSleepLock();
    void connectPortal();
    void disconnectPortal();
    void setPortalColorScheme(const QVariant &value);
    void deliver(Event event, const QString &name);

    const HbRegistry m_registry;
    HbX11Compositor m_compositor;                             // watched between start() and stop()
    Handler m_handler;                                        // set between start() and stop()
    bool m_logindConnected = false;
    bool m_portalConnected = false;
    bool m_remoteSession = false;                             // logind's Remote of our session
    bool m_displayLost = false;                               // reported once
    QString m_sessionId;                                      // logind's Id of our session
    int m_sleepLock = -1;                                     // logind's delay lock; -1 when none
    int m_sleepLockGeneration = 0;                            // answers to older requests are dropped
    ColorScheme m_portalColorScheme = ColorScheme::Unknown;   // last portal answer
};
