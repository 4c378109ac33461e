// SPDX-License-Identifier: MIT
#include "network/HbDownloadManager.h"

#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/HbDownloadRecord.h"

HbDownloadManager_ *HbDownloadManager_::instance()
{
    static HbDownloadManager_ *manager = new HbDownloadManager_();
    return manager;
}

QString HbDownloadManager_::version(const QString &url) const
{
    const auto download = HbDataStore_::instance()->selectRecord<HbDownloadRecord>(QStringLiteral("URL = :Url"),
                                                                                  {{QStringLiteral(":Url"), url}});
    return download ? download->version() : QString();
}

QString HbDownloadManager_::filePath(const QString &url) const
{
    const auto download = HbDataStore_::instance()->selectRecord<HbDownloadRecord>(QStringLiteral("URL = :Url"),
                                                                                  {{QStringLiteral(":Url"), url}});
    return download ? download->filename() : QString();
}

void HbDownloadManager_::add(const QString &url, int type, int platform, const QString &version, const QString &hash)
{
    Q_UNUSED(url)
    Q_UNUSED(type)
    Q_UNUSED(platform)
    Q_UNUSED(hash)
    HbLogger_::instance()->log(HbLogLevel::WARNING, QStringLiteral("network.DownloadManager"),
                               QStringLiteral("No download engine in this build: version %1 is not fetched.").arg(version));
}
