// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

QT_BEGIN_NAMESPACE
class QSocketNotifier;
QT_END_NAMESPACE

// SIGTERM, SIGINT and SIGHUP, with which a session ends or a user stops the client, as a Qt
// signal on the GUI thread instead of an abrupt exit. The handler only writes the signal's
// number to a pipe that the event loop watches; nothing else runs inside it. One watcher per
// process; a second one watches nothing.
// While it watches, SIGPIPE ends nothing either: a write to a peer that went away (the X
// server at the end of a session) fails with EPIPE, which its owner reports, where the signal
// would end the process before the session-end save.
class HbTerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit HbTerminationSignals(QObject *parent = nullptr);
    // Restores the handlers that were there before.
    ~HbTerminationSignals() override;

    bool isWatching() const { return m_notifier != nullptr; }

signals:
    // "SIGTERM", "SIGINT" or "SIGHUP"
    void received(const QString &name);

private:
    void onReadable();

    QSocketNotifier *m_notifier = nullptr;   // on the pipe's reading end; null when not watching
};
