// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "core/HbDuration.h"
#include "core/HbError.h"
#include "core/HbHelpers.h"
#include "core/HbRandom.h"

#include <QDate>
#include <QFile>
#include <QMetaEnum>
#include <QSet>
#include <QTest>

// The small shared helpers: error record, text files, height conversions, duration texts.
class tst_HbHelpers : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { test::TemporaryProfile::current()->noteTestResult(); }

    void errorFields();
    void formatMessage_data();
    void formatMessage();
    void errorEnums();
    void readTextFile_data();
    void readTextFile();
    void conversions_data();
    void conversions();
    void millimetres();
    void durationClock_data();
    void durationClock();
    void duration_data();
    void duration();
    void dateLong_data();
    void dateLong();
    void randomBounded_data();
    void randomBounded();
    void randomSeeded();
};

void tst_HbHelpers::errorFields()
{
    const QJsonObject data{{QStringLiteral("k"), 1}};
    const HbError error(HbErrorCode::INVALID_DATA, QStringLiteral("bad"), 200, data);
    QCOMPARE(error.code(), 2002);
    QCOMPARE(error.message(), QStringLiteral("bad"));
    QCOMPARE(error.httpStatus(), 200);
    QCOMPARE(error.data(), data);
    QVERIFY(error.isError());
    // A default-constructed HbError means no error, and its HTTP status is -1 rather than 0.
    QVERIFY(!HbError().isError());
    QCOMPARE(HbError().httpStatus(), -1);
    // The round trip through QVariant must keep the fields that the equality operator compares.
    QVariant v = QVariant::fromValue(error);
    QCOMPARE(v.value<HbError>(), error);
}

void tst_HbHelpers::formatMessage_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("api pattern") << 3401 << "Unauthorized" << "($code) $message" << "(3401) Unauthorized";
    // Text inserted for $message isn't expanded again. Replacing $message first and $code
    // afterwards would give "see 1".
    QTest::newRow("message holds $code") << 1 << "see $code" << "$message" << "see $code";
    QTest::newRow("no placeholders") << 1 << "m" << "plain" << "plain";
    QTest::newRow("case-sensitive") << 1 << "m" << "$Code $MESSAGE" << "$Code $MESSAGE";
    // Every occurrence is replaced: with code 7 and message m, the doubled placeholders become 77
    // and mm.
    QTest::newRow("repeated") << 7 << "m" << "$code$code $message$message" << "77 mm";
}

void tst_HbHelpers::formatMessage()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(HbError(code, message).formatMessage(pattern), expected);
}

void tst_HbHelpers::errorEnums()
{
    // These lookups go through the Qt meta-object, so they also fail if an enum is no longer
    // registered there, even when its numbers are unchanged.
    QCOMPARE(QMetaEnum::fromType<HbErrorCode::Flag>().valueToKey(3404), "NOT_FOUND");
    QCOMPARE(QMetaEnum::fromType<HbErrorCategory::Flag>().keyToValue("ANALYSIS"), 9000);
    QCOMPARE(int(HbErrorCode::INTERNAL_SERVER_ERROR), 3500);
}

void tst_HbHelpers::readTextFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("utf8") << QByteArray("gr\xc3\xbc\xc3\x9f") << QStringLiteral("grüß");
    // The byte order mark is dropped from the result. The literal is split because a, b and c are
    // hex digits and would otherwise be read as part of the \xbf escape.
    QTest::newRow("utf8 bom") << QByteArray("\xef\xbb\xbf" "abc") << QStringLiteral("abc");
    // The length is given because the data holds zero bytes; without it QByteArray would stop at
    // the first one and keep three of the six bytes.
    QTest::newRow("utf16 bom") << QByteArray("\xff\xfe" "a\0b\0", 6) << QStringLiteral("ab");
    QTest::newRow("line ends kept") << QByteArray("a\r\nb\n") << QStringLiteral("a\r\nb\n");
    QTest::newRow("empty") << QByteArray() << QString();
}

void tst_HbHelpers::readTextFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    const QString path = test::TemporaryProfile::current()->filePath(QStringLiteral("text.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    // Closing flushes the buffered bytes, so the read that follows sees the whole content.
    file.close();
    // The leading :: is needed because the test method has the same name and would hide the free
    // function.
    QCOMPARE(::readTextFile(path), expected);
    // A missing file yields a text equal to that of an empty file, not a failure the caller could
    // catch.
    QCOMPARE(::readTextFile(path + QStringLiteral(".missing")), QString());
}

// Results are rounded to the nearest inch, not cut: 40 cm is 15.75 and gives 16, 2 cm is 0.79 and
// gives 1, while 1 cm is 0.39 and gives 0.
void tst_HbHelpers::conversions_data()
{
    QTest::addColumn<uint>("cm");
    QTest::addColumn<int>("inches");
    QTest::newRow("40") << 40u << 16;
    QTest::newRow("200") << 200u << 79;
    QTest::newRow("127") << 127u << 50;
    QTest::newRow("1") << 1u << 0;
    QTest::newRow("2") << 2u << 1;
    QTest::newRow("3") << 3u << 1;
}

void tst_HbHelpers::conversions()
{
    QFETCH(uint, cm);
    QFETCH(int, inches);
    QCOMPARE(cmToInch(cm), inches);
}

void tst_HbHelpers::millimetres()
{
    // Also rounded, from 40.64 to 41. A round trip may therefore drift: 40 cm becomes 16 inches
    // and comes back as 41 cm.
    QCOMPARE(inchToCm(16), 41);
    QCOMPARE(inchToCm(79), 201);
    QCOMPARE(inchToCm(50), 127);
    // Whole centimetres only, cut towards zero although the result is a double: 1234 gives 123,
    // and -15 gives -1 rather than -1.5 or -2.
    QCOMPARE(mmToCm(1234), 123.0);
    QCOMPARE(mmToCm(-15), -1.0);
    QCOMPARE(mmToCm(9), 0.0);
    QCOMPARE(mmToCm(10), 1.0);
    // Unlike mmToCm this keeps the fraction: 1000 mm gives 39.3701 inches.
    QCOMPARE(mmToInch(1000), 1000 * 0.393701 / 10);
    QVERIFY(qAbs(mmToInch(1000) - 39.3701) < 1e-9);
}

void tst_HbHelpers::durationClock_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("3725") << 3725 << "01:02:05";
    QTest::newRow("86399") << 86399 << "23:59:59";
    QTest::newRow("86400") << 86400 << "24:00:00";
    // Hours run on past a day instead of wrapping: 90061 is 25 * 3600 + 60 + 1, shown as 25:01:01.
    QTest::newRow("1d1h1m1s") << 90061 << "25:01:01";
    QTest::newRow("360000") << 360000 << "100:00:00";
    // A negative count is taken back from a full day, so -1 reads like 86399.
    QTest::newRow("-1") << -1 << "23:59:59";
    QTest::newRow("0") << 0 << "00:00:00";
}

