// SPDX-License-Identifier: MIT
#include "analysis/HbAnalysisHandler.h"

#include "data/HbDataStore.h"
#include "recorder/HbRecorderEventType.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <limits>

// Supplies what the concrete handlers share: the mask test a dispatcher makes before handing over
// an event, a map of named counters, and the transaction that writeQueue runs its rows in. A
// subclass adds to the counters as events arrive, turns them into JSON for a row and clears them
// for the next one.
HbAnalysisHandler::HbAnalysisHandler(HbAnalysisCategory::Flag category, int eventMask)
    : m_category(category)
    , m_eventMask(eventMask)
{
}

HbAnalysisHandler::~HbAnalysisHandler() = default;

bool HbAnalysisHandler::inOneTransaction(const std::function<void()> &work)
{
    // The work reports nothing back, so the callback returns true even when a single row could not
    // be written.
    return HbDataStore_::instance()->transaction([&work] {
        work();
        return true;
    });
}

void HbAnalysisHandler::takeEvent(const HbRecorderEventPtr &event)
{
    m_lastEvent = event;
}

bool HbAnalysisHandler::selects(int type) const
{
    // The range test also protects the shift below: type 0 would shift by -1, which is undefined.
    if (type < HbRecorderEventType::MOUSE || type > HbRecorderEventType::GADGET_DIAGNOSTICS_DAILY)
        return false;
    // Type 5, for example, tests 1 << 4 = 16, the DESK bit.
    return (m_eventMask & (1 << (type - 1))) != 0;
}

void HbAnalysisHandler::incrementStatistic(const QString &name, int amount)
{
    // Saturates rather than overflowing: a counter is a sum that only grows with the period.
    const qint64 sum = qint64(m_statistics.value(name)) + amount;
    // A counter at 2147483647 stays there when 1 is added; the lower bound matters because amount
    // may be negative.
    m_statistics.insert(name, int(std::clamp<qint64>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max())));
}

int HbAnalysisHandler::statistic(const QString &name) const
{
    return m_statistics.value(name);
}

QStringList HbAnalysisHandler::statisticKeys() const
{
    return m_statistics.keys();
}

void HbAnalysisHandler::clearStatistics()
{
    m_statistics.clear();
}

QByteArray HbAnalysisHandler::statisticsToJson() const
{
    QJsonObject object;
    for (auto it = m_statistics.cbegin(); it != m_statistics.cend(); ++it) {
        // Leaving out zeros loses no value, since statistic() gives 0 for an absent name too.
        if (it.value() != 0)
            object.insert(it.key(), it.value());
    }
    // Empty rather than "{}", but not null: the Data columns refuse NULL.
    if (object.isEmpty())
        return QByteArray("");
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

void HbAnalysisHandler::statisticsFromJson(const QByteArray &json)
{
    m_statistics.clear();
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return;
    const QJsonObject object = document.object();
    // A member that is not a whole number in int range, such as a text or 1.5, becomes 0, yet its
    // name still shows up in statisticKeys().
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        m_statistics.insert(it.key(), it.value().toInt(0));
}
