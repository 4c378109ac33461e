// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "data/presets/HbSettingsStatus.h"
#include "data/presets/HbSettingsStatusReason.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaEnum>
#include <QTest>
#include <QTimeZone>

namespace {

// Checks how HbSettingsStatus reads, writes and updates its four sections, each made of a
// timestamp, a hash and a reason. A status is flattened by describe() into one text line per
// section, in the order of this list, and tests compare those lines instead of single members. The
// same order indexes the switch and the arrays in setHash(), so reordering here means changing
// them too. Most reading tests start from filledStatus(), where no member is empty, so a value
// wrongly kept or wrongly cleared shows up. JSON input is built by section() and withBreaks(),
// which vary the Breaks section alone.
const QStringList kSections{QStringLiteral("Configuration"), QStringLiteral("Breaks"),
                            QStringLiteral("SitStand"), QStringLiteral("Preferences")};

// Adds the numeric Qt::TimeSpec to the ISO text, so that two times with the same clock reading but
// different kinds of zone never compare equal. For example kUtcTime gives
// "2025-01-02T03:04:05.678Z zone1", and a local time ends in "zone0".
QString describeTime(const QDateTime &time)
{
    // An invalid time has no ISO text, so it gets a word of its own that the expected lines can
    // spell out.
    if (!time.isValid())
        return QStringLiteral("unset");
    return QStringLiteral("%1 zone%2").arg(time.toString(Qt::ISODateWithMs)).arg(int(time.timeSpec()));
}

// Builds expected lines as well as actual ones, so both sides share one format. The quotes make an
// empty hash visible, as in "Breaks unset '' 0". A null and an empty hash read the same here;
// tests that care about the difference must look at the member itself.
QString describeSection(const QString &name, const QDateTime &time, const QString &hash, int reason)
{
    // The three texts are filled in by one arg() call, so a "%" sequence in one of them is not
    // taken for the place of the next. The reason follows in a second call, so hashes used here
    // should still hold no "%" followed by a digit.
    return QStringLiteral("%1 %2 '%3' %4").arg(name, describeTime(time), hash).arg(reason);
}

// One line per section, so a failure shows which member differs.
QStringList describe(const HbSettingsStatus &status)
{
    return QStringList{
        describeSection(kSections.at(0), status.configurationTimestamp, status.configurationHash, status.configurationReason),
        describeSection(kSections.at(1), status.breaksTimestamp, status.breaksHash, status.breaksReason),
        describeSection(kSections.at(2), status.sitStandTimestamp, status.sitStandHash, status.sitStandReason),
        describeSection(kSections.at(3), status.preferencesTimestamp, status.preferencesHash, status.preferencesReason),
    };
}

// The three constants cover local time, UTC and a fixed offset. This one names no time spec and is
// therefore local; its 7 milliseconds must be padded to ".007" when written.
const QDateTime kLocalTime(QDate(2024, 11, 3), QTime(14, 5, 6, 7));
const QDateTime kUtcTime(QDate(2025, 1, 2), QTime(3, 4, 5, 678), Qt::UTC);
// The offset is in seconds, so 7200 is two hours east and the ISO text ends in "+02:00".
const QDateTime kOffsetTime(QDate(2025, 2, 3), QTime(4, 5, 6, 789), Qt::OffsetFromUTC, 7200);

// A status with every member set, the starting point of the reading rows.
HbSettingsStatus filledStatus()
{
    // Each section gets its own hash, time and reason, so a reader or writer that mixes up two
    // sections produces a differing line.
    HbSettingsStatus status;
    status.configurationTimestamp = kLocalTime;
    status.configurationHash = QStringLiteral("c0nf");
    status.configurationReason = HbSettingsStatusReason::SYSTEM;
    status.breaksTimestamp = kUtcTime;
    status.breaksHash = QStringLiteral("br3aks");
    status.breaksReason = HbSettingsStatusReason::ORGANISATION;
    status.sitStandTimestamp = kOffsetTime;
    status.sitStandHash = QStringLiteral("s1t");
    status.sitStandReason = HbSettingsStatusReason::GROUP;
    status.preferencesTimestamp = kLocalTime.addDays(1);
    // A letter outside ASCII, so the round trip also covers the encoding of the JSON text.
    status.preferencesHash = QStringLiteral("pr\u00e9f");
    status.preferencesReason = HbSettingsStatusReason::USER;
    return status;
}

// The other three sections are absent from the document, and fromJson() expects them to keep their
// earlier values.
QByteArray withBreaks(const QJsonValue &breaks)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("Breaks"), breaks}}).toJson();
}

