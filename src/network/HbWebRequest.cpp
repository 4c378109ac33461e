// SPDX-License-Identifier: MIT
#include "network/HbWebRequest.h"

#include "core/HbLinkOpener.h"
#include "core/HbLoggableUrl.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "network/HbTls.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <memory>

namespace {
const QString kCategory = QStringLiteral("network.Request");
const QByteArray kAuthorization = QByteArrayLiteral("Authorization");

// Qt's error texts name the address the reply ended at, a redirect target included, with its
// query, and write it decoded: a "%20" becomes a space, so that no pattern can tell where such
// an address ends. Every address the request knows is replaced in each form Qt writes, the
// longest first (an address may begin another); what still looks like one is shown as the
// log shows addresses.
QString withLoggableUrls(QString text, const QList<QUrl> &known)
{
    QList<QPair<QString, QString>> forms;   // as written, as shown
    for (const QUrl &url : known) {
        const QString shown = loggableUrl(url);
        for (const QString &written : {url.toString(), url.toString(QUrl::FullyEncoded), url.toDisplayString()}) {
            if (!written.isEmpty())
                forms.append({written, shown});
        }
    }
    std::stable_sort(forms.begin(), forms.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    for (const auto &[written, shown] : std::as_const(forms))
        text.replace(written, shown);

    static const QRegularExpression address(QStringLiteral("[A-Za-z][A-Za-z0-9+.-]*://\\S+"));
    QString result;
    qsizetype done = 0;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += text.mid(done, match.capturedStart() - done) + loggableUrl(match.captured());
        done = match.capturedEnd();
    }
    return result + text.mid(done);
}

// What Qt keeps of an answer before it is read: the answer is read as it arrives.
constexpr qint64 kReadBufferSize = 256 * 1024;

// An answer's body as it arrives, bounded.
struct Answer
{
    QByteArray body;        // kept only when asked for
    qint64 received = 0;    // bytes of the body taken
    bool keep = true;
    bool tooLarge = false;  // announced or grown past HbWebRequest::kMaxAnswerSize; the reply was ended
};

// Takes what has arrived of the body; a body past the bound ends the reply.
void take(QNetworkReply *reply, Answer *answer)
{
    if (answer->tooLarge || !reply->isOpen())
        return;
    const QByteArray bytes = reply->read(HbWebRequest::kMaxAnswerSize - answer->received + 1);
    answer->received += bytes.size();
    if (answer->received > HbWebRequest::kMaxAnswerSize) {
        answer->tooLarge = true;
        answer->body.clear();
        reply->abort();
        return;
    }
    if (answer->keep)
        answer->body += bytes;
}

// Reads the reply's body as it arrives, so that no answer is held beyond the bound.
std::shared_ptr<Answer> readBounded(QNetworkReply *reply, bool keep)
{
    auto answer = std::make_shared<Answer>();
    answer->keep = keep;
    // Qt limits what the connection reads only when the read buffer is set after the request
    // has started; set before, the network thread reads on without limit and only hands the data
    // over in pieces, so an unread answer piled up past the bound while this thread was busy. A
    // request without a body starts within the manager's call; one with a body from a call the
    // reply queued for itself before the one queued here, which so reaches the network thread
    // before the connection can read anything.
    reply->setReadBufferSize(kReadBufferSize);
    QMetaObject::invokeMethod(reply, [reply] { reply->setReadBufferSize(kReadBufferSize); }, Qt::QueuedConnection);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, answer] {
        // An answer announced too large is not fetched at all.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!answer->tooLarge && length.isValid() && length.toLongLong() > HbWebRequest::kMaxAnswerSize) {
            answer->tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, answer] { take(reply, answer.get()); });
    return answer;
}
} // namespace

HbWebRequest::HbWebRequest()
    : m_timer(new HbSignal(this))
{
    m_timeout = requestTimeout();
    m_timer->connectTimeout(this, SLOT(onTimeout()));
}

HbWebRequest::~HbWebRequest()
{
    cancel();
}

QJsonObject HbWebRequest::get(const QString &url)
{
    HB_TRACE(kCategory, QStringLiteral("HbWebRequest::get ()"));
    return execute(Method::Get, url, {}, {}, true);
}

QJsonObject HbWebRequest::get(const QString &url, const QueryPairs &query)
{
    HB_TRACE(kCategory, QStringLiteral("HbWebRequest::get ()"));
    return execute(Method::Get, url, {}, query, true);
}

QJsonObject HbWebRequest::post(const QString &url, const QJsonObject &body)
{
    HB_TRACE(kCategory, QStringLiteral("HbWebRequest::post ()"));
    return execute(Method::Post, url, body, {}, true);
}

void HbWebRequest::posAsync(const QString &url, const QJsonObject &body)
{
    HB_TRACE(kCategory, QStringLiteral("HbWebRequest::posAsync ()"));
    execute(Method::Post, url, body, {}, false);
}

void HbWebRequest::cancel()
{
    HB_TRACE(kCategory, QStringLiteral("HbWebRequest::cancel ()"));
    if (m_reply)
        m_reply->abort();
}

void HbWebRequest::onTimeout()
{
    m_timedOut = true;
    cancel();
}

int HbWebRequest::requestTimeout()
{
    return HbDataStore_::instance()->setting<int>(HbSetting::REQUEST_TIMEOUT) * 1000;
}

QJsonObject HbWebRequest::parseAnswer(const QByteArray &body)
{
    // fromJson takes UTF-8 and rejects malformed sequences.
    return QJsonDocument::fromJson(body).object();
}

