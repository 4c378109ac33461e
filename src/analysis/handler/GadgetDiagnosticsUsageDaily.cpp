// SPDX-License-Identifier: MIT
#include "analysis/handler/GadgetDiagnosticsUsageDaily.h"

#include "analysis/HbAnalysisEventFilter.h"
#include "data/HbDataStore.h"

namespace analysis::handler {

GadgetDiagnosticsUsageDaily::GadgetDiagnosticsUsageDaily()
    : HbAnalysisHandler(HbAnalysisCategory::GADGET_DIAGNOSTICS_DAILY, HbAnalysisEventFilter::GADGET_DIAGNOSTICS_DAILY)
    , m_pending(QSharedPointer<QList<QSharedPointer<HbGadgetDiagnosticsDailyUsageRecord>>>::create())
{
}

GadgetDiagnosticsUsageDaily::~GadgetDiagnosticsUsageDaily() = default;

void GadgetDiagnosticsUsageDaily::takeEvent(const HbRecorderEventPtr &event)
{
    const auto diagnostics = qSharedPointerDynamicCast<HbRecorderEventGadgetDiagnosticsDaily>(event);
    if (!diagnostics)
        return;
    const auto record = HbDataStore_::createRecord<HbGadgetDiagnosticsDailyUsageRecord>();
    record->setDeviceId(diagnostics->deviceId());
    record->setMacAddress(diagnostics->macAddress());
    record->setDateText(diagnostics->dateText());
    record->setData(diagnostics->data());
    m_pending->append(record);
}

void GadgetDiagnosticsUsageDaily::persist()
{
    // A second record of the same day, computer and gadget replaces the first.
    writeQueue(*m_pending, [](const QSharedPointer<HbGadgetDiagnosticsDailyUsageRecord> &record) {
        HbDataStore_::instance()->upsertRecord(record);
    });
}

} // namespace analysis::handler
