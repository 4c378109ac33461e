// SPDX-License-Identifier: MIT
#include "network/HbDownloadManager.h"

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
