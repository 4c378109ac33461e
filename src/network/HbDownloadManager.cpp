// SPDX-License-Identifier: MIT
#include "network/HbDownloadManager.h"

#include "core/HbClock.h"
#include "core/HbEnvironment.h"
#include "core/HbLoggableUrl.h"
#include "core/HbLogger.h"
#include "core/HbPaths.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/HbDownloadRecord.h"
#include "network/HbTls.h"
#include "network/HbWebRequest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QUrl>

namespace {
const QString kCategory = QStringLiteral("network.DownloadManager");
const char kUrlProperty[] = "url";
const char kAttemptProperty[] = "attempt";
constexpr int kExpiryPassMsecs = 60000;
// What Qt keeps of a body before it is read: the body itself goes to its file.
constexpr qint64 kReadBufferSize = 256 * 1024;

// Why a running download was ended.
enum Failure { NO_FAILURE, TOO_LARGE, STALLED, NOT_SAVED, REMOVED };

void log(int level, const QString &message)
{
    HB_LOG(level, kCategory, message);
}

// Addresses as the log shows them: pre-signed ones carry their signature in the query.
QString shown(const QString &url)
{
    return loggableUrl(url);
}

// The digest against the expected hash (hexadecimal, either case); a mismatch names the file.
bool hashMatches(const QByteArray &digest, const QString &expected, const QString &filePath)
{
    if (QString::fromLatin1(digest.toHex()) == expected.toLower())
        return true;
    log(HbLogLevel::DEBUG, QStringLiteral("CRC check failed => %1").arg(filePath));
    return false;
}

bool isHttps(const QUrl &url)
{
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
           && !url.host().isEmpty();
}

// The last path segment as a file name; empty when it could name anything but a plain file
// in one folder.
QString fileNameOf(const QUrl &url)
{
    // Cut before decoding: an encoded separator stays inside the name and refuses it.
    const QString name =
        QUrl::fromPercentEncoding(url.path(QUrl::FullyEncoded).section(QLatin1Char('/'), -1).toUtf8());
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return QString();
    return name;
}
} // namespace

// A running download: its body is hashed and written aside as it arrives.
struct HbDownloadManager_::Transfer
{
    explicit Transfer(const QString &fileTemplate)
        : file(fileTemplate)
    {
    }

    // Takes the next piece of the body; the failure that ends the download, if any.
    int append(const QByteArray &bytes)
    {
        if (bytes.size() > limit - received)
            return TOO_LARGE;
        received += bytes.size();
        hash.addData(bytes);
        return file.write(bytes) == bytes.size() ? NO_FAILURE : NOT_SAVED;
    }

    QTemporaryFile file;                                // the body so far; removed unless accepted
    QCryptographicHash hash{QCryptographicHash::Sha1};
    qint64 received = 0;                                // bytes of the body taken
    qint64 limit = 0;                                   // bytes the body may have
    HbSignal *stall = nullptr;                          // no progress for the time-out; the manager's child
    HbSignal *deadline = nullptr;                       // not finished in the caller's time; likewise
    int failure = NO_FAILURE;                           // why the download was ended early
};

HbDownloadManager_ *HbDownloadManager_::instance()
{
    static HbDownloadManager_ *manager = new HbDownloadManager_();
    return manager;
}

HbDownloadManager_::HbDownloadManager_()
    : m_expiryTimer(new HbSignal(this))
{
    loadData();
    m_expiryTimer->setInterval(kExpiryPassMsecs);
    m_expiryTimer->connectTimeout(this, SLOT(onTimerExpireTimeout()));
    m_expiryTimer->start();
}

HbDownloadManager_::~HbDownloadManager_()
{
    saveData();
}

QString HbDownloadManager_::downloadFolder()
{
    const QString folder = HbEnvironment_::instance()->dataLocation() + QStringLiteral("downloads/");
    makeOwnFolderPrivate(folder);
    return folder;
}

