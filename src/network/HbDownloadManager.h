// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <map>
#include <memory>

class HbDownloadRecord;
class HbSignal;
class QNetworkReply;

// Download types of the Downloads table.
class HbDownloadType
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, NONE = 0, CLIENT_UPDATE = 1, FIRMWARE_UPDATE = 2 };
    Q_ENUM(Flag)
};

// Platforms of the Downloads table; stored only.
class HbDownloadPlatform
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, NONE = 0, OS_WINDOWS = 1, OS_LINUX = 2, OS_MAC = 3, OS_ANDROID = 4, OS_IOS = 5 };
    Q_ENUM(Flag)
};

// Download states of the Downloads table.
class HbDownloadStatus
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, NOT_DOWNLOADED = 0, DOWNLOADED = 100, OK = 200 };
    Q_ENUM(Flag)
};

// Fetches what the cloud service announces, keeps it only when its SHA-1 matches, lists the
// accepted files in the Downloads table across restarts and deletes each some time after it
// was accepted. Files live in the folder "downloads" of the data location, each owned by
// exactly one address; client installers are not fetched on this platform. A body is
// written to its file as it arrives; one past the caller's size limit, one that makes no
// progress for the request time-out, or one not finished by the caller's deadline fails the
// download; a failed firmware download is reported at once. Removing an entry ends its
// download.
class HbDownloadManager_ : public QObject
{
    Q_OBJECT
public:
    static HbDownloadManager_ *instance();
    ~HbDownloadManager_() override;

    // Shorthands of HbDownloadType and HbDownloadPlatform for callers.
    enum Type { CLIENT_UPDATE = HbDownloadType::CLIENT_UPDATE, FIRMWARE_UPDATE = HbDownloadType::FIRMWARE_UPDATE };
    enum Platform { OS_WINDOWS = HbDownloadPlatform::OS_WINDOWS };

    // Starts a download of url (https only), replacing any entry of that address; a body of
    // more than sizeLimit bytes, or one not arrived deadlineMsecs after the start, fails the
    // download.
    void add(const QString &url, int type, int platform, const QString &version, const QString &hash,
             qint64 sizeLimit, int deadlineMsecs);
    void remove(const QString &url);
    bool crcCheck(const QString &filePath, const QString &hash);
    // The entry's file is deleted that many seconds from now (at the next expiry pass).
    void setExpiry(const QString &url, int seconds);

    bool contains(const QString &url) const;
    QString filePath(const QString &url) const;
    QString version(const QString &url) const;

    void loadData();
    void saveData();

    // The folder downloads are saved in (owner-only, made on demand), with a final "/".
    static QString downloadFolder();

signals:
    void clientUpdateDownloaded(QString url);
    void firmwareUpdateDownloaded(QString url);
    // The current download of a firmware entry failed (answer, hash, size, time, network or
    // file); one ended by remove or by add of the same address is not reported.
    void firmwareUpdateDownloadFailed(QString url);

private slots:
    void onDownloadFinished(QNetworkReply *reply);
    void onTimerExpireTimeout();

private:
    struct Transfer;

    HbDownloadManager_();
    void onTransferMetaData(QNetworkReply *reply);
    void onTransferReadyRead(QNetworkReply *reply);
    // Ends a running download for the reason given; the reply finishes at once.
    void stopTransfer(QNetworkReply *reply, int failure);
    // Whether deleting the record's file harms nobody: it lies in the download folder and no
    // other address's entry names it.
    bool ownsFile(const HbDownloadRecord &record) const;
    void deleteOwnedFile(const HbDownloadRecord &record) const;
    // A path in the download folder for name that no other entry holds; empty when the name
    // cannot be a file name there.
    QString targetPath(const QString &name, const QString &url) const;

    QMap<QString, QSharedPointer<HbDownloadRecord>> m_entries;   // by address, ascending
    QMap<QString, quint64> m_attempts;                            // address -> its current download
    std::map<QNetworkReply *, std::unique_ptr<Transfer>> m_transfers;   // running downloads
    quint64 m_nextAttempt = 0;
    int m_expiry = 600;                                           // secs after acceptance
    HbSignal *m_expiryTimer = nullptr;
};
