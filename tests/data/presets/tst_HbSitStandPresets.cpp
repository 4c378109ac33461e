// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "data/presets/HbSitStandPresets.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTest>
#include <QTranslator>

namespace {

// Checks how sit-stand presets are read from a JSON document, and the fallback to six built-in
// presets when the document gives no usable list. HbSitStandPresets::fromJson() passes through
// each test as text in, list out, and describe() turns the list into lines to compare. A
// translator installed in initTestCase() marks built-in names with a prefix, which shows when a
// name was translated and when its source text was written. It must be installed before any preset
// is created, because a new preset already carries the translated names. Log messages are checked
// per category to tell a fallback from a real read.
const QString kPresetsCategory = QStringLiteral("data.HbPresets");
const QString kSitStandCategory = QStringLiteral("data.HbSitStandPresets");
// Matched as a whole message, and expected exactly once whenever fromJson() in the data-driven
// test ends with the built-in list.
const QString kUsingDefaults = QStringLiteral("Using default presets");

// Gives every built-in sit-stand name a visible translation.
class PrefixTranslator : public QTranslator
{
public:
    // The context must match exactly. For any other context a null string is returned, which tells
    // Qt that this translator has no entry, so other texts stay as they are.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "HbSitStandPreset") == 0)
            return QStringLiteral("[fr] ") + QString::fromUtf8(sourceText);
        return QString();
    }
    // A QTranslator that has loaded no file reports itself as empty, and installTranslator() then
    // returns false without announcing a language change.
    bool isEmpty() const override { return false; }
};

// These texts are also the translation keys, so they must match the product's source strings to
// the letter. The order matters too: builtInDescription() pairs each name with its minutes by
// position, and some rows pick a name by index.
const QStringList kBuiltInNames{
    QStringLiteral("Beginner (5 mins standing per hour)"),
    QStringLiteral("Beginner (10 mins standing per hour)"),
    QStringLiteral("Intermediate (15 mins standing per hour)"),
    QStringLiteral("Intermediate (20 mins standing per hour)"),
    QStringLiteral("Expert (25 mins standing per hour)"),
    QStringLiteral("Expert (30 mins standing per hour)"),
};

// The prefix must stay the same as the one in PrefixTranslator.
QString translated(const QString &name)
{
    return QStringLiteral("[fr] ") + name;
}

// All three keys are always written, even for null values. Rows that need a missing key build the
// object by hand or remove the key afterwards.
QJsonObject presetObject(const QJsonValue &name, const QJsonValue &sit, const QJsonValue &stand)
{
    return QJsonObject{{QStringLiteral("Name"), name},
                       {QStringLiteral("Sit"), sit},
                       {QStringLiteral("Stand"), stand}};
}

// The extra key shows that unrelated settings in the same document do not disturb reading. Compact
// output has no trailing newline, so cutting off even the last byte leaves invalid JSON, which
// truncatedTextNeverLosesBuiltIns() relies on.
QByteArray document(const QJsonValue &presets)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("SitStandPresets"), presets},
                                     {QStringLiteral("OtherSetting"), true}})
        .toJson(QJsonDocument::Compact);
}

// Two presets whose names are not built in, so they come back untranslated. Having fewer than six
// entries also lets copiesShareList() see the list shrink.
QByteArray customText()
{
    return document(QJsonArray{presetObject(QStringLiteral("Office"), 50, 10),
                               presetObject(QStringLiteral("Lab"), 20, 40)});
}

// Covers the name and the minutes, but not the two name lists that a preset also carries;
// presetsCarryNameLists() checks those.
QString describe(const HbSitStandPreset &preset)
{
    return QStringLiteral("'%1' %2/%3").arg(preset.name).arg(preset.sittingMinutes).arg(preset.standingMinutes);
}

