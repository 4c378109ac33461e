// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbBreaksUseRecord.h"
#include "data/HbComputerUseRecord.h"
#include "data/HbDataStore.h"
#include "data/HbKeyboardUseDynamicRecord.h"
#include "data/HbKeyboardUseRecord.h"
#include "data/HbMouseUseRecord.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVariantMap>

class HbAnalysisHandler;
class HbComputerUseBaseRecord;

namespace analysis {

using ComputerUseList = QList<QSharedPointer<HbComputerUseRecord>>;
using BreaksUseList = QList<QSharedPointer<HbBreaksUseRecord>>;

// The periods of one day and device of the four period tables, each in start order.
struct DayPeriods
{
    ComputerUseList computerUse;
    QList<QSharedPointer<HbKeyboardUseRecord>> keyboard;
    QList<QSharedPointer<HbKeyboardUseDynamicRecord>> keyboardDynamic;
    QList<QSharedPointer<HbMouseUseRecord>> mouse;
};

namespace detail {
extern const QString kDayPeriodsCondition;   // "DATE(DateStart) = :Date AND DeviceId = :DeviceId"
}

// The periods of one table of the day in start order; bindings: ":Date" and ":DeviceId".
// A table that cannot be read gives no periods.
template<class Record>
QList<QSharedPointer<Record>> dayPeriods(const QVariantMap &bindings)
{
    return *HbDataStore_::instance()->selectRecords<Record>(detail::kDayPeriodsCondition, bindings,
                                                            QStringLiteral("DateStart"));
}
DayPeriods loadDayPeriods(const QVariantMap &bindings);
// The break events of the day in time order, or none when they cannot be read.
BreaksUseList dayBreaks(const QVariantMap &bindings);

// What the usage summaries add up over periods: durations in milliseconds, counters from
// the periods' Data as the period handlers wrote them.
struct UsageTotals
{
    qint64 computerUse = 0;
    qint64 keyboardStatic = 0;
    qint64 keyboardDynamic = 0;
    qint64 mouseUse = 0;
    int keystrokes = 0;
    int clicksLeft = 0;
    int clicksRight = 0;
    int clicksDouble = 0;
    int directionChanges = 0;
    qint64 downTime = 0;            // ms
    int distance = 0;               // pixels
    int wheelDown = 0;
    int wheelUp = 0;

    void addComputerUse(const HbComputerUseBaseRecord &period);
    void addKeyboardDynamic(const HbComputerUseBaseRecord &period);
    // scratch: the handler whose counters read the period's Data.
    void addKeyboard(const HbComputerUseBaseRecord &period, HbAnalysisHandler *scratch);
    void addMouse(const HbComputerUseBaseRecord &period, HbAnalysisHandler *scratch);

    // Fills the columns the daily and per-application tables share, times in whole seconds.
    template<class Record>
    void store(Record *record) const
    {
        record->setComputerUseStatic(int(computerUse / 1000));
        record->setKeyboardUseStatic(int(keyboardStatic / 1000));
        record->setKeyboardUseDynamic(int(keyboardDynamic / 1000));
        record->setMouseUseStatic(int(mouseUse / 1000));
        record->setKeystrokes(keystrokes);
        record->setTypingSpeed(record->keyboardUseDynamic() > 0 ? keystrokes / record->keyboardUseDynamic() : 0);
        record->setMouseClicksLeft(clicksLeft);
        record->setMouseClicksRight(clicksRight);
        record->setMouseClicksDouble(clicksDouble);
        record->setMouseDirectionChanges(directionChanges);
        record->setMouseDownTime(int(downTime / 1000));
        record->setMouseKiloPixel(distance);
        record->setMouseWheelDown(wheelDown);
        record->setMouseWheelUp(wheelUp);
        record->setSynchronized(false);
    }
};

} // namespace analysis
