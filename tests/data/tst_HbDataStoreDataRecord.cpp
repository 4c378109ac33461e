// SPDX-License-Identifier: MIT
#include "RecordTypes.h"
#include "ScratchDatabase.h"
#include "common/TemporaryProfile.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// Empty parts are dropped, so an empty list text yields an empty QStringList, not a list holding
// one empty name. Long lists are written as adjacent literals that the compiler joins, so each
// piece but the last must end in a space; otherwise two names would fuse into one.
QStringList names(const char *list)
{
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The SQL type that holds a property of the given type.
QString sqlType(int metaType)
{
    // Types without a case of their own, dates and strings among them, count as TEXT. A property
    // of another numeric type, such as a 64-bit integer, would also land there, so it needs its
    // own case before descriptors() can match it to an INTEGER column.
    switch (metaType) {
    case QMetaType::Int:
    case QMetaType::Bool:
        return QStringLiteral("INTEGER");
    case QMetaType::Double:
        return QStringLiteral("REAL");
    default:
        return QStringLiteral("TEXT");
    }
}

// Field order, not declaration order: DeviceId comes before DateStop here. DateStart must stay
// first, because descriptors() recognises the period records by it.
const char *const kPeriodFields = "DateStart DeviceId DateStop DeskPosition ApplicationId";

} // namespace

// Checks the record classes against a real database that initTestCase() builds once and the tests
// only query. Qt Test pairs each test with the _data function of the same name and runs it once
// per row. Two tables of expectations drive the main checks: descriptors_data() spells out table,
// key, fields and exceptions for each class, and defaults_data() lists the fields that start as
// NULL. The remaining tests cover read-only sums, properties kept out of the field list, and
// deletion through either base class.
class tst_HbDataStoreDataRecord : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void descriptors_data();
    void descriptors();
    void defaults_data();
    void defaults();
    void computedProperties_data();
    void computedProperties();
    void monitorOnlyIsNotAField();
    void destroyedThroughEitherBase_data();
    void destroyedThroughEitherBase();

private:
    std::unique_ptr<test::ScratchDatabase> m_file;   // a new file, for its schema
};

void tst_HbDataStoreDataRecord::initTestCase()
{
    HbDataStoreScripts::registerResources();
    // The folder must exist before the database file is created in it. The file name is appended
    // without a separator, so dataFolder() has to end with one.
    QDir().mkpath(test::TemporaryProfile::current()->dataFolder());
    m_file = std::make_unique<test::ScratchDatabase>(test::TemporaryProfile::current()->dataFolder()
                                                     + QStringLiteral("records.hbd"));
    // A failure here stops the whole run: Qt Test skips the test functions when initTestCase()
    // fails, so they can rely on m_file being set and at the target version.
    QVERIFY2(m_file->buildTo(HbDataStoreScripts::kTargetVersion), qPrintable(m_file->lastError()));
}

void tst_HbDataStoreDataRecord::cleanupTestCase()
{
    // Releases the database now instead of when the test object dies. Harmless if initTestCase()
    // failed before creating it, since resetting an empty pointer does nothing.
    m_file.reset();
}

