// SPDX-License-Identifier: MIT
// qm-test-server: an HTTPS server on 127.0.0.1 that plays the service's part in tests. It
// answers from DIR/rules.json, read at each request, and logs every request it receives to
// DIR/requests.jsonl. See the project README for the files and flags.
#include "server/Certificates.h"
#include "server/Exchange.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kHeadLimit = 64 * 1024;
constexpr qint64 kBodyLimit = 64LL * 1024 * 1024;

struct Options
{
    QString folder;
    QString caFolder;
    server::IdentityKind identity = server::IdentityKind::Trusted;
    bool tls11 = false;
};

bool parseOptions(const QStringList &arguments, Options *options)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--untrusted"))
            options->identity = server::IdentityKind::Untrusted;
        else if (argument == QLatin1String("--wrong-host"))
            options->identity = server::IdentityKind::WrongHost;
        else if (argument == QLatin1String("--tls11"))
            options->tls11 = true;
        else if (argument == QLatin1String("--ca-dir") && i + 1 < arguments.size())
            options->caFolder = arguments.at(++i);
        else if (!argument.startsWith(QLatin1String("--")) && options->folder.isEmpty())
            options->folder = argument;
        else
            return false;
    }
    if (options->caFolder.isEmpty())
        options->caFolder = options->folder;
    return !options->folder.isEmpty();
}

QString sslError()
{
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    return QString::fromLatin1(text);
}

// Blocking reads over one TLS connection, with what came beyond the last request kept.
class Connection
{
public:
    Connection(SSL *ssl) : m_ssl(ssl) {}

    // False when the peer closed or sent something that is not HTTP/1.1.
    bool readRequest(server::Request *request, bool *keepAlive)
    {
        int headEnd = -1;
        while ((headEnd = m_buffer.indexOf("\r\n\r\n")) < 0) {
            if (m_buffer.size() > kHeadLimit || !fill())
                return false;
        }
        const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
        m_buffer.remove(0, headEnd + 4);
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() != 3)
            return false;
        request->method = QString::fromLatin1(requestLine.at(0));
        request->target = QString::fromUtf8(requestLine.at(1));
        *keepAlive = requestLine.at(2) == "HTTP/1.1";
        qint64 length = 0;
        bool chunked = false;
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const int colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request->headers.append({name, value});
            const QByteArray lower = name.toLower();
            if (lower == "content-length")
                length = value.toLongLong();
            else if (lower == "transfer-encoding")
                chunked = value.toLower().contains("chunked");
            else if (lower == "connection")
                *keepAlive = *keepAlive ? !value.toLower().contains("close") : value.toLower().contains("keep-alive");
        }
        return chunked ? readChunked(&request->body) : readBody(length, &request->body);
    }

    bool write(const QByteArray &data)
    {
        qint64 done = 0;
        while (done < data.size()) {
            const int written = SSL_write(m_ssl, data.constData() + done, int(data.size() - done));
            if (written <= 0)
                return false;
            done += written;
        }
        return true;
    }

    // Waits, answering nothing, until the client gives up.
    void waitForClose()
    {
        while (fill())
            m_buffer.clear();
    }

private:
    bool fill()
    {
        char chunk[16384];
        const int count = SSL_read(m_ssl, chunk, sizeof chunk);
        if (count <= 0)
            return false;
        m_buffer.append(chunk, count);
        return true;
    }

    bool readBody(qint64 length, QByteArray *body)
    {
        if (length < 0 || length > kBodyLimit)
            return false;
        while (m_buffer.size() < length) {
            if (!fill())
                return false;
        }
        *body = m_buffer.left(length);
        m_buffer.remove(0, length);
        return true;
    }

    bool readChunked(QByteArray *body)
    {
        for (;;) {
            int lineEnd = -1;
            while ((lineEnd = m_buffer.indexOf("\r\n")) < 0) {
                if (m_buffer.size() > kHeadLimit || !fill())
                    return false;
            }
            bool ok = false;
            const qint64 size = m_buffer.left(lineEnd).split(';').value(0).trimmed().toLongLong(&ok, 16);
            m_buffer.remove(0, lineEnd + 2);
            if (!ok || size < 0 || body->size() + size > kBodyLimit)
                return false;
            QByteArray chunk;
            if (!readBody(size + 2, &chunk))
                return false;
            if (size == 0)
                return true;   // trailers are not used by our clients
            body->append(chunk.left(size));
        }
    }

    SSL *m_ssl;
    QByteArray m_buffer;
};

QByteArray reason(int status)
{
    static const QHash<int, QByteArray> reasons{
        {200, "OK"}, {201, "Created"}, {204, "No Content"}, {301, "Moved Permanently"}, {302, "Found"},
        {304, "Not Modified"}, {307, "Temporary Redirect"}, {308, "Permanent Redirect"}, {400, "Bad Request"},
        {401, "Unauthorized"}, {403, "Forbidden"}, {404, "Not Found"}, {409, "Conflict"}, {429, "Too Many Requests"},
        {500, "Internal Server Error"}, {502, "Bad Gateway"}, {503, "Service Unavailable"}};
    return reasons.value(status, "Status");
}

