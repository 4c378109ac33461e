// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/HbAnalysisCategory.h"
#include "recorder/HbRecorderEvent.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>

// The base of the analysis handlers. A handler belongs to one category, takes the recorder
// events its mask selects while it is enabled, and writes what it gathered (or recomputes
// its daily table) when persisted. Always held by a shared pointer.
class HbAnalysisHandler
{
public:
    // eventMask: HbAnalysisEventFilter::Option bits. The handler starts disabled.
    HbAnalysisHandler(HbAnalysisCategory::Flag category, int eventMask);
    virtual ~HbAnalysisHandler();

    // Keeps the event as the last event.
    virtual void takeEvent(const HbRecorderEventPtr &event);
    virtual void persist() = 0;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    HbAnalysisCategory::Flag category() const { return m_category; }
    int eventMask() const { return m_eventMask; }
    // Whether the mask selects events of the type (an HbRecorderEventType::Flag); never
    // for a type outside the nine that exist.
    bool selects(int type) const;
    HbRecorderEventPtr lastEvent() const { return m_lastEvent; }

    // Statistics: named counters, ordered by name
    void incrementStatistic(const QString &name, int amount);
    int statistic(const QString &name) const;        // 0 when absent
    QStringList statisticKeys() const;
    void clearStatistics();
    // The counters other than 0 as an indented JSON object; empty when there are none.
    QByteArray statisticsToJson() const;
    // Replaces the counters by the members of a JSON object; anything else leaves none.
    void statisticsFromJson(const QByteArray &json);

protected:
    // Writes the queued rows in one transaction, so a pass costs one commit. They leave the
    // queue only after the commit: a failed commit rolls all of them back, and they are then
    // written one by one, where only a row that fails on its own is dropped.
    template<class Row, class Write>
    static void writeQueue(QList<Row> &queue, Write write)
    {
        const auto writeAll = [&] {
            for (const Row &row : std::as_const(queue))
                write(row);
        };
        if (!inOneTransaction(writeAll))
            writeAll();
        queue.clear();
    }

private:
    // Runs the work in one transaction of the data store; false when it was not committed.
    static bool inOneTransaction(const std::function<void()> &work);

    Q_DISABLE_COPY(HbAnalysisHandler)

    bool m_enabled = false;
    const HbAnalysisCategory::Flag m_category;
    const int m_eventMask;                  // HbAnalysisEventFilter::Option bits
    QMap<QString, int> m_statistics;        // the handler's scratch counters
    HbRecorderEventPtr m_lastEvent;         // the last event the base takeEvent kept
};

using HbAnalysisHandlerPtr = QSharedPointer<HbAnalysisHandler>;