void tst_HbDataStoreDataRecord::cleanup()
{
    // Qt Test calls cleanup() after every data row, failed ones included, so the profile is told
    // about each row and not just each function.
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbDataStoreDataRecord::descriptors_data()
{
    // The column order must match the order of the streamed values in the row lambda, and the
    // names and types must match the QFETCH lines in descriptors().
    QTest::addColumn<test::RecordType>("type");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("notFields");      // columns of the table that the class leaves alone
    QTest::addColumn<QStringList>("computed");       // read-only fields

    const QString periodKeys = QStringLiteral("DateStart DateStop DeviceId");
    // Looks the type up by class name. If nothing matches, type stays default-constructed, which
    // is why descriptors() tests type.create before calling it.
    const auto row = [](const char *cls, const char *table, const char *keys, const QStringList &fields,
                        const char *notFields = "", const char *computed = "") {
        test::RecordType type;
        for (const auto &entry : test::allRecordTypes()) {
            if (qstrcmp(entry.first, cls) == 0)
                type = entry.second;
        }
        // The class name doubles as the row tag, and descriptors() compares that tag with the name
        // in the meta-object. Renaming a tag therefore breaks the test.
        QTest::newRow(cls) << type << QString::fromLatin1(table) << names(keys) << fields << names(notFields)
                           << names(computed);
    };
    // Shared by both computer usage records, which differ only in the fields around this block.
    // The order counts, because descriptors() compares the field lists element by element.
    const QStringList counters = names("ComputerUseStatic KeyboardUseStatic KeyboardUseDynamic MouseUseStatic "
                                       "Keystrokes TypingSpeed MouseClicksLeft MouseClicksRight MouseClicks "
                                       "MouseClicksDouble MouseDirectionChanges MouseDownTime MouseKiloPixel "
                                       "MouseWheelDown MouseWheelUp MouseWheel");

    // MonitorOnly is a column of the table but not a field of the record, so it goes in notFields.
    // The four Prompted names are fields that can be read but not written.
    row("HbBreaksDailyUsageRecord", "BreaksDailyUsage", "Date DeviceId",
        names("Date DeviceId MicropauseEnabled MicropauseInterval MicropauseDuration MicropauseWarningLevel "
              "MicropausesPrompted MicropausesTaken MicropausesIgnored MicropausesInsufficient RestBreakEnabled "
              "RestBreakInterval RestBreakDuration RestBreakWarningLevel RestBreaksPrompted RestBreaksTaken "
              "RestBreaksIgnored RestBreaksInsufficient RestBreaksTime DailyLimitEnabled DailyLimitInterval "
              "DailyLimitWarningLevel DailyLimitsPrompted DailyLimitsTaken DailyLimitsIgnored WeeklyLimitEnabled "
              "WeeklyLimitInterval WeeklyLimitWarningLevel WeeklyLimitsPrompted WeeklyLimitsTaken "
              "WeeklyLimitsIgnored Synchronized"),
        "MonitorOnly", "MicropausesPrompted RestBreaksPrompted DailyLimitsPrompted WeeklyLimitsPrompted");
    row("HbBreaksUseRecord", "BreaksUse", "Timestamp DeviceId", names("Timestamp DeviceId BreakType EventType"));
    row("HbComputerApplicationDailyUsageRecord", "ComputerApplicationDailyUsage", "Date DeviceId ApplicationId",
        names("Date DeviceId ApplicationId") + counters + names("Synchronized"), "", "MouseClicks MouseWheel");
    row("HbComputerDailyUsageRecord", "ComputerDailyUsage", "Date DeviceId",
        names("Date DeviceId DayStart DayEnd") + counters + names("StandbyTime Synchronized"), "",
        "MouseClicks MouseWheel");
    // No key is expected of the record although it has an Id field. With an empty key list,
    // descriptors() skips the comparison with the table's primary key.
    row("HbComputerUseApplicationRecord", "ComputerUseApplications", "", names("Id Name Description"));
    // qPrintable() points into a temporary that lives until the end of the statement. That is long
    // enough, as the lambda copies the text into a list before it returns.
    row("HbComputerUseRecord", "ComputerUse", qPrintable(periodKeys), names(kPeriodFields));
    row("HbCurrentStateRecord", "CurrentState", "Id", names("Id Name Value"));
    row("HbDeskUseRecord", "DeskUse", "Timestamp DeviceId EventType",
        names("Timestamp DeviceId EventType Controller Method Position PositionHeight"));
    row("HbDeviceIdRecord", "DeviceIds", "Id", names("Id Name Description"));
    row("HbDiagnosticsDailyUsageRecord", "DiagnosticsDailyUsage", "Date DeviceId", names("Date DeviceId Data"));
    row("HbDiagnosticsUseRecord", "DiagnosticsUse", "", names("Timestamp DeviceId EventType Event Data"));
    row("HbDovetrelDailyDatesRecord", "DovetrelDailyDates", "Date", names("Date"));
    row("HbDovetrelDailyRecord", "DovetrelDaily", "Date DeviceId", names("Date DeviceId Data Synchronized"));
    row("HbDownloadRecord", "Downloads", "URL",
        names("URL Type Platform Version Hash Filename ExpireDate Status"));
    row("HbGadgetDiagnosticsDailyUsageRecord", "GadgetDiagnosticsDailyUsage", "Date DeviceId MacAddress",
        names("Date DeviceId MacAddress Data"));
    row("HbGadgetRecord", "GadgetInformation", "MacAddress", names("MacAddress Data"));
    row("HbKeyboardUseDynamicRecord", "KeyboardUseDynamic", qPrintable(periodKeys), names(kPeriodFields) + names("Data"));
    row("HbKeyboardUseRecord", "KeyboardUse", qPrintable(periodKeys), names(kPeriodFields) + names("Data"));
    row("HbMouseUseRecord", "MouseUse", qPrintable(periodKeys), names(kPeriodFields) + names("Data"));
    row("HbSettingChangeRecord", "SettingChanges", "", names("Timestamp DeviceId Setting OldValue NewValue"));
    row("HbSettingRecord", "Settings", "Id", names("Id Name Value Modified Metadata"));
    row("HbSitStandDailyBreaksRecord", "SitStandDailyBreaks", "Date DeviceId",
        names("Date DeviceId Breaks Prompts ChangesPrompted ChangesVoluntary ChangesPostural ChangesHardware "
              "ChangesSoftware ChangesUnknown ChangesNoAutoMove ChangesAutoMove ChangesShortcut ChangesTotal "
              "ChangesAvgPerHour ChangesAvgTimeBetween Calories Ignores QuitCount ReminderLevel Synchronized"));
    row("HbSitStandDailyUsageRecord", "SitStandDailyUsage", "Date DeviceId",
        names("Date DeviceId BelowSitting ExactSitting AboveSitting InBetween BelowStanding ExactStanding "
              "AboveStanding Unknown Sitting Standing StandbyRDP Standby ManualSitting ManualStanding TotalSitting "
              "TotalStanding Total Synchronized"));
    row("HbWidgetGeometryRecord", "WidgetGeometry", "", names("Name Data"));
}

// The descriptors are checked against the schema that the scripts build, so neither can
// drift from the other.
void tst_HbDataStoreDataRecord::descriptors()
{
    QFETCH(test::RecordType, type);
    QFETCH(QString, table);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, notFields);
    QFETCH(QStringList, computed);

    QVERIFY(type.create);
    const std::unique_ptr<HbDataStoreDataRecord> record(type.create());
    const QMetaObject *meta = record->metaObject();
    // Proves that the factory creates the class this row is about, and that the class has its own
    // Q_OBJECT: without it, the name reported would be that of the base class.
    QCOMPARE(meta->className(), QTest::currentDataTag());
    QCOMPARE(type.tableName, table);
    QCOMPARE(type.primaryKeys, keys);
    QCOMPARE(type.fields, fields);

    // Every column of the table is a field, except those the class leaves alone.
    QStringList columns = m_file->columnNames(table);
    // Guards against a missing or misnamed table, which would otherwise show up only as a
    // confusing list mismatch further down.
    QVERIFY(!columns.isEmpty());
    // removeOne() returns false if the column isn't there, so an exception that the schema no
    // longer needs fails the test instead of lingering.
    for (const QString &column : std::as_const(notFields))
        QVERIFY2(columns.removeOne(column), qPrintable(column));
    // Sorted copies are compared because the table may order its columns differently from the
    // record. Duplicates still count, since sorting keeps them.
    QStringList sortedFields = fields;
    sortedFields.sort();
    columns.sort();
    QCOMPARE(sortedFields, columns);

    // The key is the table's key; the four insert-only classes have none.
    for (const QString &key : std::as_const(keys))
        QVERIFY(fields.contains(key));
    // The key comparison is ordered: the same columns in another sequence would fail.
    if (!keys.isEmpty())
        QCOMPARE(m_file->primaryKey(table), keys);

    // Each field is a property of its name; its type fits the column; only sums are read-only.
    for (const QString &field : std::as_const(fields)) {
        // Inherited properties are found too, which the period records need because their common
        // base declares them.
        const int index = meta->indexOfProperty(field.toLatin1().constData());
        QVERIFY2(index >= 0, qPrintable(field));
        const QMetaProperty property = meta->property(index);
        QCOMPARE(QString::fromLatin1(property.name()), field);
        QVERIFY2(property.isReadable(), qPrintable(field));
        // Works both ways: a computed field that becomes writable fails, and so does an ordinary
        // field that loses its setter.
        QVERIFY2(property.isWritable() == !computed.contains(field), qPrintable(field));
        QVERIFY2(sqlType(property.metaType().id()) == m_file->columnType(table, field), qPrintable(field));
    }

    // Properties are declared in field order; the period base declares its own order.
    QStringList declared;
    // propertyCount() includes inherited properties, and they come first. Starting at QObject's
    // own count skips objectName and leaves the record's properties, those of its base classes
    // ahead of its own.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
        declared.append(QString::fromLatin1(meta->property(i).name()));
    QStringList expectedOrder = fields;
    // Data is expected for every period record, even HbComputerUseRecord, whose field list lacks
    // it, because the base class declares it.
    if (fields.first() == QLatin1String("DateStart"))
        expectedOrder = names("DateStart DateStop DeviceId DeskPosition ApplicationId Data");
    // Puts the excluded column right after DeviceId. For the breaks record DeviceId is at index 1,
    // so MonitorOnly goes in at 2, before MicropauseEnabled. Only the first excluded name is
    // handled; a second would need its own place here.
    if (!notFields.isEmpty())
        expectedOrder.insert(expectedOrder.indexOf(QStringLiteral("DeviceId")) + 1, notFields.first());
    QCOMPARE(declared, expectedOrder);
}