QByteArray head(const server::Answer &answer, bool keepAlive, qint64 bodySize)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
    if (!answer.contentType.isEmpty())
        head += "Content-Type: " + answer.contentType + "\r\n";
    if (!answer.noLength)
        head += "Content-Length: " + QByteArray::number(bodySize) + "\r\n";
    for (const auto &header : answer.headers)
        head += header.first + ": " + header.second + "\r\n";
    head += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    return head + "\r\n";
}

// Writes the head and the body, the body in pieces (a trickle: that many bytes at a time, a
// pause after each); false when the connection is done (written in full without keep-alive,
// failed, or stalled until the client gave up). A client that leaves mid-body is noted.
bool writeAnswer(Connection *connection, const server::Answer &answer, bool keepAlive, server::Exchange *exchange,
                 const QString &target)
{
    const qint64 size = answer.generated >= 0 ? answer.generated : answer.body.size();
    // A body without a length ends only with the connection.
    keepAlive = keepAlive && !answer.noLength;
    if (!connection->write(head(answer, keepAlive, size)))
        return false;
    const qint64 sent = answer.stallAfter >= 0 ? qMin(answer.stallAfter, size) : size;
    static const QByteArray pattern = [] {
        QByteArray bytes(1 << 16, Qt::Uninitialized);
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char('a' + i % 26);
        return bytes;
    }();
    const qint64 pieceSize = answer.trickleBytes > 0 ? qMin<qint64>(answer.trickleBytes, pattern.size()) : pattern.size();
    for (qint64 done = 0; done < sent;) {
        const qint64 piece = qMin<qint64>(sent - done, pieceSize);
        const QByteArray bytes =
            answer.generated >= 0 ? pattern.left(piece) : answer.body.mid(done, piece);
        if (!connection->write(bytes)) {
            exchange->note(QStringLiteral("%1: the client left after %2 of %3 body bytes").arg(target).arg(done).arg(size));
            return false;
        }
        done += piece;
        if (answer.trickleBytes > 0 && done < sent)
            std::this_thread::sleep_for(std::chrono::milliseconds(answer.trickleMs));
    }
    if (answer.stallAfter >= 0) {
        connection->waitForClose();
        return false;
    }
    return keepAlive;
}

void serve(SSL_CTX *context, int fd, server::Exchange *exchange)
{
    SSL *ssl = SSL_new(context);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) != 1) {
        exchange->note(QStringLiteral("TLS handshake failed: %1").arg(sslError()));
    } else {
        Connection connection(ssl);
        server::Request request;
        bool keepAlive = false;
        while (connection.readRequest(&request, &keepAlive)) {
            const server::Answer answer = exchange->answer(request);
            if (answer.hang) {
                connection.waitForClose();
                break;
            }
            if (answer.delayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
            if (!writeAnswer(&connection, answer, keepAlive, exchange, request.target))
                break;
            request = server::Request();
        }
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    ::close(fd);
}

bool writePort(const QString &folder, quint16 port)
{
    // Renamed into place: whoever waits for the file reads it whole.
    const QString path = QDir(folder).filePath(QStringLiteral("port"));
    QFile file(path + QStringLiteral(".part"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(QByteArray::number(port) + '\n') < 0)
        return false;
    file.close();
    QFile::remove(path);
    return QFile::rename(file.fileName(), path);
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    Options options;
    if (!parseOptions(arguments, &options)) {
        std::fprintf(stderr, "usage: qm-test-server [--untrusted | --wrong-host] [--tls11] [--ca-dir CADIR] DIR\n");
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    QDir().mkpath(options.folder);
    server::Exchange exchange(options.folder);

    QString error;
    const server::Identity identity = server::makeIdentity(options.identity, options.folder, options.caFolder, &error);
    if (!identity.certificate) {
        exchange.note(error);
        return 1;
    }

    SSL_CTX *context = SSL_CTX_new(TLS_server_method());
    if (options.tls11) {
        // OpenSSL 3 allows TLS 1.1 only at security level 0.
        SSL_CTX_set_security_level(context, 0);
        SSL_CTX_set_min_proto_version(context, TLS1_1_VERSION);
        SSL_CTX_set_max_proto_version(context, TLS1_1_VERSION);
    } else {
        SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    }
    if (SSL_CTX_use_certificate(context, identity.certificate.get()) != 1
        || SSL_CTX_use_PrivateKey(context, identity.key.get()) != 1) {
        exchange.note(QStringLiteral("Cannot use the certificate: %1").arg(sslError()));
        return 1;
    }

    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(listener, 64) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0
        || !writePort(options.folder, ntohs(address.sin_port))) {
        exchange.note(QStringLiteral("Cannot listen on 127.0.0.1"));
        return 1;
    }

    for (;;) {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::thread(serve, context, fd, &exchange).detach();
    }
}