QStringList describe(const HbSitStandPresets &presets)
{
    QStringList lines;
    // The list is held through a pointer that must not be null. as_const() keeps the loop from
    // detaching the list.
    for (const HbSitStandPreset &preset : std::as_const(*presets.presets))
        lines << describe(preset);
    return lines;
}

// The built-in list as it must read, written out independently of the product code.
QStringList builtInDescription()
{
    // One pair of sitting and standing minutes per name, each adding up to an hour. Index 2 gives
    // "'[fr] Intermediate (15 mins standing per hour)' 45/15". The loop runs over the names, so a
    // new name needs a new pair here.
    const int minutes[][2] = {{55, 5}, {50, 10}, {45, 15}, {40, 20}, {35, 25}, {30, 30}};
    QStringList lines;
    for (int i = 0; i < kBuiltInNames.size(); ++i) {
        lines << QStringLiteral("'%1' %2/%3").arg(translated(kBuiltInNames.at(i)))
                     .arg(minutes[i][0]).arg(minutes[i][1]);
    }
    return lines;
}

} // namespace

class tst_HbSitStandPresets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void newObjectIsEmpty();
    void fromJson_data();
    void fromJson();
    void truncatedTextNeverLosesBuiltIns();
    void presetValues_data();
    void presetValues();
    void missingKeyLeavesPresetUntouched_data();
    void missingKeyLeavesPresetUntouched();
    void presetsCarryNameLists();
    void isValidIndex_data();
    void isValidIndex();
    void copiesShareList();
    void roundTrip_data();
    void roundTrip();

private:
    // The application stores only a pointer to it, so it is a member and lives as long as the test
    // object.
    PrefixTranslator m_translator;
};

void tst_HbSitStandPresets::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    QCoreApplication::installTranslator(&m_translator);
}

void tst_HbSitStandPresets::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSitStandPresets::newObjectIsEmpty()
{
    const HbSitStandPresets presets;
    // A new object holds an empty list, not a null pointer. The built-in presets appear only once
    // fromJson() has run.
    QVERIFY(presets.presets);
    QVERIFY(presets.presets->isEmpty());
    QVERIFY(!presets.isValidIndex(0));
}

void tst_HbSitStandPresets::fromJson_data()
{
    QTest::addColumn<QByteArray>("text");
    // The result is not a sign of whether defaults were used: a document without a usable list
    // succeeds with the built-in presets. Only a preset that lacks a key gives false, and that
    // also ends with the built-in list.
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("errors");    // messages of "data.HbSitStandPresets"

    const QStringList builtIn = builtInDescription();
    const QStringList none;
    const auto undefined = [](const char *key) {
        return QStringList{QStringLiteral("Value %1 undefined.").arg(QLatin1String(key))};
    };

    QTest::newRow("empty text") << QByteArray() << true << builtIn << none;
    QTest::newRow("garbage text") << QByteArray("SitStandPresets: [") << true << builtIn << none;
    QTest::newRow("array root") << QByteArray("[{\"Name\":\"a\",\"Sit\":1,\"Stand\":1}]") << true << builtIn << none;
    QTest::newRow("number root") << QByteArray("42") << true << builtIn << none;
    QTest::newRow("empty object") << QByteArray("{}") << true << builtIn << none;
    // An empty array is treated like a missing one, so a document cannot leave the user with no
    // presets.
    QTest::newRow("empty list") << document(QJsonArray()) << true << builtIn << none;
    QTest::newRow("list not an array") << document(QStringLiteral("presets")) << true << builtIn << none;
    QTest::newRow("list null") << document(QJsonValue()) << true << builtIn << none;

    QTest::newRow("organisation list") << customText() << true
                                       << QStringList{QStringLiteral("'Office' 50/10"), QStringLiteral("'Lab' 20/40")}
                                       << none;
    QTest::newRow("one preset") << document(QJsonArray{presetObject(QStringLiteral("Solo"), 45, 15)}) << true
                                << QStringList{QStringLiteral("'Solo' 45/15")} << none;

    // One incomplete preset discards the whole list. The valid preset "a" before it is not kept.
    QTest::newRow("preset without Stand")
        << document(QJsonArray{presetObject(QStringLiteral("a"), 50, 10),
                               QJsonObject{{QStringLiteral("Name"), QStringLiteral("b")}, {QStringLiteral("Sit"), 40}}})
        << false << builtIn << undefined("Stand");
    QTest::newRow("preset without Sit")
        << document(QJsonArray{QJsonObject{{QStringLiteral("Name"), QStringLiteral("b")}, {QStringLiteral("Stand"), 40}}})
        << false << builtIn << undefined("Sit");
    QTest::newRow("preset without Name")
        << document(QJsonArray{QJsonObject{{QStringLiteral("Sit"), 40}, {QStringLiteral("Stand"), 20}}})
        << false << builtIn << undefined("Name");
    // With all keys missing only Name is reported, so reading a preset stops at the first missing
    // key.
    QTest::newRow("empty preset object logs the first key")
        << document(QJsonArray{QJsonObject()}) << false << builtIn << undefined("Name");
    // A number converts to an empty JSON object, so it fails in the same way as an empty preset.
    QTest::newRow("element a number")
        << document(QJsonArray{presetObject(QStringLiteral("a"), 50, 10), 7}) << false << builtIn << undefined("Name");
    // Null counts as present. The name becomes empty and both minutes take the lower bound of 1,
    // so the list is accepted.
    QTest::newRow("null members are present")
        << document(QJsonArray{presetObject(QJsonValue(), QJsonValue(), QJsonValue())}) << true
        << QStringList{QStringLiteral("'' 1/1")} << none;
}

