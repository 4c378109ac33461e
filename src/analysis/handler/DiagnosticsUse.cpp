// SPDX-License-Identifier: MIT
#include "analysis/handler/DiagnosticsUse.h"

#include "analysis/HbAnalysisEventFilter.h"
#include "data/HbDataStore.h"

namespace analysis::handler {

DiagnosticsUse::DiagnosticsUse()
    : HbAnalysisHandler(HbAnalysisCategory::DIAGNOSTICS, HbAnalysisEventFilter::DIAGNOSTICS)
{
}

void DiagnosticsUse::takeEvent(const HbRecorderEventPtr &event)
{
    const auto diagnostics = qSharedPointerDynamicCast<HbRecorderEventDiagnostics>(event);
    if (!diagnostics)
        return;
    const auto record = HbDataStore_::createRecord<HbDiagnosticsUseRecord>();
    record->setTimestamp(diagnostics->timestamp());
    record->setDeviceId(diagnostics->deviceId());
    record->setEventType(diagnostics->eventType());
    record->setEventCode(diagnostics->event());
    record->setData(diagnostics->data().toUtf8());
    m_pending.append(record);
}

void DiagnosticsUse::persist()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // A failed insert is logged by the store; the rows after it are still written.
    const QList<QSharedPointer<HbDiagnosticsUseRecord>> pending = std::exchange(m_pending, {});
    for (const QSharedPointer<HbDiagnosticsUseRecord> &record : pending)
        store->insertRecord(record);
}

} // namespace analysis::handler