void tst_HbDataStoreDataRecord::defaults_data()
{
    QTest::addColumn<test::RecordType>("type");
    QTest::addColumn<QStringList>("nullFields");     // bound as SQL NULL by a new record

    // Keyed by class name. An empty list means that no field of a new record binds NULL. Fields
    // called Data differ between classes: null in the diagnostics records, empty in the keyboard
    // and mouse ones.
    const QHash<QString, QStringList> nulls = {
        {QStringLiteral("HbBreaksDailyUsageRecord"), names("Date")},
        {QStringLiteral("HbBreaksUseRecord"), names("Timestamp")},
        {QStringLiteral("HbComputerApplicationDailyUsageRecord"), names("Date")},
        {QStringLiteral("HbComputerDailyUsageRecord"), names("Date DayStart DayEnd")},
        {QStringLiteral("HbComputerUseApplicationRecord"), {}},
        {QStringLiteral("HbComputerUseRecord"), names("DateStart DateStop")},
        {QStringLiteral("HbCurrentStateRecord"), names("Value")},
        {QStringLiteral("HbDeskUseRecord"), names("Timestamp")},
        {QStringLiteral("HbDeviceIdRecord"), {}},
        {QStringLiteral("HbDiagnosticsDailyUsageRecord"), names("Date Data")},
        {QStringLiteral("HbDiagnosticsUseRecord"), names("Timestamp Data")},
        {QStringLiteral("HbDovetrelDailyDatesRecord"), names("Date")},
        {QStringLiteral("HbDovetrelDailyRecord"), names("Date")},
        {QStringLiteral("HbDownloadRecord"), names("ExpireDate")},
        {QStringLiteral("HbGadgetDiagnosticsDailyUsageRecord"), names("Date MacAddress Data")},
        {QStringLiteral("HbGadgetRecord"), {}},
        {QStringLiteral("HbKeyboardUseDynamicRecord"), names("DateStart DateStop")},
        {QStringLiteral("HbKeyboardUseRecord"), names("DateStart DateStop")},
        {QStringLiteral("HbMouseUseRecord"), names("DateStart DateStop")},
        {QStringLiteral("HbSettingChangeRecord"), names("Timestamp OldValue NewValue")},
        {QStringLiteral("HbSettingRecord"), names("Value Metadata")},
        {QStringLiteral("HbSitStandDailyBreaksRecord"), names("Date")},
        {QStringLiteral("HbSitStandDailyUsageRecord"), names("Date")},
        {QStringLiteral("HbWidgetGeometryRecord"), names("Data")},
    };
    const auto types = test::allRecordTypes();
    // Equal sizes plus the lookup in the loop tie the two lists together. A type added to
    // allRecordTypes() fails here until it has an entry; its row in descriptors_data() has to be
    // added by hand.
    QCOMPARE(types.size(), nulls.size());
    for (const auto &entry : types) {
        QVERIFY2(nulls.contains(QString::fromLatin1(entry.first)), entry.first);
        QTest::newRow(entry.first) << entry.second << nulls.value(QString::fromLatin1(entry.first));
    }
}

