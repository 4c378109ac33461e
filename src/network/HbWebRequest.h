// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class HbSignal;
class QNetworkReply;
class QNetworkRequest;
class QUrl;

// One JSON exchange over HTTP(S): a short-lived object that sends a request, waits for the
// answer in a local event loop (bounded by the REQUEST_TIMEOUT setting) and then holds the
// outcome: error code (0, Qt's network error number, or 4 after a time-out), HTTP status
// and error text. An answer is read as it arrives, up to kMaxAnswerSize bytes.
class HbWebRequest : public QObject
{
    Q_OBJECT
public:
    using QueryPairs = QList<QPair<QString, QString>>;

    HbWebRequest();
    ~HbWebRequest() override;

    // Sent as "Authorization: Bearer <token>" when not empty; such a request goes only to
    // an https address (or http on a loopback host).
    void setBearerToken(const QString &token) { m_bearerToken = token; }
    QString bearerToken() const { return m_bearerToken; }
    // The body carries a secret (a sign-in token): sent only where a bearer token may go.
    void setSecretBody(bool secret) { m_secretBody = secret; }
    // A raw header sent with every request of this object.
    void setHeader(const QByteArray &name, const QByteArray &value) { m_headers.insert(name, value); }

    // Exchanges
    QJsonObject get(const QString &url);
    QJsonObject get(const QString &url, const QueryPairs &query);
    QJsonObject post(const QString &url, const QJsonObject &body);
    // Sends without waiting; the outcome is not recorded.
    void posAsync(const QString &url, const QJsonObject &body);
    // Reachability: an answer without error and without redirect.
    bool ping(const QString &url, bool usePost = false);
    void cancel();

    // Outcome of the last call
    bool succeeded() const { return m_errorCode == 0; }
    int errorCode() const { return m_errorCode; }
    int httpStatus() const { return m_httpStatus; }
    QString errorText() const { return m_errorText; }
    int timeout() const { return m_timeout; }

    // The object a body stands for: empty unless it is a JSON object in UTF-8.
    static QJsonObject parseAnswer(const QByteArray &body);
    // The REQUEST_TIMEOUT setting in msecs: how long a request waits for its answer.
    static int requestTimeout();

    // Bytes an answer may have: the service's largest are far smaller. A longer one ends the
    // request with an error.
    static constexpr qint64 kMaxAnswerSize = 16 * 1024 * 1024;

private slots:
    void onTimeout();

private:
    enum class Method { Get, Post };

    QJsonObject execute(Method method, const QString &url, const QJsonObject &body, const QueryPairs &query, bool wait);
    QNetworkRequest makeRequest(const QUrl &url) const;
    bool carriesToken() const;
    // False, with the refusal logged and recorded, when credentials would leave unprotected.
    bool mayBeSent(const QUrl &url, const QString &shown);
    void waitFor(QNetworkReply *reply);

    QPointer<QNetworkReply> m_reply;       // the reply a call is waiting for
    HbSignal *m_timer = nullptr;           // bounds each wait
    int m_timeout = 10000;                 // msecs
    int m_errorCode = 0;
    int m_httpStatus = -1;
    QString m_errorText;
    bool m_timedOut = false;
    QString m_bearerToken;
    bool m_secretBody = false;
    QMap<QByteArray, QByteArray> m_headers; // extra raw headers
};
