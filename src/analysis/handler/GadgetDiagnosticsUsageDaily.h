// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/HbAnalysisHandler.h"
#include "data/HbGadgetDiagnosticsDailyUsageRecord.h"

#include <QList>
#include <QSharedPointer>

namespace analysis::handler {

// Keeps each gadget's daily diagnostics as a GadgetDiagnosticsDailyUsage row, one per day,
// computer and gadget; the cloud upload deletes what it has posted.
class GadgetDiagnosticsUsageDaily : public HbAnalysisHandler
{
public:
    GadgetDiagnosticsUsageDaily();
    ~GadgetDiagnosticsUsageDaily() override;

    void takeEvent(const HbRecorderEventPtr &event) override;
    void persist() override;

    int pendingCount() const { return m_pending->size(); }

private:
    QSharedPointer<QList<QSharedPointer<HbGadgetDiagnosticsDailyUsageRecord>>> m_pending;
};

} // namespace analysis::handler
