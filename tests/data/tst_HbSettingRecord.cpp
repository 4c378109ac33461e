// SPDX-License-Identifier: MIT
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "data/HbSettingRecord.h"
#include "data/settings/HbSetting.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// Checks how a setting record cleans its value by the rules in its metadata, and how it is filled
// from a table row, built with defaults and expired. The tests reach a record by two routes: its
// setters, where the rules act on the write, and its named properties in column order, where the
// value arrives before the metadata and the rules act on reading. Tests build their own records
// and share just the manual clock, which must exist before the expiry test advances it. The
// data-driven tests take their input from the function of the same name ending in _data.
class tst_HbSettingRecord : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void newRecord();
    void rulesApplyToReadsAndWrites_data();
    void rulesApplyToReadsAndWrites();
    void rowMetadataIsParsedOnce();
    void setMetadataRewritesText();
    void metadataIsACopy();
    void defaultRecord_data();
    void defaultRecord();
    void expiry();

private:
    // Created once for the whole run and not reset between tests, so tests should rely on how far
    // they advance it, not on its absolute time.
    std::unique_ptr<test::ManualClock> m_clock;
};

namespace {
// Writes the columns as the table mapping does when a row is read: in column order.
void loadRow(HbSettingRecord &record, int id, const QVariant &value, bool modified, const QByteArray &metadata)
{
    // QObject::setProperty does not fail on an undeclared name but adds a dynamic property, so a
    // misspelt column here would leave the real one unset.
    record.setProperty("Id", id);
    record.setProperty("Name", HbSetting::toString(id));
    record.setProperty("Value", value);
    record.setProperty("Modified", modified);
    record.setProperty("Metadata", metadata);
}
} // namespace

void tst_HbSettingRecord::initTestCase()
{
    m_clock = std::make_unique<test::ManualClock>();
}