void tst_HbSitStandPresets::fromJson()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, result);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, errors);

    const test::LogReader reader;
    HbSitStandPresets presets;
    QCOMPARE(presets.fromJson(text), result);
    QCOMPARE(describe(presets), expected);
    QCOMPARE(reader.newMessages(kSitStandCategory), errors);
    // The message about defaults must appear once when the built-in list is the result and not at
    // all otherwise.
    QCOMPARE(reader.newMessages(kPresetsCategory).count(kUsingDefaults), expected == builtInDescription() ? 1 : 0);
}

void tst_HbSitStandPresets::truncatedTextNeverLosesBuiltIns()
{
    const QByteArray full = customText();
    // Tries every proper prefix, from no bytes up to all but the last. The full length is left out
    // because it parses and gives the two custom presets.
    for (int length = 0; length < full.size(); ++length) {
        HbSitStandPresets presets;
        QVERIFY(presets.fromJson(full.left(length)));
        QCOMPARE(describe(presets), builtInDescription());
    }
}

void tst_HbSitStandPresets::presetValues_data()
{
    QTest::addColumn<QJsonValue>("name");
    QTest::addColumn<QJsonValue>("sit");
    QTest::addColumn<QJsonValue>("stand");
    QTest::addColumn<QString>("expected");

    const QJsonValue name(QStringLiteral("Desk"));
    QTest::newRow("in range") << name << QJsonValue(45) << QJsonValue(15) << QStringLiteral("'Desk' 45/15");
    // Whole numbers are clamped to 1 through 120, so 0 becomes 1 and 200 becomes 120.
    QTest::newRow("Sit 0 reads 1") << name << QJsonValue(0) << QJsonValue(15) << QStringLiteral("'Desk' 1/15");
    QTest::newRow("Sit 200 reads 120") << name << QJsonValue(200) << QJsonValue(15) << QStringLiteral("'Desk' 120/15");
    // A value that is not a whole number within int gives 1, whatever its size or type. Text "15",
    // 15.5 and true all read as 1, while 15.0 is whole and reads as 15.
    QTest::newRow("Stand text reads 1") << name << QJsonValue(45) << QJsonValue(QStringLiteral("15")) << QStringLiteral("'Desk' 45/1");
    QTest::newRow("Stand fraction reads 1") << name << QJsonValue(45) << QJsonValue(15.5) << QStringLiteral("'Desk' 45/1");
    QTest::newRow("Stand whole double") << name << QJsonValue(45) << QJsonValue(15.0) << QStringLiteral("'Desk' 45/15");
    QTest::newRow("Sit negative reads 1") << name << QJsonValue(-5) << QJsonValue(15) << QStringLiteral("'Desk' 1/15");
    // Unlike 200, this value does not fit an int, so it falls back to 1 and is not clamped to 120.
    QTest::newRow("Sit too big for int reads 1") << name << QJsonValue(1e15) << QJsonValue(15) << QStringLiteral("'Desk' 1/15");
    QTest::newRow("Stand bool reads 1") << name << QJsonValue(45) << QJsonValue(true) << QStringLiteral("'Desk' 45/1");
    QTest::newRow("bounds kept") << name << QJsonValue(1) << QJsonValue(120) << QStringLiteral("'Desk' 1/120");
    QTest::newRow("built-in name translated") << QJsonValue(kBuiltInNames.at(5)) << QJsonValue(30) << QJsonValue(30)
                                              << QStringLiteral("'%1' 30/30").arg(translated(kBuiltInNames.at(5)));
    // Built-in names are recognised by exact case; an upper-case copy is treated as a custom name
    // and left alone.
    QTest::newRow("upper-case built-in name kept") << QJsonValue(kBuiltInNames.at(5).toUpper()) << QJsonValue(30)
                                                   << QJsonValue(30)
                                                   << QStringLiteral("'%1' 30/30").arg(kBuiltInNames.at(5).toUpper());
    QTest::newRow("name a number reads empty") << QJsonValue(3) << QJsonValue(30) << QJsonValue(30) << QStringLiteral("'' 30/30");
}

