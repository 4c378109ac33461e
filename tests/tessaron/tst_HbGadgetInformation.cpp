// SPDX-License-Identifier: MIT
// The known-gadget records: the stored document and the connected information in and out
// of JSON, the update status by date, and the rows of the GadgetInformation table.
#include "tessaron/HbGadgetInformation.h"
#include "tessaron/detail/HbGadgetUpdate.h"

#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/HbGadgetRecord.h"

#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// The same address appears here in three forms: this number, the text 11:22:33:44:55:66 in a
// document's "id" and in the table row, and the decimal text 18838586676582 in the connected
// information.
const HbGadgetInfo::Address kAddress = 0x112233445566;

// Text that is broken or holds no object gives an empty object, so a following contains() answers
// false instead of failing.
QJsonObject parse(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QString document(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson());
}
} // namespace

// Qt Test calls each private slot by itself, and a slot with a _data partner once per row. The
// tests build their own records; the table is touched only in rows().
class tst_HbGadgetInformation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip();
    void lastUpdatedDate_data();
    void lastUpdatedDate();
    void calibration_data();
    void calibration();
    void notAnObject_data();
    void notAnObject();
    void connectedAddress_data();
    void connectedAddress();
    void optionalMembers();
    void onlyPlainMembers();
    void updateStatusForDate_data();
    void updateStatusForDate();
    void rows();
};

void tst_HbGadgetInformation::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
}

void tst_HbGadgetInformation::roundTrip()
{
    // Each field gets a value other than its default, so a member lost in writing or reading shows
    // up as a difference below.
    HbGadgetInformation written;
    written.address = kAddress;
    written.name = QStringLiteral("Desk by the window");
    // The times in this test have whole seconds, because neither date format checked below carries
    // milliseconds and the dates must come back equal.
    written.lastUpdatedDate = QDateTime(QDate(2025, 5, 6), QTime(9, 30, 12));
    written.calibrationPoint1 = {1, -2, 3};
    written.calibrationPoint2 = {40, 50, 60};
    written.autoConnect = true;
    written.lastSeenDate = QDateTime(QDate(2025, 5, 7), QTime(18, 4, 5));
    written.lastSeenVersion = 12;
    written.lastUpdateCheck = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5));
    written.lastUpdateVersion = 13;
    // The connected information holds its own name and address beside those of the record, and
    // both are written.
    written.connectedInfo.name = written.name;
    written.connectedInfo.address = kAddress;
    written.connectedInfo.firmwareVersion = 12;
    written.connectedInfo.set(QStringLiteral("Occupied"), true);
    written.connectedInfo.set(QStringLiteral("Temperature"), 21.5);

    const QString text = written.toJson();
    const QJsonObject object = parse(text);
    // One member for each of the ten plain fields set above, and one for the nested connected
    // information. A new stored field changes this count.
    QCOMPARE(object.size(), 11);
    QCOMPARE(object.value("id").toString(), QStringLiteral("11:22:33:44:55:66"));
    // Time first, then day, month and year: 7 May 2025, 18:04:05. Since day and month differ,
    // swapping them would fail here.
    QCOMPARE(object.value("last_seen_date").toString(), QStringLiteral("18:04:05-07/05/2025"));
    // This date uses another format than last_seen_date, so the two can't share one parser.
    QCOMPARE(object.value("last_updated_date").toString(), written.lastUpdatedDate.toString(Qt::TextDate));
    QVERIFY(text.contains(QStringLiteral("\n    \"")));   // indented

    HbGadgetInformation read;
    read.fromJson(text);
    QCOMPARE(read.address, written.address);
    QCOMPARE(read.name, written.name);
    QCOMPARE(read.lastUpdatedDate, written.lastUpdatedDate);
    QCOMPARE(read.calibrationPoint1, written.calibrationPoint1);
    QCOMPARE(read.calibrationPoint2, written.calibrationPoint2);
    QCOMPARE(read.autoConnect, true);
    QCOMPARE(read.lastSeenDate, written.lastSeenDate);
    QCOMPARE(read.lastSeenVersion, 12);
    QCOMPARE(read.lastUpdateCheck, written.lastUpdateCheck);
    QCOMPARE(read.lastUpdateVersion, 13);
    QVERIFY(read.connectedInfo == written.connectedInfo);
    // Writing the record just read must give the identical text, which also catches differences in
    // formatting that the field comparisons can't see.
    QCOMPARE(read.toJson(), text);
}

