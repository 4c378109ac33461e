// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/DailyPass.h"
#include "analysis/HbAnalysisHandler.h"
#include "data/HbDiagnosticsDailyUsageRecord.h"
#include "data/HbDiagnosticsUseRecord.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>

namespace analysis::handler {

// Condenses each day's DiagnosticsUse rows into one DiagnosticsDailyUsage row: a JSON
// object of counts per event type and event.
class HandlerDiagnosticsUsageDaily : public HbAnalysisHandler
{
public:
    // actionNames: action id -> key text, shared with the diagnostics service that fills it.
    explicit HandlerDiagnosticsUsageDaily(QSharedPointer<const QMap<int, QString>> actionNames);

    // Rebuilds today, the day of the pass before and every used day that has diagnostics but
    // no daily row yet.
    void persist() override;

    // rows: the day's DiagnosticsUse rows of the device.
    QSharedPointer<HbDiagnosticsDailyUsageRecord>
    buildDay(const QDate &date, int deviceId, const QList<QSharedPointer<HbDiagnosticsUseRecord>> &rows) const;

private:
    // The member name under which an event of the type is counted.
    QString eventName(int eventType, int event) const;

    const QSharedPointer<const QMap<int, QString>> m_actionNames;
    DailyPassDays m_days;
};

} // namespace analysis::handler