void tst_HbSitStandPresets::presetValues()
{
    QFETCH(QJsonValue, name);
    QFETCH(QJsonValue, sit);
    QFETCH(QJsonValue, stand);
    QFETCH(QString, expected);

    HbSitStandPreset preset;
    QVERIFY(preset.fromJson(presetObject(name, sit, stand)));
    QCOMPARE(describe(preset), expected);

    // The same values go through a whole document as well, which adds the step through JSON text
    // and must give the same preset.
    HbSitStandPresets presets;
    QVERIFY(presets.fromJson(document(QJsonArray{presetObject(name, sit, stand)})));
    QCOMPARE(describe(presets), QStringList{expected});
}

void tst_HbSitStandPresets::missingKeyLeavesPresetUntouched_data()
{
    QTest::addColumn<QString>("key");

    QTest::newRow("Name") << QStringLiteral("Name");
    QTest::newRow("Sit") << QStringLiteral("Sit");
    QTest::newRow("Stand") << QStringLiteral("Stand");
}

void tst_HbSitStandPresets::missingKeyLeavesPresetUntouched()
{
    QFETCH(QString, key);

    HbSitStandPreset preset;
    // All three starting values differ from those in the object, so a preset that was changed only
    // in part would show in the comparison.
    preset.name = QStringLiteral("before");
    preset.sittingMinutes = 33;
    preset.standingMinutes = 22;
    QJsonObject object = presetObject(QStringLiteral("after"), 50, 10);
    object.remove(key);

    const test::LogReader reader;
    QVERIFY(!preset.fromJson(object));
    // Reading is all or nothing: the two keys that are present must not be applied when the third
    // is missing.
    QCOMPARE(describe(preset), QStringLiteral("'before' 33/22"));
    QCOMPARE(reader.newMessages(kSitStandCategory), QStringList{QStringLiteral("Value %1 undefined.").arg(key)});
}

