// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/HbAnalysisHandler.h"
#include "data/HbBreaksUseRecord.h"

#include <QList>
#include <QSharedPointer>

namespace analysis {

// Stores every break event of the break machines as a BreaksUse row. Events wait in memory
// until persist.
class HandlerBreaks : public HbAnalysisHandler
{
public:
    HandlerBreaks();

    void takeEvent(const HbRecorderEventPtr &event) override;
    void persist() override;

    int queuedCount() const { return m_queue.size(); }

private:
    QList<QSharedPointer<HbBreaksUseRecord>> m_queue;   // not yet written
};

} // namespace analysis
