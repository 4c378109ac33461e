// SPDX-License-Identifier: MIT
#include "network/HbLegacySyncController.h"

#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "network/HbSyncModule.h"

namespace {
const QString kCategory = QStringLiteral("network.SyncController");
HbLegacySyncController_ *s_controller = nullptr;
} // namespace

HbLegacySyncController_ *HbLegacySyncController_::instance()
{
    if (!s_controller)
        s_controller = new HbLegacySyncController_();
    return s_controller;
}

bool HbLegacySyncController_::exists()
{
    return s_controller != nullptr;
}

HbLegacySyncController_::HbLegacySyncController_()
    : m_modules(HbSyncModule::ALL)
{
}

void HbLegacySyncController_::synchronize()
{
    HB_TRACE(kCategory, QStringLiteral("HbLegacySyncController_::synchronize ()"));
    m_settingsUpdated = false;
    emit synchronizeStart();
    HB_LOG(HbLogLevel::WARNING, kCategory,
           QStringLiteral("The server at %1 does not offer the cloud API; the legacy protocol is not available in this "
                          "build, nothing is synchronised.")
               .arg(m_syncUrl));
    m_errorCode = 1;
    emit synchronizeError();
    emit synchronizeComplete();
}

void HbLegacySyncController_::cancel()
{
    HB_TRACE(kCategory, QStringLiteral("HbLegacySyncController_::cancel ()"));
    m_errorCode = 0;
}

void HbLegacySyncController_::scheduleCancel()
{
    HbSignal::post(this, SLOT(onSynchronizeCancel()));
}

void HbLegacySyncController_::onSynchronizeCancel()
{
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Synchronize cancelled."));
    emit progress(QStringLiteral("Synchronize completed."));
    emit synchronizeCancel();
}
