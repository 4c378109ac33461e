// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "data/settings/HbSettingRecordMetadata.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Checks how HbSettingRecordMetadata reads its six optional fields from JSON, keeps track of which
// are present, and writes them back. The central distinction is between an absent field and a
// present one with an empty, zero or null value: the getters may return the same for both, and the
// has methods tell them apart. compareFields() checks the whole object against a map, so fields
// that should be absent are checked as well. The later tests combine fromJson(), the setters and
// toJson() to show that a written text reads back as an equal object.
class tst_HbSettingRecordMetadata : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void newMetadataHasNoField();
    void fromJson_data();
    void fromJson();
    void fromJsonReplacesEveryField();
    void toJsonWritesPresentFields_data();
    void toJsonWritesPresentFields();
    void toJsonIsIndented();
    void roundTrip();
    void settersMarkPresent();

private:
    // Declared outside the private slots, because Qt Test would otherwise try to run it as a test
    // of its own.
    static void compareFields(const HbSettingRecordMetadata &metadata, const QVariantMap &fields);
};

void tst_HbSettingRecordMetadata::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

// fields holds the present fields by JSON key with their expected values and types.
void tst_HbSettingRecordMetadata::compareFields(const HbSettingRecordMetadata &metadata, const QVariantMap &fields)
{
    // A key missing from the map means the field must be absent. The map then returns an invalid
    // QVariant, which converts to false, 0 or an empty list, and these are the results expected
    // from the getters of an absent field.
    QCOMPARE(metadata.hasLocked(), fields.contains(QStringLiteral("Locked")));
    QCOMPARE(metadata.isLocked(), fields.value(QStringLiteral("Locked")).toBool());
    QCOMPARE(metadata.hasValue(), fields.contains(QStringLiteral("Value")));
    const QVariant value = fields.value(QStringLiteral("Value"));
    // Null is expected both for an absent Value and for a present JSON null; the hasValue()
    // comparison above separates the two.
    QCOMPARE(metadata.value().isNull(), value.isNull());
    if (!value.isNull()) {
        // The type comes first because QVariant(1) equals QVariant(true), and a JSON true must not
        // turn into a number.
        QCOMPARE(metadata.value().typeId(), value.typeId());
        QCOMPARE(metadata.value(), value);
    }
    QCOMPARE(metadata.hasFlags(), fields.contains(QStringLiteral("Flags")));
    QCOMPARE(metadata.flags(), fields.value(QStringLiteral("Flags")).toList());
    QCOMPARE(metadata.hasOptions(), fields.contains(QStringLiteral("Options")));
    QCOMPARE(metadata.options(), fields.value(QStringLiteral("Options")).toList());
    QCOMPARE(metadata.hasMin(), fields.contains(QStringLiteral("Min")));
    QCOMPARE(metadata.min(), fields.value(QStringLiteral("Min")).toInt());
    QCOMPARE(metadata.hasMax(), fields.contains(QStringLiteral("Max")));
    QCOMPARE(metadata.max(), fields.value(QStringLiteral("Max")).toInt());
}

void tst_HbSettingRecordMetadata::newMetadataHasNoField()
{
    compareFields(HbSettingRecordMetadata(), {});
}