// An undefined value leaves its key out, while a null value writes the key with null. The rows
// need both, because a missing key and a null one are separate inputs.
QJsonObject section(const QJsonValue &timestamp, const QJsonValue &hash, const QJsonValue &reason)
{
    QJsonObject object;
    if (!timestamp.isUndefined())
        object.insert(QStringLiteral("Timestamp"), timestamp);
    if (!hash.isUndefined())
        object.insert(QStringLiteral("Hash"), hash);
    if (!reason.isUndefined())
        object.insert(QStringLiteral("Reason"), reason);
    return object;
}

} // namespace

class tst_HbSettingsStatus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void reasonKeys();
    void newObjectWritesEmptySections();
    void fromJson_data();
    void fromJson();
    void setHash_data();
    void setHash();
    void roundTrip_data();
    void roundTrip();
    void nullHashIsWrittenEmpty();
};

void tst_HbSettingsStatus::initTestCase()
{
    // Set before the first test because fromJson() asserts that parsing logs nothing, and that
    // check can only see messages the level lets through. The logger is one shared instance, so
    // the level holds for all tests here.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

void tst_HbSettingsStatus::cleanup()
{
    // Qt Test calls cleanup() after each test function and after each data row, so the profile is
    // told about every row separately.
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSettingsStatus::reasonKeys()
{
    // These numbers are what the Reason key holds in JSON, so renumbering the enum would change
    // the meaning of documents already written. keyToValue() also returns -1 for a name it does
    // not know, which is why the number of keys is pinned as well.
    const QMetaEnum reasons = QMetaEnum::fromType<HbSettingsStatusReason::Flag>();
    QCOMPARE(reasons.keyCount(), 6);
    QCOMPARE(reasons.keyToValue("INVALID_VALUE"), -1);
    QCOMPARE(reasons.keyToValue("NONE"), 0);
    QCOMPARE(reasons.keyToValue("SYSTEM"), 1);
    QCOMPARE(reasons.keyToValue("ORGANISATION"), 2);
    QCOMPARE(reasons.keyToValue("GROUP"), 3);
    QCOMPARE(reasons.keyToValue("USER"), 4);
}

void tst_HbSettingsStatus::newObjectWritesEmptySections()
{
    const HbSettingsStatus status;
    // The hash starts as null, yet the loop below expects it in the JSON as an empty string and
    // not as null.
    QVERIFY(status.breaksHash.isNull());
    const QJsonObject root = QJsonDocument::fromJson(status.toJson()).object();
    QCOMPARE(root.keys().size(), 4);
    for (const QString &name : kSections) {
        const QJsonObject object = root.value(name).toObject();
        QCOMPARE(object.keys().size(), 3);
        // A missing key would give an undefined value, for which isNull() is false, so this also
        // proves that the Timestamp key is written.
        QVERIFY2(object.value(QStringLiteral("Timestamp")).isNull(), qPrintable(name));
        QCOMPARE(object.value(QStringLiteral("Hash")), QJsonValue(QStringLiteral("")));
        QCOMPARE(object.value(QStringLiteral("Reason")), QJsonValue(0));
    }
}

void tst_HbSettingsStatus::fromJson_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("breaks");    // the Breaks line afterwards; the others stay

    // Two outcomes recur. The Breaks line stays as it was when the document has no usable Breaks
    // key, and it is emptied when the key is there but its value is not a filled object.
    const QString unchanged = describe(filledStatus()).at(1);
    const QString emptied = QStringLiteral("Breaks unset '' 0");
    const QJsonValue missing(QJsonValue::Undefined);
    // Has the value "2025-01-02T03:04:05.678Z", so rows that vary only the hash or the reason
    // expect kUtcTime back.
    const QString iso = kUtcTime.toString(Qt::ISODateWithMs);

    QTest::newRow("empty text") << QByteArray() << unchanged;
    QTest::newRow("malformed text") << QByteArray("{\"Breaks\": {\"Hash\": ") << unchanged;
    QTest::newRow("array root") << QByteArray("[{\"Breaks\": {}}]") << unchanged;
    QTest::newRow("empty object") << QByteArray("{}") << unchanged;
    QTest::newRow("other keys only") << QByteArray("{\"Account\": {\"Hash\": \"x\"}}") << unchanged;
    // Keys are matched by exact case, so "breaks" counts as an unknown key and changes nothing.
    QTest::newRow("wrong case key") << QByteArray("{\"breaks\": {\"Hash\": \"x\"}}") << unchanged;

    // Text without a zone suffix is read as local time, which is why the expected QDateTime names
    // no time spec.
    QTest::newRow("only Breaks")
        << withBreaks(section(QStringLiteral("2025-03-04T05:06:07.890"), QStringLiteral("new"), 4))
        << describeSection(QStringLiteral("Breaks"), QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7, 890)), QStringLiteral("new"), 4);
    QTest::newRow("UTC timestamp")
        << withBreaks(section(QStringLiteral("2025-03-04T05:06:07.890Z"), QStringLiteral("h"), 1))
        << describeSection(QStringLiteral("Breaks"), QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7, 890), Qt::UTC), QStringLiteral("h"), 1);
    // The offset is kept and not converted to UTC: "-05:00" becomes -18000 seconds, and the line
    // ends in "zone2".
    QTest::newRow("timestamp with offset")
        << withBreaks(section(QStringLiteral("2025-03-04T05:06:07.890-05:00"), QStringLiteral("h"), 1))
        << describeSection(QStringLiteral("Breaks"),
                           QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7, 890), Qt::OffsetFromUTC, -5 * 3600),
                           QStringLiteral("h"), 1);
    // Missing milliseconds read as zero, so the expected line contains "05:06:07.000".
    QTest::newRow("timestamp without milliseconds")
        << withBreaks(section(QStringLiteral("2025-03-04T05:06:07"), QStringLiteral("h"), 1))
        << describeSection(QStringLiteral("Breaks"), QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)), QStringLiteral("h"), 1);
    // A section that is present replaces all three members. A key missing from it resets its
    // member to the empty value and does not keep the one from filledStatus(): the reason becomes
    // 0 here, not 2.
    QTest::newRow("without Reason") << withBreaks(section(iso, QStringLiteral("h"), missing))
                                    << describeSection(QStringLiteral("Breaks"), kUtcTime, QStringLiteral("h"), 0);
    QTest::newRow("without Hash") << withBreaks(section(iso, missing, 2))
                                  << describeSection(QStringLiteral("Breaks"), kUtcTime, QString(), 2);
    QTest::newRow("without Timestamp") << withBreaks(section(missing, QStringLiteral("h"), 2))
                                       << describeSection(QStringLiteral("Breaks"), QDateTime(), QStringLiteral("h"), 2);
    QTest::newRow("empty section") << withBreaks(QJsonObject()) << emptied;
    QTest::newRow("section a number") << withBreaks(5) << emptied;
    QTest::newRow("section a string") << withBreaks(QStringLiteral("abc")) << emptied;
    // A null section still counts as present and clears the members, unlike a document without the
    // key.
    QTest::newRow("section null") << withBreaks(QJsonValue()) << emptied;
    // A timestamp that cannot be read becomes unset on its own; the hash and the reason beside it
    // are still taken.
    QTest::newRow("Timestamp not ISO") << withBreaks(section(QStringLiteral("yesterday at noon"), QStringLiteral("h"), 1))
                                       << describeSection(QStringLiteral("Breaks"), QDateTime(), QStringLiteral("h"), 1);
    QTest::newRow("Timestamp empty text") << withBreaks(section(QStringLiteral(""), QStringLiteral("h"), 1))
                                          << describeSection(QStringLiteral("Breaks"), QDateTime(), QStringLiteral("h"), 1);
    // The text has the right shape but names 30 February, so the date is invalid and the time is
    // unset.
    QTest::newRow("Timestamp impossible date") << withBreaks(section(QStringLiteral("2025-02-30T10:00:00.000"), QStringLiteral("h"), 1))
                                               << describeSection(QStringLiteral("Breaks"), QDateTime(), QStringLiteral("h"), 1);
    QTest::newRow("Timestamp a number") << withBreaks(section(1735787045678.0, QStringLiteral("h"), 1))
                                        << describeSection(QStringLiteral("Breaks"), QDateTime(), QStringLiteral("h"), 1);
    QTest::newRow("Timestamp null") << withBreaks(section(QJsonValue(), QStringLiteral("h"), 1))
                                    << describeSection(QStringLiteral("Breaks"), QDateTime(), QStringLiteral("h"), 1);
    // Values of the wrong JSON type are not converted: the number 1234 gives an empty hash, not
    // "1234".
    QTest::newRow("Hash a number") << withBreaks(section(iso, 1234, 1))
                                   << describeSection(QStringLiteral("Breaks"), kUtcTime, QString(), 1);
    QTest::newRow("Hash null") << withBreaks(section(iso, QJsonValue(), 1))
                               << describeSection(QStringLiteral("Breaks"), kUtcTime, QString(), 1);
    // The text "4" is not parsed as a number and gives 0. A fraction such as 2.5 also gives 0 and
    // is not rounded, while 3.0 is whole and reads as 3.
    QTest::newRow("Reason text") << withBreaks(section(iso, QStringLiteral("h"), QStringLiteral("4")))
                                 << describeSection(QStringLiteral("Breaks"), kUtcTime, QStringLiteral("h"), 0);
    QTest::newRow("Reason fraction") << withBreaks(section(iso, QStringLiteral("h"), 2.5))
                                     << describeSection(QStringLiteral("Breaks"), kUtcTime, QStringLiteral("h"), 0);
    QTest::newRow("Reason whole double") << withBreaks(section(iso, QStringLiteral("h"), 3.0))
                                         << describeSection(QStringLiteral("Breaks"), kUtcTime, QStringLiteral("h"), 3);
    QTest::newRow("Reason null") << withBreaks(section(iso, QStringLiteral("h"), QJsonValue()))
                                 << describeSection(QStringLiteral("Breaks"), kUtcTime, QStringLiteral("h"), 0);
}

