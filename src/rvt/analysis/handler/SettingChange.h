// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/HbAnalysisHandler.h"
#include "data/HbSettingChangeRecord.h"

#include <QList>
#include <QSharedPointer>

namespace rvt::analysis::handler {

// Keeps setting-change events as SettingChanges rows. The data store writes those rows
// itself when a setting changes, so nothing reaches this handler in practice.
class SettingChange : public HbAnalysisHandler
{
public:
    SettingChange();
    ~SettingChange() override;

    void takeEvent(const HbRecorderEventPtr &event) override;
    void persist() override;

    int pendingCount() const { return int(m_pending.size()); }

private:
    QList<QSharedPointer<HbSettingChangeRecord>> m_pending;
};

} // namespace rvt::analysis::handler