// A new record binds NULL for null texts and dates, and empty values, not NULL, for empty texts.
void tst_HbDataStoreDataRecord::defaults()
{
    QFETCH(test::RecordType, type);
    QFETCH(QStringList, nullFields);

    const std::unique_ptr<HbDataStoreDataRecord> record(type.create());
    QVERIFY(!record->valid);
    // Without a parent no other QObject will delete the record, so the unique_ptr can be its sole
    // owner.
    QVERIFY(!record->parent());

    for (const QString &field : std::as_const(type.fields)) {
        const QVariant value = record->property(field.toLatin1().constData());
        QSqlQuery query(m_file->db());
        // Asks SQLite itself how the bound value is stored. No table is involved, so no column
        // affinity can convert it first. The placeholder appears twice, and binding it by name
        // fills both places.
        QVERIFY(query.prepare(QStringLiteral("SELECT typeof(:Value), length(:Value)")));
        query.bindValue(QStringLiteral(":Value"), value);
        QVERIFY2(query.exec() && query.next(), qPrintable(query.lastError().text()));
        const QString storage = query.value(0).toString();
        if (nullFields.contains(field)) {
            // The storage class found is added to the message, so a failure shows whether the
            // field arrived as text, a number or something else.
            QVERIFY2(storage == QLatin1String("null"), qPrintable(field + QLatin1Char(' ') + storage));
        } else {
            QVERIFY2(storage != QLatin1String("null"), qPrintable(field));
            // Numbers are 0 and texts are empty.
            if (storage == QLatin1String("integer") || storage == QLatin1String("real"))
                QVERIFY2(value.toDouble() == 0, qPrintable(field));
            else
                QVERIFY2(query.value(1).toInt() == 0, qPrintable(field + QLatin1Char(' ') + storage));
        }
    }
}