void tst_HbHelpers::durationClock()
{
    QFETCH(int, seconds);
    QFETCH(QString, expected);
    QCOMPARE(formatDurationClock(seconds), expected);
}

// The unit changes at 60 and at 3600 seconds. Below an hour the two parts are minutes and seconds,
// from there on hours and minutes, so 125 and 7500 both start with 2:05.
void tst_HbHelpers::duration_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("45") << 45 << "45 secs";
    QTest::newRow("59") << 59 << "59 secs";
    // Here a negative value wraps within the minute, 60 - 5, whereas the clock format wraps within
    // the day.
    QTest::newRow("-5") << -5 << "55 secs";
    QTest::newRow("60") << 60 << "1:00 mins";
    QTest::newRow("125") << 125 << "2:05 mins";
    QTest::newRow("3600") << 3600 << "1:00 hours";
    QTest::newRow("7500") << 7500 << "2:05 hours";
    QTest::newRow("86400") << 86400 << "24:00 hours";
    QTest::newRow("26h05") << 26 * 3600 + 5 * 60 << "26:05 hours";
}

void tst_HbHelpers::duration()
{
    QFETCH(int, seconds);
    QFETCH(QString, expected);
    QCOMPARE(formatDuration(seconds), expected);
}

// The day has no leading zero and the month is written out in English.
void tst_HbHelpers::dateLong_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    QTest::newRow("new year") << QDate(2025, 1, 1) << "1 January 2025";
    QTest::newRow("march") << QDate(2024, 3, 5) << "5 March 2024";
    QTest::newRow("december") << QDate(1999, 12, 31) << "31 December 1999";
}

void tst_HbHelpers::dateLong()
{
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    QCOMPARE(formatDateLong(date), expected);
}

void tst_HbHelpers::randomBounded_data()
{
    QTest::addColumn<quint64>("range");
    // A range of zero has no valid result, yet the call must still return, and it returns 0. That
    // is why the checks use a range of at least 1.
    QTest::newRow("empty") << quint64(0);
    QTest::newRow("one") << quint64(1);
    QTest::newRow("seven") << quint64(7);
    QTest::newRow("power of two") << quint64(8);
    // Nine values need four bits, which reach up to 15, so draws from 9 to 15 must not get out;
    // three bits would never yield 8.
    QTest::newRow("just past a power of two") << quint64(9);
}

void tst_HbHelpers::randomBounded()
{
    QFETCH(quint64, range);
    // A fixed seed makes the run repeatable. With 2000 draws over at most nine values, a value
    // that never appears points to the generator rather than to chance.
    HbRandom::seed(42);
    QSet<quint64> seen;
    for (int i = 0; i < 2000; ++i) {
        const quint64 value = HbRandom::bounded(range);
        QVERIFY2(value < qMax<quint64>(range, 1), qPrintable(QString::number(value)));
        seen.insert(value);
    }
    // Every value of a small range comes up: the mask never cuts part of the range off.
    QCOMPARE(quint64(seen.size()), qMax<quint64>(range, 1));

    // A range just past half the 64-bit space still stays inside.
    const quint64 wide = (quint64(1) << 63) + 1;
    // Such a range needs all 64 bits, and almost half of the 64-bit numbers lie outside it, so a
    // missing limit would show within a few draws.
    for (int i = 0; i < 100; ++i)
        QVERIFY(HbRandom::bounded(wide) < wide);
}

void tst_HbHelpers::randomSeeded()
{
    QList<quint64> first, second;
    HbRandom::seed(7);
    for (int i = 0; i < 20; ++i)
        first << HbRandom::bounded(1000);
    // Seeding again with the same number restarts the sequence. Without it the second list would
    // carry on where the first stopped.
    HbRandom::seed(7);
    for (int i = 0; i < 20; ++i)
        second << HbRandom::bounded(1000);
    QCOMPARE(first, second);
}

QM_TEST_GUILESS_MAIN(tst_HbHelpers)
#include "tst_HbHelpers.moc"
