// SPDX-License-Identifier: MIT
#include "rvt/analysis/handler/SettingChange.h"

#include "analysis/HbAnalysisEventFilter.h"
#include "data/HbDataStore.h"

namespace rvt::analysis::handler {

SettingChange::SettingChange()
    : HbAnalysisHandler(HbAnalysisCategory::SITSTAND, HbAnalysisEventFilter::SETTING_CHANGE)
{
    setEnabled(true);
}

SettingChange::~SettingChange() = default;

void SettingChange::takeEvent(const HbRecorderEventPtr &event)
{
    const auto change = qSharedPointerDynamicCast<HbRecorderEventSettingChange>(event);
    if (!change)
        return;
    const auto record = HbDataStore_::createRecord<HbSettingChangeRecord>();
    record->setTimestamp(change->timestamp());
    record->setDeviceId(change->deviceId());
    record->setSetting(change->setting());
    record->setOldValue(change->oldValue());
    record->setNewValue(change->newValue());
    m_pending.append(record);
}

void SettingChange::persist()
{
    writeQueue(m_pending, [](const QSharedPointer<HbSettingChangeRecord> &record) {
        HbDataStore_::instance()->insertRecord(record);
    });
}

} // namespace rvt::analysis::handler
