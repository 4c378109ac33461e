// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusContext>
#include <QDBusMessage>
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
class FakeIdleMonitor : public QObject, protected QDBusContext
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
    // A monitor that restarted: it knows no watches.
    Q_INVOKABLE void forgetWatches();
    // Answers to AddUserActiveWatch held back (the watches are armed all the same) until
    // released, the newest first when asked: answers that come late and out of order.
    Q_INVOKABLE void holdActiveWatchAnswers(bool hold);
    Q_INVOKABLE void releaseHeldAnswers(bool newestFirst);
    int heldAnswers() const;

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
    bool m_holdAnswers = false;
    QList<QDBusMessage> m_heldAnswers;   // replies not sent yet, oldest first
    QString m_answersConnection;         // the connection they go out on
};

} // namespace test
