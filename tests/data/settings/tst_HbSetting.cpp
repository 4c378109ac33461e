// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingValues.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QTest>

// Pins the ids and keys of HbSetting::Flag and sample entries of the enumerations that hold
// setting values. The ids lie in three blocks, 1 to 54, 100 to 113 and 300 to 328, and the tests
// check the blocks from three sides: known ids give known keys, the number of keys per block is
// fixed, and the holes and the ids just outside give an empty text. The value enumerations are
// looked up while their table is built, so the test slot compares plain results.
class tst_HbSetting : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void idsHaveTheirKeys_data();
    void idsHaveTheirKeys();
    void everyKeyRoundTrips();
    void idsWithoutKey_data();
    void idsWithoutKey();
    void valueEnumerations_data();
    void valueEnumerations();
};

void tst_HbSetting::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSetting::idsHaveTheirKeys_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key");

    QTest::newRow("first general") << 1 << QStringLiteral("SYNCHRONIZE_URL");
    QTest::newRow("maker's hardware") << 8 << QStringLiteral("ALLOW_QUILLMAREN_HARDWARE");
    QTest::newRow("theme") << 34 << QStringLiteral("THEME");
    QTest::newRow("companion warning") << 35 << QStringLiteral("ENABLE_DOVETREL_RESTART_WARNING");
    QTest::newRow("last general") << 54 << QStringLiteral("STATUS_PANEL_COLLAPSED");
    QTest::newRow("first break") << 100 << QStringLiteral("MICROPAUSE_ENABLED");
    QTest::newRow("last break") << 113 << QStringLiteral("WEEKLYLIMIT_WARNING_LEVEL");
    QTest::newRow("first sit-stand") << 300 << QStringLiteral("SITSTAND_ENABLED");
    QTest::newRow("sitting display") << 317 << QStringLiteral("SITTING_POSITION_DISPLAY");
    QTest::newRow("last sit-stand") << 328 << QStringLiteral("CUSTOM_SITSTAND_HOTKEYS");
    QTest::newRow("none") << 0 << QStringLiteral("NONE");
    // keyToValue() also returns -1 for a key it does not know, so in this row the toString()
    // comparison is the one that shows the key exists.
    QTest::newRow("invalid") << -1 << QStringLiteral("INVALID_VALUE");
}

void tst_HbSetting::idsHaveTheirKeys()
{
    QFETCH(int, id);
    QFETCH(QString, key);

    QCOMPARE(HbSetting::toString(id), key);
    QCOMPARE(QMetaEnum::fromType<HbSetting::Flag>().keyToValue(key.toLatin1().constData()), id);
}

void tst_HbSetting::everyKeyRoundTrips()
{
    const QMetaEnum metaEnum = QMetaEnum::fromType<HbSetting::Flag>();
    // The three blocks counted below add up to this number, 53 + 14 + 26 = 93, which leaves no
    // room for a key outside them.
    QCOMPARE(metaEnum.keyCount(), 93 + 2); // plus INVALID_VALUE and NONE
    int general = 0;
    int breaks = 0;
    int sitStand = 0;
    for (int i = 0; i < metaEnum.keyCount(); ++i) {
        const int value = metaEnum.value(i);
        QCOMPARE(metaEnum.keyToValue(metaEnum.key(i)), value);
        QCOMPARE(HbSetting::toString(value), QString::fromLatin1(metaEnum.key(i)));
        // The comparison yields a bool that adds 0 or 1. Both ends of a block are included.
        general += value >= 1 && value <= 54;
        breaks += value >= 100 && value <= 113;
        sitStand += value >= 300 && value <= 328;
    }
    // Ids 1 to 54 less the hole at 31.
    QCOMPARE(general, 53);
    QCOMPARE(breaks, 14);
    // Ids 300 to 328 are 29 numbers; the holes at 311, 314 and 315 leave 26.
    QCOMPARE(sitStand, 26);
    // The display ids keep a fixed distance of 16 from their positions: SITTING_POSITION is 301,
    // so its display id is 317.
    QCOMPARE(HbSetting::SITTING_POSITION_DISPLAY, HbSetting::SITTING_POSITION + 16);
    QCOMPARE(HbSetting::STANDING_POSITION_DISPLAY, HbSetting::STANDING_POSITION + 16);
}

void tst_HbSetting::idsWithoutKey_data()
{
    QTest::addColumn<int>("id");

    // The first four rows are holes inside a block. A new setting that takes one of these ids must
    // leave this table and raise the counts in everyKeyRoundTrips().
    QTest::newRow("31") << 31;
    QTest::newRow("311") << 311;
    QTest::newRow("314") << 314;
    QTest::newRow("315") << 315;
    // The remaining rows lie directly beside a block: 55 after 54, 99 before 100 and 329 after
    // 328.
    QTest::newRow("55") << 55;
    QTest::newRow("99") << 99;
    QTest::newRow("329") << 329;
}

