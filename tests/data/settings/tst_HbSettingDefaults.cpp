// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingDefaults.h"
#include "data/settings/HbSettingRecordMetadata.h"
#include "data/settings/HbSettingRules.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QTest>

// Checks the table of built-in setting defaults, the limits stored with them as JSON text, and the
// lookup through defaultSetting(). Some tests walk the whole table and check what holds for each
// entry; others compare chosen ids with literal values. The defaults also go through
// HbSettingRecordMetadata and applySettingRules(), which ties the table to the code that limits
// stored values. A change to a default therefore usually needs a change in a row here, and a new
// entry also changes the fixed counts.
class tst_HbSettingDefaults : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void everyKeyedIdButFourHasADefault();
    void builtOnce();
    void values_data();
    void values();
    void metadata_data();
    void metadata();
    void everyMetadataTextIsAnObject();
    void defaultsPassTheirOwnRules();
    void supportAddressMatchesNewDatabase();
    void defaultRecordStart_data();
    void defaultRecordStart();
    void idWithoutDefault_data();
    void idWithoutDefault();
};

void tst_HbSettingDefaults::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSettingDefaults::everyKeyedIdButFourHasADefault()
{
    const auto &defaults = defaultSettings();
    // 93 settings have a key and four of them have no default, so 93 - 4 = 89.
    QCOMPARE(defaults.size(), 89);
    const QMetaEnum metaEnum = QMetaEnum::fromType<HbSetting::Flag>();
    QSet<int> keyed;
    for (int i = 0; i < metaEnum.keyCount(); ++i) {
        // Leaves out NONE with 0 and INVALID_VALUE with -1, which are keys but not settings.
        if (metaEnum.value(i) > 0)
            keyed.insert(metaEnum.value(i));
    }
    QCOMPARE(keyed.size(), 93);
    // Together with the counts and the four ids below this settles the exact set: 89 entries taken
    // from 93 keyed ids, with 35 to 38 absent, must be the rest.
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        QVERIFY2(keyed.contains(it.key()), qPrintable(QString::number(it.key())));
    for (const int id : {35, 36, 37, 38})
        QVERIFY(!defaults.contains(id));
}

void tst_HbSettingDefaults::builtOnce()
{
    // Compares addresses, not contents: both calls must return a reference to the same object. The
    // loops in this class and other callers can then hold the reference without a copy.
    QCOMPARE(&defaultSettings(), &defaultSettings());
}

void tst_HbSettingDefaults::values_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("value");

    // The column type is QVariant, so each value is wrapped explicitly; a bare int or text would
    // not match the column. The wrapped type is part of the expectation.
    QTest::newRow("sync address empty text") << int(HbSetting::SYNCHRONIZE_URL) << QVariant(QStringLiteral(""));
    QTest::newRow("display name") << int(HbSetting::APPLICATION_DISPLAY_NAME) << QVariant(QStringLiteral("Quillmaren"));
    QTest::newRow("sync interval") << int(HbSetting::SYNCHRONIZE_INTERVAL) << QVariant(15);
    QTest::newRow("allow exit") << int(HbSetting::ALLOW_EXIT) << QVariant(true);
    QTest::newRow("auto delete days") << int(HbSetting::AUTO_DELETE_DATA_DAYS) << QVariant(90);
    QTest::newRow("tips") << int(HbSetting::TIPS) << QVariant(39);
    QTest::newRow("exercises") << int(HbSetting::EXERCISES) << QVariant(63);
    QTest::newRow("panel options") << int(HbSetting::STATUS_PANEL_DISPLAY_OPTIONS) << QVariant(881);
    QTest::newRow("panel orientation") << int(HbSetting::STATUS_PANEL_ORIENTATION) << QVariant(0);
    QTest::newRow("language empty text") << int(HbSetting::LANGUAGE) << QVariant(QStringLiteral(""));
    QTest::newRow("theme") << int(HbSetting::THEME) << QVariant(1);
    QTest::newRow("micropause effect") << int(HbSetting::SCREEN_EFFECT_MICROPAUSE) << QVariant(1);
    QTest::newRow("do not disturb") << int(HbSetting::DO_NOT_DISTURB) << QVariant(15);
    QTest::newRow("notification position") << int(HbSetting::NOTIFICATION_ALERT_POSITION) << QVariant(8);
    QTest::newRow("screen policy") << int(HbSetting::NOTIFICATION_SCREEN_POLICY) << QVariant(2);
    QTest::newRow("panel collapsed") << int(HbSetting::STATUS_PANEL_COLLAPSED) << QVariant(false);
    // An integer 1 here and a boolean true for DESK_AUTO_ADJUST further down: the two kinds of
    // switch are stored with different types, and values() tells them apart.
    QTest::newRow("micropause enabled is an integer") << int(HbSetting::MICROPAUSE_ENABLED) << QVariant(1);
    QTest::newRow("rest break interval") << int(HbSetting::RESTBREAK_INTERVAL) << QVariant(3300);
    QTest::newRow("weekly limit off") << int(HbSetting::WEEKLYLIMIT_ENABLED) << QVariant(0);
    QTest::newRow("weekly limit interval") << int(HbSetting::WEEKLYLIMIT_INTERVAL) << QVariant(144000);
    QTest::newRow("sit-stand off") << int(HbSetting::SITSTAND_ENABLED) << QVariant(false);
    QTest::newRow("display unit") << int(HbSetting::DISPLAY_UNIT) << QVariant(1);
    QTest::newRow("postpones") << int(HbSetting::POSTPONES) << QVariant(2);
    QTest::newRow("user weight") << int(HbSetting::USER_WEIGHT) << QVariant(70);
    QTest::newRow("sitting display") << int(HbSetting::SITTING_POSITION_DISPLAY) << QVariant(false);
    QTest::newRow("auto adjust is a boolean") << int(HbSetting::DESK_AUTO_ADJUST) << QVariant(true);
    QTest::newRow("hotkey") << int(HbSetting::HOTKEY) << QVariant(QStringLiteral("F8"));
    // An entry that exists but holds an invalid QVariant, unlike an id that has no entry.
    QTest::newRow("custom hotkeys no value") << int(HbSetting::CUSTOM_SITSTAND_HOTKEYS) << QVariant();
}

