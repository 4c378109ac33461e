// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <sys/types.h>

namespace test {

// Our HTTPS test server (qm-test-server) run as a child of the test: it answers from the
// rules given here and keeps every request it received, in arrival order.
class TestServer
{
public:
    enum class Kind {
        Trusted,     // a certificate of the folder's test CA for 127.0.0.1 and localhost
        Untrusted,   // a certificate of a CA nobody trusts
        WrongHost,   // a certificate of the test CA for another host name
        Tls11,       // only TLS 1.1
    };

    // folder holds the server's files; caFolder, when given, holds a CA shared by servers.
    explicit TestServer(const QString &folder, Kind kind = Kind::Trusted, const QString &caFolder = {});
    ~TestServer();

    // Starts the server and waits until it listens; false when it did not within 10 s.
    bool start();
    void stop();

    quint16 port() const { return m_port; }
    QString folder() const { return m_folder; }
    // "https://127.0.0.1:<port>/" followed by path.
    QString url(const QString &path = {}) const;
    // The CA that signed a trusted server's certificate.
    QString caFile() const;
    // Makes this process trust caFile() the way a black-box run does: SSL_CERT_FILE.
    void trustCa() const;

    // Answers: the first rule matching a request with uses left answers; none gives 404.
    void setRules(const QJsonArray &rules) const;
    static QJsonObject rule(const QString &method, const QString &path, int status = 200,
                            const QJsonObject &json = {});

    // Requests received so far: {"t", "method", "target", "headers" (names in lower case), "body"}.
    QList<QJsonObject> requests() const;
    // Runs the event loop until at least count requests arrived, at most msecs.
    bool waitForRequests(int count, int msecs = 5000) const;
    void clearRequests() const;

private:
    const QString m_folder;
    const QString m_caFolder;
    const Kind m_kind;
    pid_t m_pid = -1;
    quint16 m_port = 0;
};

} // namespace test
