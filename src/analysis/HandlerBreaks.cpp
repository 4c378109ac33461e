// SPDX-License-Identifier: MIT
#include "analysis/HandlerBreaks.h"

#include "analysis/HbAnalysisEventFilter.h"
#include "data/HbDataStore.h"

namespace analysis {

// Copies each break event into a record that waits in m_queue until persist hands it to the store,
// so rows queued since the last persist exist in memory alone.
HandlerBreaks::HandlerBreaks()
    : HbAnalysisHandler(HbAnalysisCategory::BREAKS, HbAnalysisEventFilter::BREAK)
{
}

void HandlerBreaks::takeEvent(const HbRecorderEventPtr &event)
{
    // The cast gives null for an event of another class, and for a null pointer, so neither is
    // queued.
    const QSharedPointer<HbRecorderEventBreak> breakEvent = qSharedPointerDynamicCast<HbRecorderEventBreak>(event);
    if (!breakEvent)
        return;
    const QSharedPointer<HbBreaksUseRecord> record = HbDataStore_::createRecord<HbBreaksUseRecord>();
    record->setTimestamp(breakEvent->timestamp());
    record->setDeviceId(breakEvent->deviceId());
    record->setBreakType(breakEvent->breakType());
    record->setEventType(breakEvent->eventType());
    m_queue.append(record);
}

void HandlerBreaks::persist()
{
    // A row that fails is logged by the store.
    writeQueue(m_queue, [](const QSharedPointer<HbBreaksUseRecord> &record) {
        HbDataStore_::instance()->upsertRecord(record);
    });
}

} // namespace analysis