void tst_HbGadgetInformation::lastUpdatedDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");

    const QDateTime date(QDate(2025, 3, 4), QTime(5, 6, 7));
    QTest::newRow("text date format") << document({{"last_updated_date", date.toString(Qt::TextDate)}}) << date;
    // The other members make sure that the null date comes from the missing key and not from an
    // empty document.
    QTest::newRow("member missing: null though others are there")
        << document({{"name", "x"}, {"auto_connect", true}}) << QDateTime();
    QTest::newRow("ISO text does not parse") << document({{"last_updated_date", "2025-03-04T05:06:07"}}) << QDateTime();
    // A default QJsonValue is null, so here the key is present without a value, unlike in the
    // missing row.
    QTest::newRow("null") << document({{"last_updated_date", QJsonValue()}}) << QDateTime();
}

void tst_HbGadgetInformation::lastUpdatedDate()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    HbGadgetInformation information;
    information.fromJson(text);
    // Validity is compared on its own first, so a row that expects no date fails if anything was
    // parsed.
    QCOMPARE(information.lastUpdatedDate.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(information.lastUpdatedDate, expected);
    // An invalid date is not written at all.
    QCOMPARE(parse(information.toJson()).contains("last_updated_date"), expected.isValid());
}

void tst_HbGadgetInformation::calibration_data()
{
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("three") << QJsonValue(QJsonArray {1, 2, 3}) << QList<int> {1, 2, 3};
    // A short array is dropped as a whole: [1, 2] gives 0, 0, 0 and not 1, 2, 0.
    QTest::newRow("two: zeros") << QJsonValue(QJsonArray {1, 2}) << QList<int> {0, 0, 0};
    QTest::newRow("four: the first three") << QJsonValue(QJsonArray {4, 5, 6, 7}) << QList<int> {4, 5, 6};
    QTest::newRow("not an array") << QJsonValue("1,2,3") << QList<int> {0, 0, 0};
}

void tst_HbGadgetInformation::calibration()
{
    QFETCH(QJsonValue, stored);
    QFETCH(QList<int>, expected);
    HbGadgetInformation information;
    // Both points get the same stored value, so comparing the second with the first at the end
    // checks it against the expected numbers too.
    information.fromJson(document({{"calibration_point_1", stored}, {"calibration_point_2", stored}}));
    // The extra parentheses keep the commas within the braces from splitting the macro's
    // arguments.
    QCOMPARE((QList<int> {information.calibrationPoint1[0], information.calibrationPoint1[1],
                          information.calibrationPoint1[2]}),
             expected);
    QCOMPARE(information.calibrationPoint2, information.calibrationPoint1);
}

void tst_HbGadgetInformation::notAnObject_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("array") << QStringLiteral("[1, 2]");
    // Cut off after the colon, so the parser meets the end of the text where a value must follow.
    QTest::newRow("broken") << QStringLiteral("{\"name\": ");
}

void tst_HbGadgetInformation::notAnObject()
{
    QFETCH(QString, text);
    HbGadgetInformation information;
    // The record starts filled, which shows that fromJson() resets old values even when the text
    // holds nothing usable.
    information.name = QStringLiteral("before");
    information.autoConnect = true;
    information.fromJson(text);
    QCOMPARE(information.address, HbGadgetInfo::Address(0));
    QVERIFY(information.name.isEmpty());
    QVERIFY(!information.autoConnect);
    QVERIFY(information.lastSeenDate.isNull());
    QVERIFY(information.connectedInfo == HbConnectedGadgetInfo());
}

