// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbBreaksDailyUsageRecord.h"
#include "data/HbBreaksUseRecord.h"
#include "data/HbComputerApplicationDailyUsageRecord.h"
#include "data/HbComputerDailyUsageRecord.h"
#include "data/HbComputerUseApplicationRecord.h"
#include "data/HbComputerUseRecord.h"
#include "data/HbCurrentStateRecord.h"
#include "data/HbDeskUseRecord.h"
#include "data/HbDeviceIdRecord.h"
#include "data/HbDiagnosticsDailyUsageRecord.h"
#include "data/HbDiagnosticsUseRecord.h"
#include "data/HbDovetrelDailyDatesRecord.h"
#include "data/HbDovetrelDailyRecord.h"
#include "data/HbDownloadRecord.h"
#include "data/HbGadgetDiagnosticsDailyUsageRecord.h"
#include "data/HbGadgetRecord.h"
#include "data/HbKeyboardUseDynamicRecord.h"
#include "data/HbKeyboardUseRecord.h"
#include "data/HbMouseUseRecord.h"
#include "data/HbSettingChangeRecord.h"
#include "data/HbSettingRecord.h"
#include "data/HbSitStandDailyBreaksRecord.h"
#include "data/HbSitStandDailyUsageRecord.h"
#include "data/HbWidgetGeometryRecord.h"

#include <QMetaType>

#include <functional>
#include <memory>

namespace test {

// One record class as a value, so that a _data() table can hold every class.
struct RecordType
{
    // The three data members are plain copies of the record class's own statics, so a test can
    // compare them with a real database schema without naming the class.
    QString tableName;
    QStringList primaryKeys;
    QStringList fields;
    // Makes a new default-constructed record of the class and returns it through the base pointer.
    // The caller owns it and must delete it. In a default-constructed RecordType this function is
    // empty, and calling it throws std::bad_function_call.
    std::function<HbDataStoreDataRecord *()> create;
};

// Turns a class into a RecordType value. T needs static tableName, primaryKeys and fields, a
// default constructor, and HbDataStoreDataRecord as an accessible base, or the instantiation does
// not compile.
template<class T>
RecordType recordType()
{
    // The values go in by position. primaryKeys and fields have the same type, so swapping them
    // would still compile and give wrong data.
    return {T::tableName, T::primaryKeys, T::fields, [] { return new T; }};
}

// Every record class, by class name.
inline QList<QPair<const char *, RecordType>> allRecordTypes()
{
    // A class takes part only if it has a row here, and a forgotten one goes unnoticed because
    // nothing checks the list for completeness. The text and the template argument of a row must
    // name the same class, since the text is what identifies it.
    return {
        {"HbBreaksDailyUsageRecord", recordType<HbBreaksDailyUsageRecord>()},
        {"HbBreaksUseRecord", recordType<HbBreaksUseRecord>()},
        {"HbComputerApplicationDailyUsageRecord", recordType<HbComputerApplicationDailyUsageRecord>()},
        {"HbComputerDailyUsageRecord", recordType<HbComputerDailyUsageRecord>()},
        {"HbComputerUseApplicationRecord", recordType<HbComputerUseApplicationRecord>()},
        {"HbComputerUseRecord", recordType<HbComputerUseRecord>()},
        {"HbCurrentStateRecord", recordType<HbCurrentStateRecord>()},
        {"HbDeskUseRecord", recordType<HbDeskUseRecord>()},
        {"HbDeviceIdRecord", recordType<HbDeviceIdRecord>()},
        {"HbDiagnosticsDailyUsageRecord", recordType<HbDiagnosticsDailyUsageRecord>()},
        {"HbDiagnosticsUseRecord", recordType<HbDiagnosticsUseRecord>()},
        {"HbDovetrelDailyDatesRecord", recordType<HbDovetrelDailyDatesRecord>()},
        {"HbDovetrelDailyRecord", recordType<HbDovetrelDailyRecord>()},
        {"HbDownloadRecord", recordType<HbDownloadRecord>()},
        {"HbGadgetDiagnosticsDailyUsageRecord", recordType<HbGadgetDiagnosticsDailyUsageRecord>()},
        {"HbGadgetRecord", recordType<HbGadgetRecord>()},
        {"HbKeyboardUseDynamicRecord", recordType<HbKeyboardUseDynamicRecord>()},
        {"HbKeyboardUseRecord", recordType<HbKeyboardUseRecord>()},
        {"HbMouseUseRecord", recordType<HbMouseUseRecord>()},
        {"HbSettingChangeRecord", recordType<HbSettingChangeRecord>()},
        {"HbSettingRecord", recordType<HbSettingRecord>()},
        {"HbSitStandDailyBreaksRecord", recordType<HbSitStandDailyBreaksRecord>()},
        {"HbSitStandDailyUsageRecord", recordType<HbSitStandDailyUsageRecord>()},
        {"HbWidgetGeometryRecord", recordType<HbWidgetGeometryRecord>()},
    };
}

} // namespace test

// Lets a RecordType travel in a QVariant and so in a QTest data column. The macro has to stand at
// global scope, with the full name of the type.
Q_DECLARE_METATYPE(test::RecordType)