QNetworkRequest HbWebRequest::makeRequest(const QUrl &url) const
{
    QNetworkRequest request(url);
    request.setSslConfiguration(HbTls::configuration());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    if (!m_bearerToken.isEmpty())
        request.setRawHeader(kAuthorization, QStringLiteral("Bearer %1").arg(m_bearerToken).toUtf8());
    for (auto it = m_headers.cbegin(); it != m_headers.cend(); ++it)
        request.setRawHeader(it.key(), it.value());
    // Qt repeats every header on a redirect: credentials follow only to the same origin.
    if (carriesToken())
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

bool HbWebRequest::carriesToken() const
{
    return !m_bearerToken.isEmpty() || m_secretBody || m_headers.contains(kAuthorization);
}

bool HbWebRequest::mayBeSent(const QUrl &url, const QString &shown)
{
    if (!carriesToken() || HbLinkOpener::isAllowedLink(url))
        return true;
    m_errorText = QStringLiteral("Credentials are sent only over https => %1").arg(shown);
    m_errorCode = QNetworkReply::ProtocolInvalidOperationError;
    m_httpStatus = 0;
    HB_LOG(HbLogLevel::ERROR, kCategory, m_errorText);
    return false;
}

void HbWebRequest::waitFor(QNetworkReply *reply)
{
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    m_reply = reply;
    m_timer->setInterval(m_timeout);
    m_timer->start();
    // An abort from an event handled before the loop ran has finished the reply already.
    if (!reply->isFinished())
        loop.exec();
    m_timer->stop();
}

QJsonObject HbWebRequest::execute(Method method, const QString &url, const QJsonObject &body, const QueryPairs &query, bool wait)
{
    QJsonObject result;
    m_timedOut = false;

    QUrl address(url, QUrl::TolerantMode);
    if (!query.isEmpty()) {
        QUrlQuery items;
        items.setQueryItems(query);
        address.setQuery(items);
    }
    const QString shown = loggableUrl(url);
    if (!mayBeSent(address, shown))
        return result;

    const QByteArray payload = QJsonDocument(body).toJson(QJsonDocument::Compact);
    const QString verb = method == Method::Post ? QStringLiteral("POST") : QStringLiteral("GET");

    if (!wait) {
        // Neither the caller nor this object waits: the manager lives until the reply ends,
        // which the request time-out brings about as for any request, however the answer
        // trickles (Qt's transfer time-out ends only a silent one).
        auto *manager = new QNetworkAccessManager(QCoreApplication::instance());
        QNetworkRequest request = makeRequest(address);
        request.setTransferTimeout(m_timeout);
        QNetworkReply *reply = manager->post(request, payload);
        // Its answer is not used: read and dropped as it arrives, and ended past the bound.
        readBounded(reply, false);
        HbSignal::singleShot(m_timeout, reply, [reply] { reply->abort(); });
        connect(reply, &QNetworkReply::finished, manager, [manager, reply] {
            reply->deleteLater();
            manager->deleteLater();
        });
        return result;
    }

    QNetworkAccessManager manager;
    const QNetworkRequest request = makeRequest(address);
    QNetworkReply *reply = method == Method::Post ? manager.post(request, payload) : manager.get(request);
    const std::shared_ptr<Answer> read = readBounded(reply, true);
    QList<QUrl> known{address};   // for the error text: the address and each redirect target
    connect(reply, &QNetworkReply::redirected, this, [&known](const QUrl &target) { known.append(target); });
    waitFor(reply);

    take(reply, read.get());
    const QByteArray &answer = read->body;
    m_httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (read->tooLarge) {
        m_errorText = QStringLiteral("Answer larger than %1 bytes => %2").arg(kMaxAnswerSize).arg(shown);
        HB_LOG(HbLogLevel::ERROR, kCategory, m_errorText);
        m_errorCode = QNetworkReply::UnknownContentError;
    } else if (reply->error() == QNetworkReply::NoError) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("[%1] => %2").arg(verb, shown));
        result = parseAnswer(answer);
        m_errorText.clear();
        m_errorCode = 0;
    } else if (m_timedOut) {
        m_errorText = QStringLiteral("Connect timeout => %1.").arg(shown);
        HB_LOG(HbLogLevel::ERROR, kCategory, m_errorText);
        m_httpStatus = -1;
        m_errorCode = QNetworkReply::TimeoutError;
    } else {
        m_errorText = QStringLiteral("%1 => %2").arg(withLoggableUrls(reply->errorString(), known), shown);
        HB_LOG(HbLogLevel::ERROR, kCategory, m_errorText);
        result = parseAnswer(answer);
        m_errorCode = reply->error();
    }
    delete reply;
    m_reply.clear();
    return result;
}

bool HbWebRequest::ping(const QString &url, bool usePost)
{
    const QUrl address(url, QUrl::TolerantMode);
    const QString shown = loggableUrl(url);
    bool reached = false;
    if (mayBeSent(address, shown)) {
        QNetworkAccessManager manager;
        QNetworkRequest request = makeRequest(address);
        request.setMaximumRedirectsAllowed(0);
        QNetworkReply *reply = usePost ? manager.post(request, QByteArray()) : manager.get(request);
        // The answer is not used: dropped as it arrives, and the reply ended past the bound.
        const std::shared_ptr<Answer> read = readBounded(reply, false);
        bool redirected = false;
        connect(reply, &QNetworkReply::redirected, this, [&redirected] { redirected = true; });
        waitFor(reply);
        m_errorText.clear();
        m_errorCode = 0;
        reached = reply->isFinished() && reply->error() == QNetworkReply::NoError && !redirected && !read->tooLarge;
        delete reply;
        m_reply.clear();
    }
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("Ping [%1] => %2").arg(reached ? QStringLiteral("SUCCESS") : QStringLiteral("FAIL"), shown));
    return reached;
}
