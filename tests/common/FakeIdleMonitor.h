// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QMutex>
#include <QObject>

class QDBusConnection;

namespace test {

// GNOME's idle monitor (org.gnome.Mutter.IdleMonitor) as the compositor keeps it, for a
// private bus: an idle watch fires each time the user has been idle for its interval, a
// user-active watch once, at the next input. The test says when the user starts or stops;
// time plays no part. Safe to drive from another thread than the one it answers on.
// Link qm_bus_testsupport.
class FakeIdleMonitor : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")
public:
    using QObject::QObject;

    // Exports it at /org/gnome/Mutter/IdleMonitor/Core; the name is the caller's to own.
    bool registerOn(QDBusConnection &connection);

    // The user starts or stops; the watches that fall due fire.
    Q_INVOKABLE void setUserActive(bool active);
    int activeWatchesAdded() const;
    int watches() const;            // armed now

public slots:
    uint AddIdleWatch(qulonglong interval);
    uint AddUserActiveWatch();
    void RemoveWatch(uint id);
    qulonglong GetIdletime();

signals:
    void WatchFired(uint id);

private:
    mutable QMutex m_mutex;
    bool m_active = false;
    uint m_lastId = 0;
    QList<uint> m_idleWatches;
    QList<uint> m_activeWatches;
    int m_activeWatchesAdded = 0;
};

} // namespace test
