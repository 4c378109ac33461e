// SPDX-License-Identifier: MIT
#pragma once

#include "core/HbSystemTheme.h"
#include "platform/HbSystemSignalsBackend.h"

#include <QDateTime>
#include <QObject>

#include <memory>

class HbSignal;

// Turns the operating system's notifications into signals: shutdown, suspend and resume
// (each ignored when it repeats within 3 seconds), theme changes, and whether the session is
// a remote-desktop one (checked every 5000 ms, with a switch that forces "remote"), and
// whether a compositor blends the windows.
// The notifications and facts come from an HbSystemSignalsBackend: the installed platform's
// for the singleton, a scripted one in tests.
class HbSystemSignals_ : public QObject
{
    Q_OBJECT
public:
    static HbSystemSignals_ *instance();

    // A null backend means no platform layer: no notifications, a local light desktop.
    explicit HbSystemSignals_(std::unique_ptr<HbSystemSignalsBackend> backend, QObject *parent = nullptr);
    ~HbSystemSignals_() override;

    // Desktop type
    bool checkIsDesktopRemote();
    bool isDesktopRemote() const { return m_isDesktopRemote; }
    void setForcedDesktopRemote(bool forced);
    bool isForcedDesktopRemote() const { return m_forcedDesktopRemote; }

    // Reads only system state, so it may be called at any time.
    HbSystemTheme::Flag systemTheme() const;

    // Whether the window system blends windows with what is behind them; where it does not
    // (X11 without a compositing manager), window opacity is ignored and a translucent
    // background shows black.
    bool isCompositing() const { return m_compositing; }
    // Waits (briefly at most) until the window manager has handled this process's windows so
    // far: a window just closed is off the screen, frame and all.
    void syncWithWindowManager() { m_backend->syncWithWindowManager(); }
    // The frame the window manager puts or will put around the native window (window system
    // pixels), asked of it (briefly at most); empty where none says.
    std::optional<QMargins> frameExtents(quintptr window) { return m_backend->frameExtents(window); }

    // Emitters; the first three drop a repeat of their kind within 3 seconds.
    void emitShutdown();
    void emitSuspend();
    void emitResume();
    void emitThemeChanged();
    void emitWindowPositionChanged();
    void emitDesktopRemote();
    void emitDesktopLocal();

    // Starts and ends the platform's notifications (a hidden window on Windows).
    void createMessageWindow();
    void destroyMessageWindow();

signals:
    void shutdown();
    void suspend();
    void resume();
    void themeChanged();
    void windowPositionChanged();
    void desktopRemote();
    void desktopLocal();
    void compositingChanged(bool compositing);
    void launchedWithString(const QString &launchString);   // never emitted on this platform

public slots:
    void onCheckDesktopType();

private:
    void onPlatformEvent(HbSystemSignalsBackend::Event event, const QString &name);
    void recheckTheme();
    void recheckCompositing();
    // True when the kind's last accepted time is at least 3 s ago; then it becomes now.
    bool accept(QDateTime &lastAccepted, const QString &kind);

    const std::unique_ptr<HbSystemSignalsBackend> m_backend;
    HbSignal *m_checkTimer = nullptr;           // runs onCheckDesktopType
    bool m_isDesktopRemote = false;             // answer of the last desktop check
    bool m_forcedDesktopRemote = false;         // every check answers remote while set
    QDateTime m_lastResume;                     // last accepted of each kind
    QDateTime m_lastSuspend;
    QDateTime m_lastShutdown;
    HbSystemTheme::Flag m_lastSystemTheme = HbSystemTheme::NONE;
    bool m_compositing = true;                  // the backend's answer, renewed on its notice
    bool m_serving = false;                     // notifications are being dispatched to us
};
