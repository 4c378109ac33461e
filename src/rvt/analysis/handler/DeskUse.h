// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/HbAnalysisHandler.h"
#include "data/HbDeskUseRecord.h"

#include <QList>
#include <QSharedPointer>

namespace rvt::analysis::handler {

// Keeps every desk event as a DeskUse row.
class DeskUse : public HbAnalysisHandler
{
public:
    DeskUse();
    ~DeskUse() override;

    void takeEvent(const HbRecorderEventPtr &event) override;
    void persist() override;

    int pendingCount() const { return int(m_pending.size()); }

private:
    QList<QSharedPointer<HbDeskUseRecord>> m_pending;
};

} // namespace rvt::analysis::handler