void tst_HbDataStoreDataRecord::computedProperties_data()
{
    QTest::addColumn<test::RecordType>("type");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    const auto breaks = test::recordType<HbBreaksDailyUsageRecord>();
    QTest::newRow("micropauses") << breaks << QStringLiteral("MicropausesPrompted")
                                 << QStringLiteral("MicropausesTaken") << QStringLiteral("MicropausesIgnored");
    QTest::newRow("rest breaks") << breaks << QStringLiteral("RestBreaksPrompted") << QStringLiteral("RestBreaksTaken")
                                 << QStringLiteral("RestBreaksIgnored");
    QTest::newRow("daily limits") << breaks << QStringLiteral("DailyLimitsPrompted")
                                  << QStringLiteral("DailyLimitsTaken") << QStringLiteral("DailyLimitsIgnored");
    QTest::newRow("weekly limits") << breaks << QStringLiteral("WeeklyLimitsPrompted")
                                   << QStringLiteral("WeeklyLimitsTaken") << QStringLiteral("WeeklyLimitsIgnored");
    // Two sums for each of the two usage records, which makes eight rows together with the four
    // break sums above. The table name in the tag keeps the rows apart.
    for (const auto &type : {test::recordType<HbComputerDailyUsageRecord>(),
                             test::recordType<HbComputerApplicationDailyUsageRecord>()}) {
        QTest::addRow("%s clicks", qPrintable(type.tableName))
            << type << QStringLiteral("MouseClicks") << QStringLiteral("MouseClicksLeft")
            << QStringLiteral("MouseClicksRight");
        QTest::addRow("%s wheel", qPrintable(type.tableName))
            << type << QStringLiteral("MouseWheel") << QStringLiteral("MouseWheelDown") << QStringLiteral("MouseWheelUp");
    }
}

