// SPDX-License-Identifier: MIT
#include "network/HbSyncController.h"

#include "core/HbLogger.h"

namespace {
const QString kCategory = QStringLiteral("network.SyncManager");
}

HbSyncController_ *HbSyncController_::instance()
{
    static HbSyncController_ *controller = new HbSyncController_();
    return controller;
}

void HbSyncController_::cancel()
{
    HB_TRACE(kCategory, QStringLiteral("HbSyncController_::cancel ()"));
}