void tst_HbSettingsStatus::fromJson()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, breaks);

    QStringList expected = describe(filledStatus());
    expected[1] = breaks;

    const test::LogReader reader;
    HbSettingsStatus status = filledStatus();
    status.fromJson(text);
    QCOMPARE(describe(status), expected);
    // Even malformed text must be ignored silently. The reader is created before the call so that
    // its new lines cover the parse.
    QCOMPARE(reader.newLines(), QStringList());
}

void tst_HbSettingsStatus::setHash_data()
{
    QTest::addColumn<int>("index");

    for (int i = 0; i < kSections.size(); ++i)
        QTest::addRow("%s", qPrintable(kSections.at(i))) << i;
}

void tst_HbSettingsStatus::setHash()
{
    QFETCH(int, index);

    // The clock is fixed before the setter runs, so the time the setter stores can be predicted
    // exactly.
    const test::ManualClock clock(QDateTime(QDate(2025, 5, 6), QTime(9, 30, 12, 345)));
    HbSettingsStatus status = filledStatus();
    QStringList expected = describe(status);
    const QString hash = QStringLiteral("fresh-hash-%1").arg(index);
    switch (index) {
    case 0: status.setConfigurationHash(hash); break;
    case 1: status.setBreaksHash(hash); break;
    case 2: status.setSitStandHash(hash); break;
    default: status.setPreferencesHash(hash); break;
    }
    // In the order of kSections, and equal to the reasons in filledStatus(). The expected line
    // therefore differs from the starting one only in its time and hash.
    const int reasons[] = {HbSettingsStatusReason::SYSTEM, HbSettingsStatusReason::ORGANISATION,
                           HbSettingsStatusReason::GROUP, HbSettingsStatusReason::USER};
    const QDateTime now = clock.now();
    QCOMPARE(now.timeSpec(), Qt::LocalTime);
    expected[index] = describeSection(kSections.at(index), now, hash, reasons[index]);
    QCOMPARE(describe(status), expected);

    // Written as local time with milliseconds and no zone, and read back to the millisecond.
    const QByteArray written = status.toJson();
    const QJsonObject object = QJsonDocument::fromJson(written).object().value(kSections.at(index)).toObject();
    QCOMPARE(object.value(QStringLiteral("Timestamp")).toString(), QStringLiteral("2025-05-06T09:30:12.345"));
    // Starts from a new object, so every value in the comparison must have come from the written
    // text.
    HbSettingsStatus loaded;
    loaded.fromJson(written);
    QCOMPARE(describe(loaded), expected);
    // The lines compared above are text. These checks compare the QDateTime values themselves and
    // their milliseconds since the epoch.
    const QDateTime timestamps[] = {loaded.configurationTimestamp, loaded.breaksTimestamp,
                                    loaded.sitStandTimestamp, loaded.preferencesTimestamp};
    QCOMPARE(timestamps[index], now);
    QCOMPARE(timestamps[index].toMSecsSinceEpoch(), now.toMSecsSinceEpoch());
}