void tst_HbSettingDefaults::values()
{
    QFETCH(int, id);
    QFETCH(QVariant, value);

    // value(id) on a missing id returns an empty entry, which would look just like the row for
    // CUSTOM_SITSTAND_HOTKEYS. The presence check rules that out.
    QVERIFY(defaultSettings().contains(id));
    const QVariant actual = defaultSettings().value(id).value;
    QCOMPARE(actual.isValid(), value.isValid());
    // QVariant compares numbers across types, so QVariant(1) equals QVariant(true). The type has
    // to be compared separately or a boolean could replace an integer unnoticed.
    QCOMPARE(actual.typeId(), value.typeId());
    QCOMPARE(actual, value);
    if (value.typeId() == QMetaType::QString)
        QVERIFY(!actual.toString().isNull());
    QCOMPARE(actual.toInt(), value.toInt());
}

void tst_HbSettingDefaults::metadata_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("json");

    // The setting's key serves as the row name, so a failure names the setting. An empty json text
    // means that the setting must have no metadata.
    const auto add = [](HbSetting::Flag id, const char *json) {
        QTest::newRow(qPrintable(HbSetting::toString(id))) << int(id) << QString::fromLatin1(json);
    };
    add(HbSetting::SYNCHRONIZE_INTERVAL, R"({"Min": 1, "Max": 720})");
    add(HbSetting::SURVEYS_INTERVAL, R"({"Min": 1, "Max": 720})");
    add(HbSetting::AUTO_DELETE_DATA_DAYS, R"({"Min": 1, "Max": 365})");
    add(HbSetting::REQUEST_TIMEOUT, R"({"Min": 1, "Max": 60})");
    add(HbSetting::TIPS, R"({"Min": 1})");
    add(HbSetting::EXERCISES, R"({"Min": 1})");
    add(HbSetting::BLANK_SCREEN_EFFECT, R"({"Min": 0, "Max": 2})");
    add(HbSetting::BLANK_SCREEN_EFFECT_LEVEL, R"({"Min": 0, "Max": 10})");
    add(HbSetting::STATUS_PANEL_OPACITY, R"({"Min": 0, "Max": 100})");
    add(HbSetting::SCREEN_EFFECT_MICROPAUSE, R"({"Min": 0, "Max": 2})");
    add(HbSetting::SCREEN_EFFECT_RESTBREAK, R"({"Min": 0, "Max": 2})");
    add(HbSetting::SCREEN_EFFECT_SITSTAND, R"({"Min": 0, "Max": 2})");
    add(HbSetting::EXERCISE_DISPLAY_COUNT, R"({"Min": 1, "Max": 10})");
    // Flags lists the accepted values one by one, here the same set as the range 1 to 8. The
    // notification position below starts at 3, so it leaves out 1 and 2.
    add(HbSetting::BREAK_ALERT_POSITION, R"({"Min": 1, "Max": 8, "Flags": [1, 2, 3, 4, 5, 6, 7, 8]})");
    add(HbSetting::NOTIFICATION_ALERT_POSITION, R"({"Min": 3, "Max": 8, "Flags": [3, 4, 5, 6, 7, 8]})");
    add(HbSetting::THEME, "");
    add(HbSetting::BREAKS_FREQUENCY, "");
    add(HbSetting::HOTKEY, "");
}

void tst_HbSettingDefaults::metadata()
{
    QFETCH(int, id);
    QFETCH(QString, json);

    const QString actual = defaultSettings().value(id).metadata;
    // Empty text is not a JSON document, so this case is compared as text and ends here.
    if (json.isEmpty()) {
        QVERIFY(actual.isEmpty());
        return;
    }
    // Both sides are parsed first, so key order and spacing in the stored text do not matter;
    // {"Max": 720, "Min": 1} would pass as well.
    QCOMPARE(QJsonDocument::fromJson(actual.toUtf8()), QJsonDocument::fromJson(json.toUtf8()));
}