void tst_HbSetting::idsWithoutKey()
{
    QFETCH(int, id);

    QVERIFY(HbSetting::toString(id).isEmpty());
}

void tst_HbSetting::valueEnumerations_data()
{
    // The meta-enum lookups run here: a QMetaEnum cannot travel in a test column.
    QTest::addColumn<bool>("registered");
    QTest::addColumn<int>("valueOfKey");
    QTest::addColumn<QByteArray>("keyOfValue");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("value");

    // Adds one row with the lookups in both directions already done. The row name joins both
    // texts, for example "tip HOME_WORKING", so the same key may occur in several enumerations.
    const auto add = [](const char *name, const QMetaEnum &metaEnum, const char *key, int value) {
        // valueToKey() returns a null pointer for an unknown value. QByteArray turns that into an
        // empty array, which then fails the comparison with the key.
        QTest::addRow("%s %s", name, key) << metaEnum.isValid() << metaEnum.keyToValue(key)
                                          << QByteArray(metaEnum.valueToKey(value)) << QByteArray(key) << value;
    };
    const QMetaEnum tip = QMetaEnum::fromType<HbSettingTip::Options>();
    add("tip", tip, "NONE", 0);
    add("tip", tip, "MENTAL_VITALITY", 8);
    add("tip", tip, "HOME_WORKING", 32);
    const QMetaEnum exercise = QMetaEnum::fromType<HbSettingExercise::Options>();
    add("exercise", exercise, "NECK", 1);
    add("exercise", exercise, "LEGS", 32);
    const QMetaEnum doNotDisturb = QMetaEnum::fromType<HbSettingDoNotDisturb::Options>();
    add("do not disturb", doNotDisturb, "REST_OF_DAY", 8);
    add("do not disturb", doNotDisturb, "ALL", 15);
    const QMetaEnum panel = QMetaEnum::fromType<HbStatusPanelDisplay::Options>();
    add("panel", panel, "CLOSE", 512);
    // A named combination of flags: 881 = 512 + 256 + 64 + 32 + 16 + 1, so it includes CLOSE from
    // the row above.
    add("panel", panel, "DEFAULT", 881);
    const QMetaEnum effect = QMetaEnum::fromType<HbSettingBlankScreenEffect::Flag>();
    // As -1 is also the result for an unknown key, the key found for the value decides this row.
    add("effect", effect, "INVALID_VALUE", -1);
    add("effect", effect, "BLUR", 2);
    add("panel type", QMetaEnum::fromType<HbSettingStatusPanelType::Flag>(), "TOOLWINDOW", 1);
    add("orientation", QMetaEnum::fromType<HbSettingStatusPanelOrientation::Flag>(), "VERTICAL", 1);
    const QMetaEnum position = QMetaEnum::fromType<HbDialogPositionPolicy::Flag>();
    add("position", position, "AUTO", 0);
    add("position", position, "TOP_LEFT", 3);
    add("position", position, "BOTTOM_RIGHT", 8);
    add("screen", QMetaEnum::fromType<HbDialogScreenPolicy::Flag>(), "PRIMARY", 2);
    const QMetaEnum theme = QMetaEnum::fromType<HbTheme::Flag>();
    add("theme", theme, "LIGHT", 1);
    add("theme", theme, "LIGHT_HIGH_CONTRAST", 4);
    add("unit", QMetaEnum::fromType<HbSitStandSettingsDisplayUnit::Flag>(), "IMPERIAL", 1);
    add("timer", QMetaEnum::fromType<HbSitStandSettingsTimerMode::Flag>(), "COMPUTERUSE", 1);
    add("reminder", QMetaEnum::fromType<HbSitStandSettingsReminderLevel::Flag>(), "NORMAL", 1);
    add("start", QMetaEnum::fromType<HbSitStandSettingsStartPosition::Flag>(), "STANDING", 2);
    const QMetaEnum autoAdjust = QMetaEnum::fromType<HbSitStandSettingsDeskAutoAdjust::Flag>();
    add("auto adjust", autoAdjust, "MOVE", 1);
    add("auto adjust", autoAdjust, "CONFIRM", 2);
}

void tst_HbSetting::valueEnumerations()
{
    QFETCH(bool, registered);
    QFETCH(int, valueOfKey);
    QFETCH(QByteArray, keyOfValue);
    QFETCH(QByteArray, key);
    QFETCH(int, value);

    // Checked first, because lookups on an invalid QMetaEnum say nothing about the key or the
    // value.
    QVERIFY(registered);
    QCOMPARE(valueOfKey, value);
    QCOMPARE(keyOfValue, key);
}

QM_TEST_GUILESS_MAIN(tst_HbSetting)
#include "tst_HbSetting.moc"
