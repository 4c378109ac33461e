// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

// Fetches installers and firmware images and keeps them while they are valid.
// NOTE: stand-in until the network subsystem is built: it downloads nothing and has only
// the signals the GUI controller and the gadget firmware update connect to.
class HbDownloadManager_ : public QObject
{
    Q_OBJECT
public:
    static HbDownloadManager_ *instance();

    // Download types and platforms of the Downloads table.
    enum Type { CLIENT_UPDATE = 1, FIRMWARE_UPDATE = 2 };
    enum Platform { OS_WINDOWS = 1 };

    // Fetches url unless it is known; downloads nothing in this build (logged).
    void add(const QString &url, int type, int platform, const QString &version, const QString &hash);

    // The version of the stored download fetched from url; empty when there is none.
    QString version(const QString &url) const;
    // The saved file of the download fetched from url; empty when there is none.
    QString filePath(const QString &url) const;

signals:
    void clientUpdateDownloaded(QString url);
    void firmwareUpdateDownloaded(QString url);

private:
    HbDownloadManager_() = default;
};
