// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

// Fetches installers and firmware images and keeps them while they are valid.
// NOTE: stand-in until the network subsystem is built: it downloads nothing and has only
// the signal the GUI controller connects to.
class HbDownloadManager_ : public QObject
{
    Q_OBJECT
public:
    static HbDownloadManager_ *instance();

    // The version of the stored download fetched from url; empty when there is none.
    QString version(const QString &url) const;
    // The saved file of the download fetched from url; empty when there is none.
    QString filePath(const QString &url) const;

signals:
    void clientUpdateDownloaded(QString url);

private:
    HbDownloadManager_() = default;
};