void HbDownloadManager_::add(const QString &url, int type, int platform, const QString &version, const QString &hash,
                             qint64 sizeLimit, int deadlineMsecs)
{
    HB_TRACE(kCategory, QStringLiteral("HbDownloadManager_::add ()"));
    // Linux has no installer of this client to run: updates come through the system's packages.
    if (type == HbDownloadType::CLIENT_UPDATE) {
        log(HbLogLevel::WARNING, QStringLiteral("Installers are not fetched on this platform => %1").arg(version));
        return;
    }
    const QUrl address(url, QUrl::TolerantMode);
    if (!isHttps(address)) {
        log(HbLogLevel::ERROR, QStringLiteral("Downloads come only from https addresses => %1").arg(shown(url)));
        return;
    }
    if (m_entries.contains(url))
        remove(url);

    auto record = QSharedPointer<HbDownloadRecord>::create();
    record->setUrl(url);
    record->setType(type);
    record->setPlatform(platform);
    record->setVersion(version);
    record->setHash(hash);
    record->setStatus(HbDownloadStatus::NOT_DOWNLOADED);
    m_entries.insert(url, record);
    const quint64 attempt = ++m_nextAttempt;
    m_attempts.insert(url, attempt);

    auto *manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &HbDownloadManager_::onDownloadFinished);
    QNetworkRequest request(address);
    // Our TLS floor and trust store, as for every connection; no step down from https.
    request.setSslConfiguration(HbTls::configuration());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = manager->get(request);
    reply->setReadBufferSize(kReadBufferSize);
    reply->setProperty(kUrlProperty, url);
    reply->setProperty(kAttemptProperty, attempt);

    auto transfer = std::make_unique<Transfer>(downloadFolder() + QStringLiteral(".download-XXXXXX"));
    transfer->limit = qMax<qint64>(0, sizeLimit);
    transfer->stall = new HbSignal(manager);
    transfer->stall->setInterval(HbWebRequest::requestTimeout());
    transfer->stall->callOnTimeout(this, [this, reply] { stopTransfer(reply, STALLED); });
    transfer->stall->start();
    // Progress alone does not keep a download going: a byte now and then would, for ever.
    transfer->deadline = new HbSignal(manager);
    transfer->deadline->setInterval(qMax(1, deadlineMsecs));
    transfer->deadline->callOnTimeout(this, [this, reply] { stopTransfer(reply, STALLED); });
    transfer->deadline->start();
    const bool opened = transfer->file.open();
    m_transfers.emplace(reply, std::move(transfer));
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { onTransferMetaData(reply); });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { onTransferReadyRead(reply); });
    log(HbLogLevel::DEBUG, QStringLiteral("Added => %1").arg(shown(url)));
    if (!opened)
        stopTransfer(reply, NOT_SAVED);
}

void HbDownloadManager_::onTransferMetaData(QNetworkReply *reply)
{
    const auto found = m_transfers.find(reply);
    if (found == m_transfers.end() || found->second->failure != NO_FAILURE)
        return;
    found->second->stall->start();
    // A body announced too large is not fetched at all.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > found->second->limit)
        stopTransfer(reply, TOO_LARGE);
}

void HbDownloadManager_::onTransferReadyRead(QNetworkReply *reply)
{
    const auto found = m_transfers.find(reply);
    if (found == m_transfers.end() || found->second->failure != NO_FAILURE)
        return;
    Transfer *transfer = found->second.get();
    const QByteArray bytes = reply->readAll();
    if (bytes.isEmpty())
        return;
    transfer->stall->start();
    const int failure = transfer->append(bytes);
    if (failure != NO_FAILURE)
        stopTransfer(reply, failure);
}

void HbDownloadManager_::stopTransfer(QNetworkReply *reply, int failure)
{
    const auto found = m_transfers.find(reply);
    if (found == m_transfers.end() || found->second->failure != NO_FAILURE)
        return;
    found->second->failure = failure;
    found->second->stall->stop();
    found->second->deadline->stop();
    // Finishes the reply, at once or from the event loop.
    reply->abort();
}