void tst_HbGadgetInformation::connectedAddress_data()
{
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<qulonglong>("expected");
    QTest::newRow("text of digits") << QJsonValue("123") << qulonglong(123);
    QTest::newRow("number") << QJsonValue(123) << qulonglong(123);
    // This is kAddress in decimal. It needs more than 32 bits, so a conversion through a plain int
    // would lose it.
    QTest::newRow("48 bits as text") << QJsonValue("18838586676582") << qulonglong(kAddress);
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << qulonglong(0);
    QTest::newRow("null") << QJsonValue() << qulonglong(0);
}

void tst_HbGadgetInformation::connectedAddress()
{
    QFETCH(QJsonValue, stored);
    QFETCH(qulonglong, expected);
    QJsonObject object;
    // Undefined stands for a missing key, so nothing is inserted. The null row does insert its
    // key, and both must read as 0.
    if (!stored.isUndefined())
        object.insert("Address", stored);
    const HbConnectedGadgetInfo info = HbConnectedGadgetInfo::fromJson(object);
    QCOMPARE(info.address, expected);
    // Written back as the decimal text.
    QCOMPARE(info.toJson().value("Address").toString(), QString::number(expected));
}

void tst_HbGadgetInformation::optionalMembers()
{
    // One member for each kind of value: null, bool, whole number, fraction, date with time, time
    // of day and plain date.
    const QJsonObject stored {{"Name", "n"},
                              {"LastUpdated", QJsonValue()},
                              {"Occupied", true},
                              {"Humidity", 40},
                              {"Temperature", 21.25},
                              {"LastUsed", "2025-05-06T09:30:12.345"},
                              {"LastUsedLength", "01:02:03.004"},
                              {"LifeStart", "2024-12-31"},
                              {"ErrorDescriptionNow", QJsonValue()}};
    const HbConnectedGadgetInfo info = HbConnectedGadgetInfo::fromJson(stored);
    QVERIFY(info.has("LastUpdated"));   // present though null
    QVERIFY(info.value("LastUpdated").toDateTime().isNull());
    // A member that was never stored is absent, while a stored null counts as present. Writing
    // must keep the two apart.
    QVERIFY(!info.has("Noise"));
    QCOMPARE(info.value("Occupied").toBool(), true);
    QCOMPARE(info.value("Humidity").toInt(), 40);
    QCOMPARE(info.value("Temperature").toDouble(), 21.25);
    // The fraction .345 is 345 milliseconds; likewise .004 in the length below is 4 milliseconds.
    QCOMPARE(info.value("LastUsed").toDateTime(), QDateTime(QDate(2025, 5, 6), QTime(9, 30, 12, 345)));
    QCOMPARE(info.value("LastUsedLength").toTime(), QTime(1, 2, 3, 4));
    QCOMPARE(info.value("LifeStart").toDate(), QDate(2024, 12, 31));

    const QJsonObject written = info.toJson();
    QVERIFY(written.contains("LastUpdated") && written.value("LastUpdated").isNull());
    QVERIFY(written.value("ErrorDescriptionNow").isNull());
    QCOMPARE(written.value("LastUsed").toString(), QStringLiteral("2025-05-06T09:30:12.345"));
    QCOMPARE(written.value("LastUsedLength").toString(), QStringLiteral("01:02:03.004"));
    QCOMPARE(written.value("LifeStart").toString(), QStringLiteral("2024-12-31"));
    // Comparing QJsonValue objects checks the type as well: the text "40" would not equal the
    // number 40.
    QCOMPARE(written.value("Humidity"), QJsonValue(40));
    QCOMPARE(written.value("Occupied"), QJsonValue(true));
    QVERIFY(!written.contains("Noise"));
    QVERIFY(HbConnectedGadgetInfo::fromJson(written) == info);
}

void tst_HbGadgetInformation::onlyPlainMembers()
{
    HbConnectedGadgetInfo info;
    info.name = QStringLiteral("only a name");
    const QJsonObject written = info.toJson();
    // keys() returns sorted names, hence the alphabetical list. These six are written even when
    // unset, while optional members appear only once they are set.
    QCOMPARE(written.keys(), (QStringList {"Address", "Customer", "FirmwareVersion", "Name", "TessaronModel",
                                           "UpdateStatus"}));
    // The address is text even when it is zero, whereas the firmware version is a number.
    QCOMPARE(written.value("Address").toString(), QStringLiteral("0"));
    QCOMPARE(written.value("FirmwareVersion"), QJsonValue(0));
}