void tst_HbSitStandPresets::presetsCarryNameLists()
{
    const HbSitStandPreset preset;
    QVERIFY(preset.name.isEmpty());
    // A new preset holds 0 minutes, which is below the minimum of 1 that reading a preset can
    // give.
    QCOMPARE(preset.sittingMinutes, 0);
    QCOMPARE(preset.standingMinutes, 0);
    QCOMPARE(preset.builtInNames, kBuiltInNames);
    // Same order as the built-in names, so a position in one list finds the matching name in the
    // other.
    QStringList translatedNames;
    for (const QString &name : kBuiltInNames)
        translatedNames << translated(name);
    QCOMPARE(preset.translatedNames, translatedNames);
    const HbSitStandPreset copy = preset;
    QCOMPARE(copy.translatedNames, translatedNames);
}

void tst_HbSitStandPresets::isValidIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("expected");

    // The six built-in presets make 0 to 5 valid, and the rows test the first index outside each
    // end.
    QTest::newRow("-1") << -1 << false;
    for (int i = 0; i < 6; ++i)
        QTest::addRow("%d", i) << i << true;
    QTest::newRow("6") << 6 << false;
}

void tst_HbSitStandPresets::isValidIndex()
{
    QFETCH(int, index);
    QFETCH(bool, expected);

    HbSitStandPresets presets;
    // Empty text loads the built-in presets; without this call the list is empty and no index is
    // valid.
    QVERIFY(presets.fromJson(QByteArray()));
    QCOMPARE(presets.isValidIndex(index), expected);
}

void tst_HbSitStandPresets::copiesShareList()
{
    HbSitStandPresets first;
    QVERIFY(first.fromJson(QByteArray()));
    // Copying shares the list behind the pointer. The later fromJson() on the first object changes
    // that shared list in place, so the copy, although const, shows the new presets too.
    const HbSitStandPresets second = first;
    QVERIFY(first.fromJson(customText()));
    QCOMPARE(describe(second), describe(first));
    // Index 2 was within the six built-in presets when the copy was made, but the shared list now
    // has only two entries.
    QVERIFY(!second.isValidIndex(2));
}

void tst_HbSitStandPresets::roundTrip_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("built-in list") << QByteArray();
    QTest::newRow("organisation list") << customText();
    // 0 and 500 are read as 1 and 120. The clamped values are the ones written, so the second read
    // must give the same preset.
    QTest::newRow("clamped values") << document(QJsonArray{presetObject(QStringLiteral("x"), 0, 500)});
    QTest::newRow("built-in name among others")
        << document(QJsonArray{presetObject(QStringLiteral("x"), 10, 10), presetObject(kBuiltInNames.at(2), 45, 15)});
}

void tst_HbSitStandPresets::roundTrip()
{
    QFETCH(QByteArray, text);

    HbSitStandPresets first;
    QVERIFY(first.fromJson(text));
    const QByteArray written = first.toJson();
    QVERIFY(written.contains('\n')); // indented

    // Built-in names are written as their source text, so they translate again.
    const QJsonArray array = QJsonDocument::fromJson(written).object().value(QStringLiteral("SitStandPresets")).toArray();
    QCOMPARE(array.size(), first.presets->size());
    // Writing the translated name would tie the document to one language, and a later read would
    // no longer recognise the name as built in.
    for (const QJsonValue &element : array)
        QVERIFY(!element.toObject().value(QStringLiteral("Name")).toString().startsWith(QLatin1String("[fr]")));

    // Created only after the first read, which may itself have logged that defaults were used. The
    // second read finds a complete list, so it must log nothing in this category, even when that
    // list equals the built-in one.
    const test::LogReader reader;
    HbSitStandPresets second;
    QVERIFY(second.fromJson(written));
    QCOMPARE(describe(second), describe(first));
    QCOMPARE(*second.presets, *first.presets);
    QCOMPARE(reader.newMessages(kPresetsCategory), QStringList());
}

QM_TEST_GUILESS_MAIN(tst_HbSitStandPresets)
#include "tst_HbSitStandPresets.moc"