void HbDownloadManager_::onDownloadFinished(QNetworkReply *reply)
{
    HB_TRACE(kCategory, QStringLiteral("HbDownloadManager_::onDownloadFinished ()"));
    QNetworkAccessManager *manager = reply->manager();
    reply->deleteLater();
    if (manager)
        manager->deleteLater();
    // Owned here from now on: the partial file goes with it unless it is accepted.
    std::unique_ptr<Transfer> transfer;
    if (const auto found = m_transfers.find(reply); found != m_transfers.end()) {
        transfer = std::move(found->second);
        m_transfers.erase(found);
        transfer->stall->stop();
        transfer->deadline->stop();
    }

    const QString url = reply->property(kUrlProperty).toString();
    const quint64 attempt = reply->property(kAttemptProperty).toULongLong();
    const bool current = m_attempts.value(url) == attempt;
    // Taken now: a failure below may remove the entry before it is reported.
    const bool firmware = current && m_entries.contains(url)
                          && m_entries.value(url)->type() == HbDownloadType::FIRMWARE_UPDATE;
    // Only the entry's own download, ended by no caller, reports its failure; the last
    // thing done here, as a listener may add or remove downloads.
    const auto failed = [this, firmware, &url] {
        if (firmware)
            emit firmwareUpdateDownloadFailed(url);
    };
    int failure = transfer ? transfer->failure : NOT_SAVED;
    // What came with the end of the reply.
    if (failure == NO_FAILURE && reply->error() == QNetworkReply::NoError)
        failure = transfer->append(reply->readAll());
    if (failure == REMOVED) {
        log(HbLogLevel::DEBUG, QStringLiteral("Download no longer wanted => %1").arg(shown(url)));
        return;
    }
    if (failure == NOT_SAVED) {
        log(HbLogLevel::ERROR, QStringLiteral("File save error => %1").arg(shown(url)));
        if (current)
            remove(url);
        failed();
        return;
    }
    if (failure != NO_FAILURE || reply->error() != QNetworkReply::NoError) {
        if (current)
            m_attempts.remove(url);
        const QNetworkReply::NetworkError error = failure == STALLED ? QNetworkReply::TimeoutError : reply->error();
        const QString reason =
            failure == TOO_LARGE
                ? QStringLiteral("size limit of %1 bytes exceeded").arg(transfer->limit)
                : QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
        log(HbLogLevel::ERROR, QStringLiteral("File download error => %1").arg(reason));
        failed();
        return;
    }
    // A download replaced or removed meanwhile is not this entry's.
    const QSharedPointer<HbDownloadRecord> record = m_entries.value(url);
    if (!record || !current) {
        log(HbLogLevel::DEBUG, QStringLiteral("Download no longer wanted => %1").arg(shown(url)));
        return;
    }
    const QUrl finalAddress = reply->url();
    if (!isHttps(finalAddress)) {
        log(HbLogLevel::ERROR, QStringLiteral("Downloads come only from https addresses => %1")
                                   .arg(shown(finalAddress.toString())));
        remove(url);
        failed();
        return;
    }
    const QString name = fileNameOf(finalAddress);
    const QString target = name.isEmpty() ? QString() : targetPath(name, url);
    QTemporaryFile &part = transfer->file;
    if (target.isEmpty() || !part.flush()) {
        log(HbLogLevel::ERROR, QStringLiteral("File save error => %1").arg(shown(url)));
        remove(url);
        failed();
        return;
    }
    part.close();
    // Written aside and renamed only once its hash passed: no half or wrong file ever
    // carries the name.
    if (!hashMatches(transfer->hash.result(), record->hash(), part.fileName())) {
        remove(url);
        failed();
        return;
    }
    QFile::remove(target);
    if (!part.rename(target)) {
        log(HbLogLevel::ERROR, QStringLiteral("File save error => %1").arg(shown(url)));
        remove(url);
        failed();
        return;
    }
    part.setAutoRemove(false);
    restrictToOwner(target);
    m_attempts.remove(url);

    record->setFilename(target);
    record->setStatus(HbDownloadStatus::OK);
    record->setExpireDate(HbClock::currentDateTime().addSecs(m_expiry));
    saveData();
    log(HbLogLevel::DEBUG, QStringLiteral("Downloaded and ready => %1").arg(shown(url)));
    if (record->type() == HbDownloadType::CLIENT_UPDATE)
        emit clientUpdateDownloaded(url);
    else if (record->type() == HbDownloadType::FIRMWARE_UPDATE)
        emit firmwareUpdateDownloaded(url);
}

QString HbDownloadManager_::targetPath(const QString &name, const QString &url) const
{
    const QString folder = downloadFolder();
    const QFileInfo info(name);
    const QString stem = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    for (int number = 1; number < 1000; ++number) {
        const QString candidate =
            folder + (number == 1 ? name : QStringLiteral("%1-%2%3").arg(stem).arg(number).arg(suffix));
        bool taken = false;
        for (auto it = m_entries.cbegin(); it != m_entries.cend() && !taken; ++it)
            taken = it.key() != url && it.value()->filename() == candidate;
        if (!taken)
            return candidate;
    }
    return QString();
}

bool HbDownloadManager_::crcCheck(const QString &filePath, const QString &hash)
{
    HB_TRACE(kCategory, QStringLiteral("HbDownloadManager_::crcCheck ()"));
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        log(HbLogLevel::DEBUG, QStringLiteral("CRC check - File does not exist => %1").arg(filePath));
        return false;
    }
    // Read in pieces: a file as large as a download may be is never held whole.
    QCryptographicHash digest(QCryptographicHash::Sha1);
    const bool read = digest.addData(&file);
    file.close();
    if (read)
        return hashMatches(digest.result(), hash, filePath);
    log(HbLogLevel::DEBUG, QStringLiteral("CRC check failed => %1").arg(filePath));
    return false;
}

bool HbDownloadManager_::ownsFile(const HbDownloadRecord &record) const
{
    const QString path = record.filename();
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.isSymLink() || QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(downloadFolder()))
        return false;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        if (it.key() != record.url() && it.value()->filename() == path)
            return false;
    }
    return true;
}

