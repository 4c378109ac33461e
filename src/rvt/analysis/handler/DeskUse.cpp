// SPDX-License-Identifier: MIT
#include "rvt/analysis/handler/DeskUse.h"

#include "analysis/HbAnalysisEventFilter.h"
#include "data/HbDataStore.h"

namespace rvt::analysis::handler {

DeskUse::DeskUse()
    : HbAnalysisHandler(HbAnalysisCategory::SITSTAND, HbAnalysisEventFilter::DESK)
{
}

DeskUse::~DeskUse() = default;

void DeskUse::takeEvent(const HbRecorderEventPtr &event)
{
    const auto desk = qSharedPointerDynamicCast<HbRecorderEventDesk>(event);
    if (!desk)
        return;
    const auto record = HbDataStore_::createRecord<HbDeskUseRecord>();
    record->setTimestamp(desk->timestamp());
    record->setDeviceId(desk->deviceId());
    record->setEventType(desk->eventType());
    record->setController(desk->controller());
    record->setMethod(desk->method());
    record->setPosition(desk->position());
    record->setPositionHeight(desk->positionHeight());
    m_pending.append(record);
}

void DeskUse::persist()
{
    // A second event of the same code in the same millisecond replaces the first.
    writeQueue(m_pending, [](const QSharedPointer<HbDeskUseRecord> &record) {
        HbDataStore_::instance()->upsertRecord(record);
    });
}

} // namespace rvt::analysis::handler
