// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class QProcess;

namespace test {

// Runs qm-gadget-sim as a child process of a test and reads its transcript: one JSON
// object per event, with "t", "dir" ("accept", "rx", "tx", "close"), "raw" and "plain".
class GadgetSimulator
{
public:
    GadgetSimulator();
    ~GadgetSimulator();

    // On a TCP port of 127.0.0.1, a free one unless given; false when the simulator did not
    // come up (a given port may be taken).
    bool startTcp(const QJsonObject &scenario, const QStringList &arguments = QStringList(), quint16 port = 0);
    // On one end of a pty pair.
    bool startSerial(const QJsonObject &scenario, const QString &ptyPath, const QStringList &arguments = QStringList());
    void stop();

    quint16 port() const { return m_port; }
    QList<QJsonObject> transcript() const;
    // Lines of one direction, by their plain text.
    QStringList plain(const QString &direction) const;
    // Waits, handling events, until the transcript satisfies the condition.
    bool waitFor(const std::function<bool(const QList<QJsonObject> &)> &condition, int msecs = 5000) const;
    bool waitForLines(const QString &direction, int count, int msecs = 5000) const;

    static QString program();

private:
    bool start(const QJsonObject &scenario, const QStringList &arguments);

    QTemporaryDir m_dir;
    QProcess *m_process = nullptr;
    quint16 m_port = 0;
};

// A pair of connected ptys made by socat; each end is a path in a private folder.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    bool start();
    QString first() const { return m_dir.filePath(QStringLiteral("gadget")); }
    QString second() const { return m_dir.filePath(QStringLiteral("client")); }

private:
    QTemporaryDir m_dir;
    QProcess *m_process = nullptr;
};

} // namespace test
