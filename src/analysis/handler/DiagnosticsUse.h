// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/HbAnalysisHandler.h"
#include "data/HbDiagnosticsUseRecord.h"

#include <QList>
#include <QSharedPointer>

namespace analysis::handler {

// One DiagnosticsUse row per diagnostics event, written at the next persist pass.
class DiagnosticsUse : public HbAnalysisHandler
{
public:
    DiagnosticsUse();

    void takeEvent(const HbRecorderEventPtr &event) override;
    // Inserts the waiting rows in arrival order; they are dropped whether written or not.
    void persist() override;

    int pendingCount() const { return m_pending.size(); }

private:
    QList<QSharedPointer<HbDiagnosticsUseRecord>> m_pending;   // taken, not yet written
};

} // namespace analysis::handler
