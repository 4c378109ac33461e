// SPDX-License-Identifier: MIT
#include "network/HbDownloadManager.h"

HbDownloadManager_ *HbDownloadManager_::instance()
{
    static HbDownloadManager_ *manager = new HbDownloadManager_();
    return manager;
}
