// SPDX-License-Identifier: MIT
#include "network/HbSyncController.h"

#include "core/HbLogger.h"
#include "data/HbDataStore.h"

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

void HbSyncController_::synchronize()
{
    runWithoutEngine();
}

void HbSyncController_::synchronizeData()
{
    runWithoutEngine();
}

void HbSyncController_::synchronizeSettings()
{
    runWithoutEngine();
}

QString HbSyncController_::synchronizeUrl() const
{
    return HbDataStore_::instance()->setting<QString>(HbSetting::SYNCHRONIZE_URL);
}

void HbSyncController_::runWithoutEngine()
{
    if (!m_reported) {
        m_reported = true;
        HbLogger_::instance()->log(HbLogLevel::WARNING, kCategory,
                                   QStringLiteral("No synchronisation engine in this build: nothing is synchronised."));
    }
    emit synchronizeStart();
    m_hasErrors = true;
    emit synchronizeError();
    emit synchronizeComplete();
}
