// SPDX-License-Identifier: MIT
#include "platform/HbSecretServiceKeyStore.h"
#include "core/HbLogger.h"
#include "core/HbOpenSsl.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {
// Reads, writes and deletes one secret through QtKeychain, turning its asynchronous jobs into
// blocking calls. Each operation first passes isAvailable(), which asks the session bus once and
// remembers the answer, then builds a job for the store's service and entry and hands it to
// runJob(). That waits in a local event loop and returns a JobOutcome, which the operation maps to
// a ReadResult or a bool, with the reason in the optional error. Other events of the thread are
// handled during the wait, so code may re-enter the store before a call returns.
const QString kCategory = QStringLiteral("platform.SecretService");
const QString kSecretsName = QStringLiteral("org.freedesktop.secrets");
constexpr int kBusTimeoutMs = 2000;

// Starts as an unfinished failure, so a job that gave no answer in time cannot be taken for a
// success.
struct JobOutcome
{
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString errorText;
    QByteArray data;
};

// QtKeychain jobs are asynchronous: run one in a local event loop. The timeout is a real-time
// QTimer on purpose, since it bounds a wait for another process, not a step of our own logic.
// A job that times out is left to finish and delete itself; only its answer is dropped.
JobOutcome runJob(QKeychain::Job *job, int timeoutMs)
{
    JobOutcome outcome;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The loop is the context object of this connection: it is destroyed when runJob() returns,
    // which also cuts the connection, so a job that finishes late cannot write into an outcome
    // that is gone. The results are copied here because the job deletes itself after this signal.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&outcome, &loop](QKeychain::Job *done) {
        outcome.finished = true;
        outcome.error = done->error();
        outcome.errorText = done->errorString();
        // Write and delete jobs bring no secret back, so data stays empty for them.
        if (auto *reader = qobject_cast<QKeychain::ReadPasswordJob *>(done))
            outcome.data = reader->binaryData();
        loop.quit();
    });
    job->setAutoDelete(true);
    job->start();
    timeout.start(timeoutMs);
    // A job that finished inside start() has already called quit(), which has no effect on a loop
    // that is not running yet; entering it then would wait out the whole timeout.
    if (!outcome.finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return outcome;
}

// Asks the bus daemon itself, not the Secret Service, so a locked keyring plays no part in the
// answer. An error, a timeout or a reply without arguments gives false and leaves the result
// untouched.
bool callBus(const QDBusConnection &bus, const QString &method, const QVariantList &arguments, QVariant *result)
{
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                          QStringLiteral("/org/freedesktop/DBus"),
                                                          QStringLiteral("org.freedesktop.DBus"), method);
    message.setArguments(arguments);
    const QDBusMessage reply = bus.call(message, QDBus::Block, kBusTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    *result = reply.arguments().constFirst();
    return true;
}

// Always returns false, so that a failing bool method can report and return in one statement; a
// null error is allowed.
bool setError(HbError *error, const QString &message)
{
    if (error)
        *error = HbError(HbErrorCode::INVALID_DATA, message);
    return false;
}
} // namespace

HbSecretServiceKeyStore::HbSecretServiceKeyStore(const QString &service, const QString &entry, int timeoutMs)
    : m_service(service)
    , m_entry(entry)
    , m_timeoutMs(timeoutMs)
{
}

bool HbSecretServiceKeyStore::isAvailable(HbError *error)
{
    if (m_available < 0) {
        // Set before asking, so every path that does not find the service leaves it at 0. The
        // answer stays for the life of this object: a service that appears later is seen only by a
        // new store. With both questions timing out, the first call may block for about 4 seconds
        // (2 x 2000 ms).
        m_available = 0;
        const QDBusConnection bus = QDBusConnection::sessionBus();
        QVariant answer;
        if (!bus.isConnected()) {
            m_unavailableReason = QStringLiteral("no session bus (%1)").arg(bus.lastError().message());
        } else if (callBus(bus, QStringLiteral("NameHasOwner"), {kSecretsName}, &answer) && answer.toBool()) {
            m_available = 1;
        } else if (callBus(bus, QStringLiteral("ListActivatableNames"), {}, &answer)
                   && answer.toStringList().contains(kSecretsName)) {
            // Not running yet, but the bus can start it on demand, which is enough for a job to
            // reach it.
            m_available = 1;
        } else {
            m_unavailableReason = QStringLiteral("no Secret Service on the session bus");
        }
        if (m_available == 0)
            HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Secret Service unavailable: %1.").arg(m_unavailableReason));
    }
    if (m_available == 0)
        setError(error, QStringLiteral("Secret Service unavailable: %1.").arg(m_unavailableReason));
    return m_available == 1;
}