void HbDownloadManager_::deleteOwnedFile(const HbDownloadRecord &record) const
{
    if (ownsFile(record))
        QFile::remove(record.filename());
}

void HbDownloadManager_::remove(const QString &url)
{
    HB_TRACE(kCategory, QStringLiteral("HbDownloadManager_::remove ()"));
    const QSharedPointer<HbDownloadRecord> record = m_entries.value(url);
    if (!record)
        return;
    deleteOwnedFile(*record);
    m_entries.remove(url);
    m_attempts.remove(url);
    log(HbLogLevel::DEBUG, QStringLiteral("Removed => %1").arg(shown(url)));
    // Its download, if one runs, is nobody's any more; ending one finishes its reply, which
    // changes the list, so the replies are gathered first.
    QList<QNetworkReply *> running;
    for (const auto &[reply, transfer] : m_transfers) {
        if (transfer->failure == NO_FAILURE && reply->property(kUrlProperty).toString() == url)
            running.append(reply);
    }
    for (QNetworkReply *reply : std::as_const(running))
        stopTransfer(reply, REMOVED);
}

void HbDownloadManager_::setExpiry(const QString &url, int seconds)
{
    const QSharedPointer<HbDownloadRecord> record = m_entries.value(url);
    if (!record)
        return;
    record->setExpireDate(HbClock::currentDateTime().addSecs(seconds));
    saveData();
}

bool HbDownloadManager_::contains(const QString &url) const
{
    return m_entries.contains(url);
}

QString HbDownloadManager_::filePath(const QString &url) const
{
    const QSharedPointer<HbDownloadRecord> record = m_entries.value(url);
    return record ? record->filename() : QString();
}

QString HbDownloadManager_::version(const QString &url) const
{
    const QSharedPointer<HbDownloadRecord> record = m_entries.value(url);
    return record ? record->version() : QString();
}

void HbDownloadManager_::saveData()
{
    HB_TRACE(kCategory, QStringLiteral("HbDownloadManager_::saveData ()"));
    HbDataStore_ *store = HbDataStore_::instance();
    store->deleteRecords<HbDownloadRecord>(QString());
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        const QString path = it.value()->filename();
        if (!path.isEmpty() && QFileInfo::exists(path))
            store->insertRecord<HbDownloadRecord>(it.value());
    }
}

void HbDownloadManager_::loadData()
{
    HB_TRACE(kCategory, QStringLiteral("HbDownloadManager_::loadData ()"));
    HbDataStore_ *store = HbDataStore_::instance();
    const HbRecordList<HbDownloadRecord> rows = store->selectRecords<HbDownloadRecord>(QString());
    // Ownership is judged against what is stored: a row never deletes another row's file.
    m_entries.clear();
    if (rows) {
        for (const QSharedPointer<HbDownloadRecord> &row : *rows)
            m_entries.insert(row->url(), row);
    }
    const QDateTime now = HbClock::currentDateTime();
    if (rows) {
        for (const QSharedPointer<HbDownloadRecord> &row : *rows) {
            const QString path = row->filename();
            const bool keep = !path.isEmpty() && QFileInfo::exists(path) && crcCheck(path, row->hash())
                              && row->expireDate().isValid() && row->expireDate() >= now;
            if (keep)
                continue;
            store->deleteRecords<HbDownloadRecord>(QStringLiteral("URL = :URL"), {{QStringLiteral(":URL"), row->url()}});
            deleteOwnedFile(*row);
            m_entries.remove(row->url());
        }
    }
    m_entries.clear();
    const HbRecordList<HbDownloadRecord> kept = store->selectRecords<HbDownloadRecord>(QString());
    if (kept) {
        for (const QSharedPointer<HbDownloadRecord> &row : *kept)
            m_entries.insert(row->url(), row);
    }
}

void HbDownloadManager_::onTimerExpireTimeout()
{
    HB_TRACE(kCategory, QStringLiteral("HbDownloadManager_::onTimerExpireTimeout ()"));
    const QDateTime now = HbClock::currentDateTime();
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        const QDateTime expires = it.value()->expireDate();
        if (expires.isValid() && expires < now) {
            log(HbLogLevel::DEBUG_VERBOSE, QStringLiteral("Download expired => %1").arg(shown(it.key())));
            // Downloads still running are not in the table; they outlive the purge.
            QMap<QString, QSharedPointer<HbDownloadRecord>> running;
            for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry) {
                if (m_attempts.contains(entry.key()))
                    running.insert(entry.key(), entry.value());
            }
            saveData();
            loadData();
            for (auto entry = running.cbegin(); entry != running.cend(); ++entry)
                m_entries.insert(entry.key(), entry.value());
            break;
        }
    }
    m_expiryTimer->start();
}