void tst_HbDataStoreDataRecord::computedProperties()
{
    QFETCH(test::RecordType, type);
    QFETCH(QString, sum);
    QFETCH(QString, first);
    QFETCH(QString, second);

    const std::unique_ptr<HbDataStoreDataRecord> record(type.create());
    // setProperty() returns true only for a declared property that accepted the value. A
    // misspelled name would create a dynamic property and return false, so the check also guards
    // the names in the data rows.
    QVERIFY(record->setProperty(first.toLatin1().constData(), 3));
    QVERIFY(record->setProperty(second.toLatin1().constData(), 2));
    QCOMPARE(record->property(sum.toLatin1().constData()).toInt(), 5);
    // Writing the sum changes nothing.
    QVERIFY(!record->setProperty(sum.toLatin1().constData(), 9));
    QCOMPARE(record->property(sum.toLatin1().constData()).toInt(), 5);
    if (sum == QLatin1String("MouseClicks")) {
        // Double clicks are counted apart.
        QVERIFY(record->setProperty("MouseClicksLeft", 10));
        QVERIFY(record->setProperty("MouseClicksDouble", 4));
        QCOMPARE(record->property("MouseClicks").toInt(), 12);
    }
}

void tst_HbDataStoreDataRecord::monitorOnlyIsNotAField()
{
    HbBreaksDailyUsageRecord record;
    QVERIFY(!HbBreaksDailyUsageRecord::fields.contains(QStringLiteral("MonitorOnly")));
    QCOMPARE(record.property("MonitorOnly").toBool(), false);
    // Written by name and read back through the C++ getter, which shows that both reach the same
    // value.
    QVERIFY(record.setProperty("MonitorOnly", true));
    QVERIFY(record.monitorOnly());
    // The period base carries Data, but the ComputerUse table has none.
    QVERIFY(!HbComputerUseRecord::fields.contains(QStringLiteral("Data")));
    QVERIFY(HbComputerUseRecord().metaObject()->indexOfProperty("Data") >= 0);
}

void tst_HbDataStoreDataRecord::destroyedThroughEitherBase_data()
{
    QTest::addColumn<bool>("throughData");
    QTest::newRow("HbDataStoreData") << true;
    QTest::newRow("QObject") << false;
}

void tst_HbDataStoreDataRecord::destroyedThroughEitherBase()
{
    QFETCH(bool, throughData);

    // Held by a raw pointer because the test itself chooses the base class through which the
    // object is deleted.
    auto *record = new HbSitStandDailyUsageRecord;
    // The spy outlives the record and keeps its count. QObject's destructor emits destroyed(), so
    // the signal shows that destruction got as far as the QObject part.
    QSignalSpy destroyed(record, &QObject::destroyed);
    // Each cast may yield a different address, as the record has both classes as bases. Deleting
    // through either one is valid only while that base has a virtual destructor.
    if (throughData)
        delete static_cast<HbDataStoreData *>(record);
    else
        delete static_cast<QObject *>(record);
    QCOMPARE(destroyed.count(), 1);
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file,
// where no header carries its meta-object code.
QM_TEST_GUILESS_MAIN(tst_HbDataStoreDataRecord)
#include "tst_HbDataStoreDataRecord.moc"