void tst_HbSettingDefaults::everyMetadataTextIsAnObject()
{
    int withMetadata = 0;
    const auto &defaults = defaultSettings();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        if (it->metadata.isEmpty())
            continue;
        ++withMetadata;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(it->metadata.toUtf8(), &error);
        // The parse must succeed and give an object at the top level. An array would parse without
        // error, yet it has no named fields to read.
        QVERIFY2(error.error == QJsonParseError::NoError && document.isObject(), qPrintable(it->metadata));
    }
    // The same number as the rows with a text in metadata_data(). Metadata on a further setting
    // needs a new row there and a new count here.
    QCOMPARE(withMetadata, 15);
}

// A default is a value its own metadata accepts, unchanged by the rules.
void tst_HbSettingDefaults::defaultsPassTheirOwnRules()
{
    const auto &defaults = defaultSettings();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        HbSettingRecordMetadata metadata;
        // Entries without metadata pass an empty text, which leaves all fields absent, so no limit
        // applies to them.
        metadata.fromJson(it->metadata.toUtf8());
        // For SYNCHRONIZE_INTERVAL the value 15 lies within 1 to 720 and must come back as 15. A
        // default outside its own limits would be changed or rejected here and differ below.
        const QVariant ruled = applySettingRules(it.key(), it->value, metadata, false);
        // The type is compared too, because equal numbers of different types count as equal in
        // QVariant.
        QVERIFY2(ruled.typeId() == it->value.typeId() && ruled == it->value,
                 qPrintable(HbSetting::toString(it.key())));
    }
}

// The built-in default is the address a new database holds.
void tst_HbSettingDefaults::supportAddressMatchesNewDatabase()
{
    // The address is written out, so a change to the default needs the same change in this
    // literal.
    QCOMPARE(defaultSettings().value(HbSetting::SUPPORT_URL).value,
             QVariant(QStringLiteral("https://www.quillmaren.com/support/")));
}

void tst_HbSettingDefaults::defaultRecordStart_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("metadataText");

    QTest::newRow("hotkey") << int(HbSetting::HOTKEY) << QVariant(QStringLiteral("F8")) << QByteArray("{\n}\n");
    QTest::newRow("theme") << int(HbSetting::THEME) << QVariant(1) << QByteArray("{\n}\n");
    QTest::newRow("sync address stays empty") << int(HbSetting::SYNCHRONIZE_URL) << QVariant(QStringLiteral(""))
                                              << QByteArray("{\n}\n");
    // The expected text is byte for byte what toJson() writes: keys in alphabetical order, so Max
    // stands before Min, four spaces of indent and a final line break.
    QTest::newRow("sync interval") << int(HbSetting::SYNCHRONIZE_INTERVAL) << QVariant(15)
                                   << QByteArray("{\n    \"Max\": 720,\n    \"Min\": 1\n}\n");
    QTest::newRow("custom hotkeys") << int(HbSetting::CUSTOM_SITSTAND_HOTKEYS) << QVariant() << QByteArray("{\n}\n");
}

// What defaultSettingRecord does with the lookup: setValue under empty metadata (only the
// text rules apply), then the parsed default metadata written back as text.
void tst_HbSettingDefaults::defaultRecordStart()
{
    QFETCH(int, id);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, metadataText);

    QVariant defaultValue;
    HbSettingRecordMetadata metadata;
    // A found default returns true and fills both outputs, which the next steps rely on.
    QVERIFY(defaultSetting(id, &defaultValue, &metadata));
    // The fresh metadata object carries no limits, so the limits in the entry play no part in this
    // step.
    const QVariant stored = applySettingRules(id, defaultValue, HbSettingRecordMetadata(), false);
    QCOMPARE(stored.typeId(), value.typeId());
    QCOMPARE(stored, value);
    QCOMPARE(metadata.toJson(), metadataText);
}

void tst_HbSettingDefaults::idWithoutDefault_data()
{
    QTest::addColumn<int>("id");

    // Ids 35 and 38 have a key but no default, 31 has no key at all, and 0 and -1 are keys that
    // stand for no setting.
    QTest::newRow("companion restart warning") << 35;
    QTest::newRow("companion recording action") << 38;
    QTest::newRow("id without key") << 31;
    QTest::newRow("none") << 0;
    QTest::newRow("invalid") << -1;
}

void tst_HbSettingDefaults::idWithoutDefault()
{
    QFETCH(int, id);

    // Both outputs start with recognizable contents, 42 and a minimum of 3. If a failed lookup
    // cleared or overwrote them, the comparisons at the end would show it.
    QVariant value(42);
    HbSettingRecordMetadata metadata;
    metadata.setMin(3);
    const HbSettingRecordMetadata before = metadata;
    QVERIFY(!defaultSetting(id, &value, &metadata));
    QCOMPARE(value, QVariant(42));
    QCOMPARE(metadata, before);
}

QM_TEST_GUILESS_MAIN(tst_HbSettingDefaults)
#include "tst_HbSettingDefaults.moc"