void tst_HbSettingsStatus::roundTrip_data()
{
    QTest::addColumn<HbSettingsStatus>("status");

    QTest::newRow("new object") << HbSettingsStatus();
    QTest::newRow("every member set") << filledStatus();
    // Empties a different kind of member in each of three sections and puts characters that JSON
    // must escape into the fourth. INVALID_VALUE is -1, so a negative reason has to survive too.
    HbSettingsStatus partly = filledStatus();
    partly.breaksTimestamp = QDateTime();
    partly.sitStandHash = QStringLiteral("");
    partly.preferencesReason = HbSettingsStatusReason::INVALID_VALUE;
    partly.configurationHash = QStringLiteral("with \"quotes\", \\ and\nnewline");
    QTest::newRow("some members empty") << partly;
}

void tst_HbSettingsStatus::roundTrip()
{
    QFETCH(HbSettingsStatus, status);

    // The target starts filled, so in the "new object" row null, empty and zero values must
    // overwrite what is there and not be skipped.
    HbSettingsStatus loaded = filledStatus();
    loaded.fromJson(status.toJson());
    // A null hash comes back as the empty text; nothing else changes.
    QStringList expected = describe(status);
    QCOMPARE(describe(loaded), expected);
    // QDateTime equality compares moments in time, while the lines above also compare the kind of
    // zone, so the two checks complement each other.
    QCOMPARE(loaded.configurationTimestamp, status.configurationTimestamp);
    QCOMPARE(loaded.breaksTimestamp, status.breaksTimestamp);
    QCOMPARE(loaded.sitStandTimestamp, status.sitStandTimestamp);
    QCOMPARE(loaded.preferencesTimestamp, status.preferencesTimestamp);
    QCOMPARE(loaded.toJson(), status.toJson());
}