HbKeyStore::ReadResult HbSecretServiceKeyStore::read(QByteArray *key, HbError *error)
{
    if (!isAvailable(error))
        return ReadResult::Unavailable;
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(m_entry);
    // With the fallback allowed, QtKeychain could keep the secret in plain settings when it finds
    // no backend; without it the job ends in an error instead.
    job->setInsecureFallback(false);
    JobOutcome outcome = runJob(job, m_timeoutMs);
    if (!outcome.finished) {
        const QString message = QStringLiteral("Secret Service did not answer within %1 ms.").arg(m_timeoutMs);
        HB_LOG(HbLogLevel::WARNING, kCategory, message);
        setError(error, message);
        // Silence does not tell whether a key exists. Answering Missing here could lead a caller
        // to store a new key over one that is still in use.
        return ReadResult::Failed;
    }
    // An expected answer on first use, so it is neither logged nor put into the error.
    if (outcome.error == QKeychain::EntryNotFound)
        return ReadResult::Missing;
    if (outcome.error == QKeychain::NoBackendAvailable || outcome.error == QKeychain::NotImplemented) {
        // The service is on the bus, but nothing here can speak to it: as good as absent.
        const QString message = QStringLiteral("Secret Service unusable: %1").arg(outcome.errorText);
        HB_LOG(HbLogLevel::DEBUG, kCategory, message);
        setError(error, message);
        return ReadResult::Unavailable;
    }
    if (outcome.error != QKeychain::NoError) {
        const QString message = QStringLiteral("Secret Service read failed: %1").arg(outcome.errorText);
        HB_LOG(HbLogLevel::WARNING, kCategory, message);
        setError(error, message);
        return ReadResult::Failed;
    }
    if (key)
        *key = outcome.data;
    HbOpenSsl::cleanse(outcome.data.data(), size_t(outcome.data.size()));
    return ReadResult::Found;
}

bool HbSecretServiceKeyStore::write(const QByteArray &key, HbError *error)
{
    if (!isAvailable(error))
        return false;
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(m_entry);
    job->setInsecureFallback(false);
    // The key is raw bytes and need not be valid text, so it goes in as binary data, matching
    // binaryData() on the reading side.
    job->setBinaryData(key);
    const JobOutcome outcome = runJob(job, m_timeoutMs);
    if (outcome.finished && outcome.error == QKeychain::NoError) {
        HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Stored the data protection key in the Secret Service."));
        return true;
    }
    // A write that timed out is still running and may yet store the key, so false does not prove
    // that the entry is unchanged.
    const QString message = outcome.finished
                                ? QStringLiteral("Secret Service write failed: %1").arg(outcome.errorText)
                                : QStringLiteral("Secret Service did not answer within %1 ms.").arg(m_timeoutMs);
    HB_LOG(HbLogLevel::WARNING, kCategory, message);
    return setError(error, message);
}

bool HbSecretServiceKeyStore::remove(HbError *error)
{
    if (!isAvailable(error))
        return false;
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(m_entry);
    job->setInsecureFallback(false);
    const JobOutcome outcome = runJob(job, m_timeoutMs);
    // An entry that was never there counts as removed, since the caller only asks that no key be
    // left.
    if (outcome.finished && (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound))
        return true;
    const QString message = outcome.finished
                                ? QStringLiteral("Secret Service removal failed: %1").arg(outcome.errorText)
                                : QStringLiteral("Secret Service did not answer within %1 ms.").arg(m_timeoutMs);
    HB_LOG(HbLogLevel::WARNING, kCategory, message);
    return setError(error, message);
}