void tst_HbSettingRecord::cleanup()
{
    // Qt Test calls cleanup after each test function, and after each row of a data-driven one, so
    // rows are noted one by one.
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSettingRecord::newRecord()
{
    HbSettingRecord record;
    QCOMPARE(record.id(), 0);
    // QString equality treats null and empty as equal, so this passes for either.
    QCOMPARE(record.name(), QStringLiteral(""));
    QVERIFY(!record.value().isValid());
    QCOMPARE(record.modified(), false);
    QCOMPARE(record.metadataText(), QByteArray());
    QCOMPARE(record.metadata(), HbSettingRecordMetadata());
}

void tst_HbSettingRecord::rulesApplyToReadsAndWrites_data()
{
    // QTest checks each cell's type against its column, hence the int casts and the explicit
    // QByteArray around literals in the rows below.
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("metadata");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("stored");   // the Value property after the write

    const QByteArray range("{\"Min\": 1, \"Max\": 720}");
    QTest::newRow("below the range") << int(HbSetting::SYNCHRONIZE_INTERVAL) << range << false << QVariant(0)
                                     << QVariant(1);
    QTest::newRow("above the range") << int(HbSetting::SYNCHRONIZE_INTERVAL) << range << false << QVariant(1000)
                                     << QVariant(720);
    QTest::newRow("text in the range") << int(HbSetting::SYNCHRONIZE_INTERVAL) << range << false
                                       << QVariant(QStringLiteral("15")) << QVariant(15);
    // With Modified false the organisation's 2 replaces the written 1; the next row differs only
    // in Modified being true, and keeps 1.
    QTest::newRow("organisation value, unchanged") << int(HbSetting::THEME) << QByteArray("{\"Value\": 2}") << false
                                                   << QVariant(1) << QVariant(2);
    QTest::newRow("organisation value, changed") << int(HbSetting::THEME) << QByteArray("{\"Value\": 2}") << true
                                                 << QVariant(1) << QVariant(1);
    // A lock outranks Modified: the written 1 becomes 2 although the flag is true.
    QTest::newRow("locked") << int(HbSetting::THEME) << QByteArray("{\"Locked\": true, \"Value\": 2}") << true
                            << QVariant(1) << QVariant(2);
    // An empty list restricts nothing, so 7 passes through.
    QTest::newRow("empty allowed list") << int(HbSetting::THEME) << QByteArray("{\"Flags\": []}") << false
                                        << QVariant(7) << QVariant(7);
    // A support address gains a trailing slash.
    QTest::newRow("address") << int(HbSetting::SUPPORT_URL) << QByteArray() << false
                             << QVariant(QStringLiteral("https://help.example/q"))
                             << QVariant(QStringLiteral("https://help.example/q/"));
}

void tst_HbSettingRecord::rulesApplyToReadsAndWrites()
{
    QFETCH(int, id);
    QFETCH(QByteArray, metadata);
    QFETCH(bool, modified);
    QFETCH(QVariant, written);
    QFETCH(QVariant, stored);

    HbSettingRecord record;
    record.setId(id);
    // The flag and metadata go in before the value because the write itself consults them.
    record.setModified(modified);
    record.setMetadataText(metadata);
    record.setValue(written);
    // Reading the property shows what was stored. If 1000 were kept as written and limited to 720
    // only by value(), the next line would pass but this one would fail.
    QCOMPARE(record.property("Value"), stored);
    QCOMPARE(record.value(), stored);

    // A value stored without the rules (as a row is read before its metadata) gets them on reading.
    HbSettingRecord loaded;
    loadRow(loaded, id, written, modified, metadata);
    QCOMPARE(loaded.value(), stored);
}

// Value comes before Metadata in a row: the row's metadata must still be the one parsed, and
// a later text changes the text alone.
void tst_HbSettingRecord::rowMetadataIsParsedOnce()
{
    HbSettingRecord record;
    loadRow(record, HbSetting::SYNCHRONIZE_INTERVAL, QStringLiteral("30"), false,
            "{\"Locked\": true, \"Value\": 5}");
    // The text "30" was stored before the lock was known, so the 5 must come from the metadata at
    // read time.
    QCOMPARE(record.value(), QVariant(5));
    QVERIFY(record.metadata().isLocked());

    record.setMetadataText("{}");
    QCOMPARE(record.metadataText(), QByteArray("{}"));
    QVERIFY(record.metadata().isLocked());
    QCOMPARE(record.value(), QVariant(5));
}

void tst_HbSettingRecord::setMetadataRewritesText()
{
    HbSettingRecord record;
    record.setMetadataText("{\"Locked\": true, \"Value\": 5}");
    HbSettingRecordMetadata metadata;
    metadata.setMin(1);
    metadata.setMax(3);
    record.setMetadata(metadata);
    QCOMPARE(record.metadata(), metadata);
    QCOMPARE(record.metadataText(), metadata.toJson());
    // 9 is cut to the new maximum of 3. Had the earlier lock survived setMetadata, the result
    // would be 5.
    record.setValue(9);
    QCOMPARE(record.value(), QVariant(3));
}

void tst_HbSettingRecord::metadataIsACopy()
{
    HbSettingRecord record;
    record.setMetadataText("{\"Min\": 1, \"Max\": 3}");
    HbSettingRecordMetadata copy = record.metadata();
    copy.setMax(10);
    QCOMPARE(record.metadata().max(), 3);
}

void tst_HbSettingRecord::defaultRecord_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("metadata");

    QTest::newRow("hotkey") << int(HbSetting::HOTKEY) << QStringLiteral("HOTKEY") << QVariant(QStringLiteral("F8"))
                            << QByteArray("{\n}\n");
    QTest::newRow("theme") << int(HbSetting::THEME) << QStringLiteral("THEME") << QVariant(1) << QByteArray("{\n}\n");
    // An empty address gets no trailing slash.
    QTest::newRow("sync address stays empty") << int(HbSetting::SYNCHRONIZE_URL) << QStringLiteral("SYNCHRONIZE_URL")
                                              << QVariant(QStringLiteral("")) << QByteArray("{\n}\n");
    QTest::newRow("support address") << int(HbSetting::SUPPORT_URL) << QStringLiteral("SUPPORT_URL")
                                     << QVariant(QStringLiteral("https://www.quillmaren.com/support/"))
                                     << QByteArray("{\n}\n");
    // The text is compared byte for byte, so the indentation, Max before Min and the final newline
    // all count.
    QTest::newRow("with metadata") << int(HbSetting::SYNCHRONIZE_INTERVAL) << QStringLiteral("SYNCHRONIZE_INTERVAL")
                                   << QVariant(15) << QByteArray("{\n    \"Max\": 720,\n    \"Min\": 1\n}\n");
    QTest::newRow("no default") << int(HbSetting::ENABLE_DOVETREL_RESTART_WARNING)
                                << QStringLiteral("ENABLE_DOVETREL_RESTART_WARNING") << QVariant() << QByteArray();
    QTest::newRow("no key") << 31 << QString() << QVariant() << QByteArray();
}

void tst_HbSettingRecord::defaultRecord()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, metadata);

    // The result is used without a null check, so even id 31, which has no key, must yield a
    // record.
    const QSharedPointer<HbSettingRecord> record = defaultSettingRecord(id);
    QCOMPARE(record->id(), id);
    QCOMPARE(record->name(), name);
    QCOMPARE(record->value(), value);
    // QVariant equality can match different numeric types, so a double 15 could pass the line
    // above; this pins the exact type.
    QCOMPARE(record->value().typeId(), value.typeId());
    QCOMPARE(record->modified(), false);
    QCOMPARE(record->metadataText(), metadata);
    // Default metadata counts as parsed: a later text does not replace it.
    if (!metadata.isEmpty()) {
        record->setMetadataText("{\"Locked\": true}");
        QCOMPARE(record->metadata().isLocked(), false);
    }
}

void tst_HbSettingRecord::expiry()
{
    HbSettingRecord record;
    record.setId(HbSetting::THEME);
    QSignalSpy spy(&record, &HbSettingRecord::recordTimeout);
    record.restartTimeout();
    m_clock->advance(5000);
    record.restartTimeout();   // a use starts the 7500 ms over
    // This is 12499 ms after the first start, well past 7500, so silence here proves the second
    // call restarted the period.
    m_clock->advance(7499);
    QCOMPARE(spy.count(), 0);
    m_clock->advance(1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toInt(), int(HbSetting::THEME));
    // More than another full period passes, so a repeating timer would raise the count to 2.
    m_clock->advance(10000);
    QCOMPARE(spy.count(), 1);
}

// A Q_OBJECT class defined in a source file needs its generated moc file included after the class,
// as below.
QM_TEST_GUILESS_MAIN(tst_HbSettingRecord)
#include "tst_HbSettingRecord.moc"
