// SPDX-License-Identifier: MIT
#include "network/TestServer.h"

#include "common/ChildProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QThread>

#include <sys/wait.h>

namespace test {

TestServer::TestServer(const QString &folder, Kind kind, const QString &caFolder)
    : m_folder(folder)
    , m_caFolder(caFolder)
    , m_kind(kind)
{
}

TestServer::~TestServer()
{
    stop();
}

bool TestServer::start()
{
    stop();
    QDir().mkpath(m_folder);
    const QString portPath = QDir(m_folder).filePath(QStringLiteral("port"));
    QFile::remove(portPath);

    QByteArrayList command{QByteArrayLiteral(QM_TEST_SERVER)};
    switch (m_kind) {
    case Kind::Trusted: break;
    case Kind::Untrusted: command << "--untrusted"; break;
    case Kind::WrongHost: command << "--wrong-host"; break;
    case Kind::Tls11: command << "--tls11"; break;
    }
    if (!m_caFolder.isEmpty())
        command << "--ca-dir" << QFile::encodeName(m_caFolder);
    command << QFile::encodeName(m_folder);
    m_pid = startChild(command);
    if (m_pid < 0)
        return false;

    // Making the certificates takes a moment on first use.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QFile file(portPath);
        if (file.open(QIODevice::ReadOnly)) {
            m_port = file.readAll().trimmed().toUShort();
            return m_port != 0;
        }
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return false;
        }
        QThread::msleep(10);
    }
    return false;
}

void TestServer::stop()
{
    endChild(m_pid);
    m_port = 0;
}

QString TestServer::url(const QString &path) const
{
    return QStringLiteral("https://127.0.0.1:%1/%2").arg(m_port).arg(path);
}

QString TestServer::caFile() const
{
    return QDir(m_folder).filePath(QStringLiteral("ca.pem"));
}

void TestServer::trustCa() const
{
    qputenv("SSL_CERT_FILE", QFile::encodeName(caFile()));
}

void TestServer::setRules(const QJsonArray &rules) const
{
    // Replaced whole: the server reads the file at each request.
    QSaveFile file(QDir(m_folder).filePath(QStringLiteral("rules.json")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(rules).toJson());
        file.commit();
    }
}

QJsonObject TestServer::rule(const QString &method, const QString &path, int status, const QJsonObject &json)
{
    QJsonObject rule{{QStringLiteral("method"), method}, {QStringLiteral("path"), path}, {QStringLiteral("status"), status}};
    if (!json.isEmpty())
        rule.insert(QStringLiteral("json"), json);
    return rule;
}

QList<QJsonObject> TestServer::requests() const
{
    QList<QJsonObject> requests;
    QFile file(QDir(m_folder).filePath(QStringLiteral("requests.jsonl")));
    if (!file.open(QIODevice::ReadOnly))
        return requests;
    // Only whole lines: the server may be writing the next one.
    const QByteArray content = file.readAll();
    const QList<QByteArray> lines = content.left(content.lastIndexOf('\n') + 1).split('\n');
    for (const QByteArray &line : lines) {
        if (!line.isEmpty())
            requests.append(QJsonDocument::fromJson(line).object());
    }
    return requests;
}

bool TestServer::waitForRequests(int count, int msecs) const
{
    const QDeadlineTimer deadline(msecs);
    while (requests().size() < count) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

void TestServer::clearRequests() const
{
    QFile::remove(QDir(m_folder).filePath(QStringLiteral("requests.jsonl")));
}

} // namespace test