void tst_HbSettingsStatus::nullHashIsWrittenEmpty()
{
    HbSettingsStatus status;
    status.breaksHash = QString();
    status.breaksTimestamp = QDateTime(QDate(2025, 5, 6), QTime(1, 2, 3, 4), Qt::UTC);
    const QJsonObject breaks = QJsonDocument::fromJson(status.toJson()).object().value(QStringLiteral("Breaks")).toObject();
    QCOMPARE(breaks.value(QStringLiteral("Hash")), QJsonValue(QStringLiteral("")));
    // A UTC time keeps its "Z" suffix and its milliseconds are padded to three digits, so 4 is
    // written as ".004".
    QCOMPARE(breaks.value(QStringLiteral("Timestamp")), QJsonValue(QStringLiteral("2025-05-06T01:02:03.004Z")));

    // Text that is no date is written back as null.
    status.fromJson(withBreaks(section(QStringLiteral("not a date"), QStringLiteral("h"), 1)));
    const QJsonObject again = QJsonDocument::fromJson(status.toJson()).object().value(QStringLiteral("Breaks")).toObject();
    QVERIFY(again.value(QStringLiteral("Timestamp")).isNull());
}

QM_TEST_GUILESS_MAIN(tst_HbSettingsStatus)
#include "tst_HbSettingsStatus.moc"
