// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HbInputBackend.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class HbSignal;
class QDBusMessage;
class QDBusServiceWatcher;

// Activity on a Wayland session, where no program reads the others' input: the compositor's
// idle notification says whether the user is active, and while they are the backend hands
// on one device-activity (Hid) record a second, with no position, buttons or keys, on the
// pulses' shared phase.
// Sources, the first that answers at start:
// - GNOME's idle monitor on the session bus: an idle watch of one second, and while idle a
//   user-active watch, which fires once and is armed again at the next idle;
// - the Wayland protocol ext-idle-notify-v1, on a connection of our own to the compositor;
// - logind's IdleHint of our session on the system bus.
// Nothing polls: while idle no timer runs. Keys, clicks, the foreground program and the
// global hotkey stay unavailable, each logged once per process.
class HbInputWayland : public QObject, public HbInputBackend
{
    Q_OBJECT
public:
    enum class Source { None, GnomeIdleMonitor, IdleNotify, Logind };

    // WAYLAND_DISPLAY set, or XDG_SESSION_TYPE=wayland.
    static bool isWaylandSession();

    explicit HbInputWayland(QObject *parent = nullptr);
    ~HbInputWayland() override;

    // Unavailable when no source answers.
    StartResult start(RecordHandler onRecord, HotkeyHandler onHotkey) override;
    void stop() override;
    // Activity comes at most once a second, without the input itself.
    bool deliversEachInput() const override { return false; }
    QPoint cursorPosition() override { return {}; }
    quint32 foregroundProcessId() override { return 0; }
    QString executablePath(quint32 processId) override;
    quint64 processStartTime(quint32) override { return 0; }
    // Always refused: a Wayland compositor grabs no keys for other programs.
    bool registerHotkey(int id, quint32 modifiers, int virtualKey) override;
    void unregisterHotkey(int) override {}

    Source source() const { return m_source; }
    // The monitor's last word: the user is active.
    bool isActive() const { return m_active; }

private slots:
    void onWatchFired(uint id);
    void onMonitorRegistered();
    void onMonitorUnregistered();
    void onLogindPropertiesChanged(const QString &interface, const QVariantMap &changed,
                                   const QStringList &invalidated);

private:
    struct Wayland;

    bool startGnome();
    bool armGnome();
    void addUserActiveWatch();
    void stopGnome();
    bool startIdleNotify();
    void onWaylandReadable();
    void stopIdleNotify();
    bool startLogind();
    void readIdleHint();
    void stopLogind();
    void setActive(bool active);
    void sendActivity();
    void lost(const QString &why);

    RecordHandler m_onRecord;
    Source m_source = Source::None;
    bool m_active = false;
    HbSignal *m_pulse = nullptr;          // runs only while active

    // GNOME idle monitor
    QDBusServiceWatcher *m_monitorWatcher = nullptr;
    uint m_idleWatch = 0;                 // 0: none
    uint m_activeWatch = 0;               // 0: none (fired, or not armed)
    int m_activeWatchGeneration = 0;      // answers to older requests are dropped

    // ext-idle-notify-v1
    std::unique_ptr<Wayland> m_wayland;

    // logind
    QString m_sessionPath;
};
