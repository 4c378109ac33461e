// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "data/settings/HbCurrentState.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QTest>

// Pins the numeric ids and key names of HbCurrentState::Flag and HbModuleAttribute::Options, so
// that renumbering or renaming a listed entry fails a test. Each _data slot fills a table, and Qt
// Test then runs the slot of the same name once per row. Where the numbering itself is under test
// the expected ids stand as plain numbers; the table for isSecret() uses the enum names instead.
// The tests keep no state between rows.
class tst_HbCurrentState : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void idsHaveTheirKeys_data();
    void idsHaveTheirKeys();
    void everyKeyRoundTrips();
    void secrets_data();
    void secrets();
    void moduleAttributes_data();
    void moduleAttributes();
};

void tst_HbCurrentState::cleanup()
{
    // Qt Test calls cleanup() after each test function and after each data row, so this runs once
    // per row, before the next one starts.
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbCurrentState::idsHaveTheirKeys_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key");

    QTest::newRow("enabled") << 1 << QStringLiteral("ENABLED");
    QTest::newRow("module attributes") << 2 << QStringLiteral("MODULE_ATTRIBUTES");
    QTest::newRow("server url") << 15 << QStringLiteral("SERVER_URL");
    QTest::newRow("comparison timestamp") << 22 << QStringLiteral("DEVICE_USE_COMPARISON_TIMESTAMP");
    QTest::newRow("oauth token") << 28 << QStringLiteral("OAUTH_ACCESS_TOKEN");
    QTest::newRow("access token") << 29 << QStringLiteral("ACCESS_TOKEN");
    QTest::newRow("refresh token") << 37 << QStringLiteral("REFRESH_TOKEN");
    QTest::newRow("local server") << 43 << QStringLiteral("LOCAL_SERVER_ADDR");
}

void tst_HbCurrentState::idsHaveTheirKeys()
{
    QFETCH(int, id);
    QFETCH(QString, key);

    QCOMPARE(HbCurrentState::toString(id), key);
    // The reverse lookup goes through the meta-object, so the name in the enum and the text from
    // toString() cannot drift apart.
    QCOMPARE(QMetaEnum::fromType<HbCurrentState::Flag>().keyToValue(key.toLatin1().constData()), id);
}

void tst_HbCurrentState::everyKeyRoundTrips()
{
    const QMetaEnum metaEnum = QMetaEnum::fromType<HbCurrentState::Flag>();
    // The count fits ids 1 to 43 less the gap of five ids checked below: 43 - 5 = 38.
    QCOMPARE(metaEnum.keyCount(), 38 + 2); // plus INVALID_VALUE and NONE
    for (int i = 0; i < metaEnum.keyCount(); ++i) {
        const int value = metaEnum.value(i);
        QCOMPARE(metaEnum.keyToValue(metaEnum.key(i)), value);
        // Two names for one value would fail here, since toString() can return just one of them.
        QCOMPARE(HbCurrentState::toString(value), QString::fromLatin1(metaEnum.key(i)));
    }
    for (int id = 23; id <= 27; ++id)
        QVERIFY(HbCurrentState::toString(id).isEmpty());
    QVERIFY(HbCurrentState::toString(44).isEmpty());
}

void tst_HbCurrentState::secrets_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("secret");

    // The cast is needed because a row value must have exactly the type of its column, and an enum
    // is not an int there.
    QTest::newRow("oauth token") << int(HbCurrentState::OAUTH_ACCESS_TOKEN) << true;
    QTest::newRow("access token") << int(HbCurrentState::ACCESS_TOKEN) << true;
    QTest::newRow("refresh token") << int(HbCurrentState::REFRESH_TOKEN) << true;
    QTest::newRow("device id") << int(HbCurrentState::DEVICE_ID) << false;
    QTest::newRow("user e-mail") << int(HbCurrentState::USER_EMAIL) << false;
    QTest::newRow("none") << int(HbCurrentState::NONE) << false;
}

void tst_HbCurrentState::secrets()
{
    QFETCH(int, id);
    QFETCH(bool, secret);

    QCOMPARE(HbCurrentState::isSecret(id), secret);
}

void tst_HbCurrentState::moduleAttributes_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("value");

    QTest::newRow("none") << QByteArray("NONE") << 0;
    QTest::newRow("breaks") << QByteArray("SHOW_BREAKSANDEXERCISEREMINDERS") << 1;
    QTest::newRow("sit-stand") << QByteArray("SHOW_SITSTANDREMINDERS") << 4;
    QTest::newRow("applications") << QByteArray("SEND_APPLICATIONUSEDATA") << 32;
    QTest::newRow("all show") << QByteArray("ALL_SHOW") << 5;
    // The groups share no bit: 5 is 1 + 4, 58 is 2 + 8 + 16 + 32, and together they give 63 for
    // ALL.
    QTest::newRow("all send") << QByteArray("ALL_SEND") << 58;
    QTest::newRow("all") << QByteArray("ALL") << 63;
}

void tst_HbCurrentState::moduleAttributes()
{
    QFETCH(QByteArray, key);
    QFETCH(int, value);

    const QMetaEnum metaEnum = QMetaEnum::fromType<HbModuleAttribute::Options>();
    QCOMPARE(metaEnum.keyToValue(key.constData()), value);
    // valueToKey() looks for one key with exactly this value, so 5 must come back as ALL_SHOW and
    // not as a list of its parts.
    QCOMPARE(QByteArray(metaEnum.valueToKey(value)), key);
    const HbModuleAttribute::Options options(value);
    QCOMPARE(int(options), value);
}

QM_TEST_GUILESS_MAIN(tst_HbCurrentState)
#include "tst_HbCurrentState.moc"
