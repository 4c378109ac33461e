// SPDX-License-Identifier: MIT
#include "common/FakeIdleMonitor.h"

#include <QDBusConnection>
#include <QMutexLocker>

#include <algorithm>
#include <utility>

namespace test {

bool FakeIdleMonitor::registerOn(QDBusConnection &connection)
{
    return connection.registerObject(QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"), this,
                                     QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
}

void FakeIdleMonitor::setUserActive(bool active)
{
    QMutexLocker locker(&m_mutex);
    if (active == m_active)
        return;
    m_active = active;
    const QList<uint> due = active ? std::exchange(m_activeWatches, {}) : m_idleWatches;
    locker.unlock();
    for (const uint id : due)
        emit WatchFired(id);
}

int FakeIdleMonitor::activeWatchesAdded() const
{
    QMutexLocker locker(&m_mutex);
    return m_activeWatchesAdded;
}

int FakeIdleMonitor::watches() const
{
    QMutexLocker locker(&m_mutex);
    return int(m_idleWatches.size() + m_activeWatches.size());
}

uint FakeIdleMonitor::AddIdleWatch(qulonglong)
{
    QMutexLocker locker(&m_mutex);
    m_idleWatches.append(++m_lastId);
    return m_lastId;
}

void FakeIdleMonitor::forgetWatches()
{
    QMutexLocker locker(&m_mutex);
    m_idleWatches.clear();
    m_activeWatches.clear();
}

void FakeIdleMonitor::holdActiveWatchAnswers(bool hold)
{
    QMutexLocker locker(&m_mutex);
    m_holdAnswers = hold;
}

void FakeIdleMonitor::releaseHeldAnswers(bool newestFirst)
{
    QMutexLocker locker(&m_mutex);
    QList<QDBusMessage> answers = std::exchange(m_heldAnswers, {});
    QDBusConnection connection(m_answersConnection);
    locker.unlock();
    if (newestFirst)
        std::reverse(answers.begin(), answers.end());
    for (const QDBusMessage &answer : std::as_const(answers))
        connection.send(answer);
}

int FakeIdleMonitor::heldAnswers() const
{
    QMutexLocker locker(&m_mutex);
    return int(m_heldAnswers.size());
}

uint FakeIdleMonitor::AddUserActiveWatch()
{
    QMutexLocker locker(&m_mutex);
    ++m_activeWatchesAdded;
    const uint id = ++m_lastId;
    if (m_holdAnswers && calledFromDBus()) {
        setDelayedReply(true);
        m_heldAnswers.append(message().createReply(id));
        m_answersConnection = connection().name();
    }
    // A user at work already fires it with the next input, after this answer.
    if (m_active)
        QMetaObject::invokeMethod(this, [this, id] { emit WatchFired(id); }, Qt::QueuedConnection);
    else
        m_activeWatches.append(id);
    return id;
}

void FakeIdleMonitor::RemoveWatch(uint id)
{
    QMutexLocker locker(&m_mutex);
    m_idleWatches.removeAll(id);
    m_activeWatches.removeAll(id);
}

qulonglong FakeIdleMonitor::GetIdletime()
{
    QMutexLocker locker(&m_mutex);
    return m_active ? 0 : 600000;
}

} // namespace test