void tst_HbSettingRecordMetadata::fromJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVariantMap>("fields");

    const QVariantList threeToFive{3, 4, 5};

    // Text that is empty, malformed or not an object at the top level gives no fields.
    QTest::newRow("empty text") << QByteArray() << QVariantMap();
    QTest::newRow("not JSON") << QByteArray("Min=1") << QVariantMap();
    QTest::newRow("JSON array") << QByteArray("[1, 2]") << QVariantMap();
    QTest::newRow("JSON text") << QByteArray("\"Locked\"") << QVariantMap();
    QTest::newRow("empty object") << QByteArray("{}") << QVariantMap();
    QTest::newRow("range") << QByteArray(R"({"Min": 1, "Max": 720})")
                           << QVariantMap{{"Min", 1}, {"Max", 720}};
    QTest::newRow("any order and spacing") << QByteArray("{\n\"Max\":8,\"Flags\" : [3,4,5],  \"Min\":3}")
                                           << QVariantMap{{"Min", 3}, {"Max", 8}, {"Flags", threeToFive}};
    QTest::newRow("all six")
        << QByteArray(R"({"Locked": true, "Value": 4, "Flags": [3, 4, 5], "Options": [1, 2], "Min": 3, "Max": 5})")
        << QVariantMap{{"Locked", true}, {"Value", 4}, {"Flags", threeToFive},
                       {"Options", QVariantList{1, 2}}, {"Min", 3}, {"Max", 5}};
    QTest::newRow("unknown key ignored") << QByteArray(R"({"Colour": "red", "Min": 2})") << QVariantMap{{"Min", 2}};
    QTest::newRow("locked false") << QByteArray(R"({"Locked": false})") << QVariantMap{{"Locked", false}};
    // A wrong type does not make a field absent: Locked counts as present and reads as false.
    // Neither "yes" nor 1 is converted to true.
    QTest::newRow("locked not a boolean") << QByteArray(R"({"Locked": "yes"})") << QVariantMap{{"Locked", false}};
    QTest::newRow("locked a number") << QByteArray(R"({"Locked": 1})") << QVariantMap{{"Locked", false}};
    QTest::newRow("value boolean") << QByteArray(R"({"Value": true})") << QVariantMap{{"Value", true}};
    QTest::newRow("value integer") << QByteArray(R"({"Value": 5})") << QVariantMap{{"Value", 5}};
    // Numbers are kept as int, so one with a fraction becomes 0 and is not rounded.
    QTest::newRow("value not whole") << QByteArray(R"({"Value": 2.5})") << QVariantMap{{"Value", 0}};
    // 3000000000 is above the largest 32-bit int, 2147483647, and becomes 0 instead of wrapping
    // around or being clamped.
    QTest::newRow("value beyond int") << QByteArray(R"({"Value": 3000000000})") << QVariantMap{{"Value", 0}};
    QTest::newRow("value text") << QByteArray(R"({"Value": "F9"})") << QVariantMap{{"Value", QStringLiteral("F9")}};
    QTest::newRow("value empty text") << QByteArray(R"({"Value": ""})") << QVariantMap{{"Value", QStringLiteral("")}};
    QTest::newRow("value null") << QByteArray(R"({"Value": null})") << QVariantMap{{"Value", QVariant()}};
    // Arrays and objects are not accepted as a Value. The field stays present but holds null, as
    // with a JSON null.
    QTest::newRow("value array") << QByteArray(R"({"Value": [1]})") << QVariantMap{{"Value", QVariant()}};
    QTest::newRow("value object") << QByteArray(R"({"Value": {"a": 1}})") << QVariantMap{{"Value", QVariant()}};
    // Unusable elements become 0 and keep their place, so the list still has five elements and 4
    // stays last.
    QTest::newRow("flags not whole") << QByteArray(R"({"Flags": [1, 2.5, "3", null, 4]})")
                                     << QVariantMap{{"Flags", QVariantList{1, 0, 0, 0, 4}}};
    QTest::newRow("flags not an array") << QByteArray(R"({"Flags": 5})") << QVariantMap{{"Flags", QVariantList()}};
    QTest::newRow("flags empty") << QByteArray(R"({"Flags": []})") << QVariantMap{{"Flags", QVariantList()}};
    QTest::newRow("options not an array") << QByteArray(R"({"Options": {"x": 1}})")
                                          << QVariantMap{{"Options", QVariantList()}};
    // The text "3" is not converted: Min is present with the value 0, which still differs from
    // having no lower bound.
    QTest::newRow("min not a number") << QByteArray(R"({"Min": "3"})") << QVariantMap{{"Min", 0}};
    QTest::newRow("max not whole") << QByteArray(R"({"Max": 7.5})") << QVariantMap{{"Max", 0}};
    QTest::newRow("negative bounds") << QByteArray(R"({"Min": -5, "Max": -1})")
                                     << QVariantMap{{"Min", -5}, {"Max", -1}};
}

void tst_HbSettingRecordMetadata::fromJson()
{
    QFETCH(QByteArray, json);
    QFETCH(QVariantMap, fields);

    HbSettingRecordMetadata metadata;
    metadata.fromJson(json);
    compareFields(metadata, fields);
}

void tst_HbSettingRecordMetadata::fromJsonReplacesEveryField()
{
    HbSettingRecordMetadata metadata;
    metadata.fromJson(R"({"Locked": true, "Value": 5, "Flags": [5, 6], "Options": [1], "Min": 1, "Max": 9})");
    // Makes sure the first text was really read; otherwise the check for leftovers below would
    // prove nothing.
    QVERIFY(metadata.isLocked());

    // A new text without Locked or Value leaves neither behind.
    metadata.fromJson(R"({"Flags": [7]})");
    compareFields(metadata, QVariantMap{{"Flags", QVariantList{7}}});

    // Text that cannot be parsed clears the object too; Flags from the previous text must not
    // survive.
    metadata.fromJson("not JSON");
    compareFields(metadata, {});
}