void tst_HbGadgetInformation::updateStatusForDate_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<int>("status");
    // Must equal the time given to the clock in updateStatusForDate(), since the rows are offsets
    // from it.
    const QDateTime now(QDate(2025, 5, 6), QTime(9, 30, 12));
    QTest::newRow("ten days ago") << now.addDays(-10) << int(HbGadgetUpdateStatus::OK);
    QTest::newRow("five days ahead") << now.addDays(5) << int(HbGadgetUpdateStatus::WARNING);
    // The limit itself still counts as OK; the warning starts beyond three days.
    QTest::newRow("exactly three days ahead") << now.addDays(3) << int(HbGadgetUpdateStatus::OK);
    // From 6 May 09:30:12 to 10 May 00:00 is 3 days, 14:29:48: past the limit, though short of
    // four full days.
    QTest::newRow("four midnights ahead") << QDateTime(QDate(2025, 5, 10), QTime(0, 0)) << int(HbGadgetUpdateStatus::WARNING);
    QTest::newRow("null") << QDateTime() << int(HbGadgetUpdateStatus::DANGER);
}

void tst_HbGadgetInformation::updateStatusForDate()
{
    QFETCH(QDateTime, date);
    QFETCH(int, status);
    // The clock has to exist before the call below, so that the status is worked out from this
    // fixed time and not from today.
    test::ManualClock clock(QDateTime(QDate(2025, 5, 6), QTime(9, 30, 12)));
    QCOMPARE(int(detail::HbGadgetUpdate::updateStatusForDate(date)), status);
}

void tst_HbGadgetInformation::rows()
{
    detail::HbGadgetUpdate update;
    // A row with empty Data reads as defaults, with the row's address.
    auto row = HbDataStore_::createRecord<HbGadgetRecord>();
    // The row keeps the address as text with colons, while the reads and writes below pass the
    // number. Both must lead to the same row.
    row->setMacAddress(QStringLiteral("11:22:33:44:55:66"));
    HbDataStore_::instance()->insertRecord(row);
    HbGadgetInformation read = update.readGadgetInformation(kAddress);
    QCOMPARE(read.address, kAddress);
    QVERIFY(read.name.isEmpty() && read.lastUpdatedDate.isNull() && !read.autoConnect);
    // Without a stored update date the gadget gets DANGER, as in the null row of the status test.
    QCOMPARE(int(detail::HbGadgetUpdate::updateStatusForDate(read.lastUpdatedDate)), int(HbGadgetUpdateStatus::DANGER));

    // Written twice: one row, the second document.
    read.name = QStringLiteral("first");
    update.writeGadgetInformation(kAddress, read);
    read.name = QStringLiteral("second");
    update.writeGadgetInformation(kAddress, read);
    // The row inserted at the start is counted as well, so both writes must have replaced its
    // document instead of adding rows.
    QCOMPARE(HbDataStore_::instance()->countRecords<HbGadgetRecord>(QString()), 1);
    QCOMPARE(update.readGadgetInformation(kAddress).name, QStringLiteral("second"));

    // The row's address wins over the document's "id"; an unknown address reads as defaults.
    HbGadgetInformation other;
    // The document now names 0A:0B:0C:0D:0E:0F but is written under kAddress, so the two addresses
    // disagree on purpose.
    other.address = 0x0A0B0C0D0E0F;
    update.writeGadgetInformation(kAddress, other);
    QCOMPARE(update.readGadgetInformation(kAddress).address, kAddress);
    // No row was stored for 0x0102. The result still carries the address asked for, so a caller
    // can't tell from the address whether a row exists.
    QCOMPARE(update.readGadgetInformation(0x0102).address, HbGadgetInfo::Address(0x0102));
    QVERIFY(update.readGadgetInformation(0x0102).name.isEmpty());
}

QM_TEST_GUILESS_MAIN(tst_HbGadgetInformation)
#include "tst_HbGadgetInformation.moc"