void tst_HbSettingRecordMetadata::toJsonWritesPresentFields_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QJsonObject>("written");

    // Even with no field present the output has to be a valid JSON object, not an empty text.
    QTest::newRow("nothing") << QByteArray() << QJsonObject();
    QTest::newRow("range") << QByteArray(R"({"Max": 720, "Min": 1})")
                           << QJsonObject{{"Min", 1}, {"Max", 720}};
    // A present null is written as null and not left out, so presence survives saving.
    QTest::newRow("null value") << QByteArray(R"({"Value": null})") << QJsonObject{{"Value", QJsonValue::Null}};
    QTest::newRow("text value") << QByteArray(R"({"Value": "x"})") << QJsonObject{{"Value", "x"}};
    QTest::newRow("boolean value and lock") << QByteArray(R"({"Value": false, "Locked": true})")
                                            << QJsonObject{{"Locked", true}, {"Value", false}};
    QTest::newRow("lists") << QByteArray(R"({"Flags": [3, 4], "Options": []})")
                           << QJsonObject{{"Flags", QJsonArray{3, 4}}, {"Options", QJsonArray()}};
    // Unknown keys are not kept, so reading a text and writing it back removes them.
    QTest::newRow("unknown key dropped") << QByteArray(R"({"Colour": "red"})") << QJsonObject();
}

void tst_HbSettingRecordMetadata::toJsonWritesPresentFields()
{
    QFETCH(QByteArray, json);
    QFETCH(QJsonObject, written);

    HbSettingRecordMetadata metadata;
    metadata.fromJson(json);
    QJsonParseError error;
    // The output is parsed again, so this test checks content alone; the exact layout is left to
    // toJsonIsIndented().
    const QJsonDocument document = QJsonDocument::fromJson(metadata.toJson(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(document.isObject());
    QCOMPARE(document.object(), written);
}

void tst_HbSettingRecordMetadata::toJsonIsIndented()
{
    // The exact bytes matter: other tests, such as defaultRecordStart() for the defaults, compare
    // this text literally. An empty object takes two lines, and a line break ends the text.
    QCOMPARE(HbSettingRecordMetadata().toJson(), QByteArray("{\n}\n"));
    HbSettingRecordMetadata metadata;
    metadata.setMin(1);
    QCOMPARE(metadata.toJson(), QByteArray("{\n    \"Min\": 1\n}\n"));
}

void tst_HbSettingRecordMetadata::roundTrip()
{
    HbSettingRecordMetadata metadata;
    // Sets all six fields, so losing any of them on the way makes the copy differ.
    metadata.fromJson(R"({"Locked": true, "Value": "F9", "Flags": [3, 4], "Options": [1, 2, 4], "Min": 3, "Max": 4})");
    HbSettingRecordMetadata copy;
    copy.fromJson(metadata.toJson());
    QCOMPARE(copy, metadata);

    HbSettingRecordMetadata nullValue;
    nullValue.fromJson(R"({"Value": null})");
    // The copy still holds six fields from the first half, so this also needs fromJson() to drop
    // the old ones.
    copy.fromJson(nullValue.toJson());
    QCOMPARE(copy, nullValue);
    // The comparison above would also hold if both objects had lost Value, so its presence is
    // checked separately.
    QVERIFY(copy.hasValue());
}

void tst_HbSettingRecordMetadata::settersMarkPresent()
{
    HbSettingRecordMetadata metadata;
    // Starts from a parsed object to show that the setters add to the fields already there: Locked
    // must remain beside the three new ones.
    metadata.fromJson(R"({"Locked": true})");
    metadata.setMin(2);
    metadata.setMax(4);
    metadata.setValue(3);
    compareFields(metadata, QVariantMap{{"Locked", true}, {"Min", 2}, {"Max", 4}, {"Value", 3}});

    // What the setters store must match what fromJson() would produce, including types: the int 3
    // is written as 3 and read back as an int.
    HbSettingRecordMetadata reread;
    reread.fromJson(metadata.toJson());
    QCOMPARE(reread, metadata);
}

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc has to be included
// after the class definition.
QM_TEST_GUILESS_MAIN(tst_HbSettingRecordMetadata)
#include "tst_HbSettingRecordMetadata.moc"
