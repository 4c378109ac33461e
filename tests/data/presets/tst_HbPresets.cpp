// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "data/presets/HbBreakEnforcement.h"
#include "data/presets/HbPresets.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaEnum>
#include <QTest>
#include <QTranslator>

#include <functional>

namespace {

// Log categories of the code under test. The tests pick out messages by these exact names, so a
// category renamed in the product makes the expected errors seem to be absent.
const QString kPresetsCategory = QStringLiteral("data.HbPresets");
const QString kBreakCategory = QStringLiteral("data.HbBreakPresets");
const QString kFrequencyCategory = QStringLiteral("data.HbFrequencyPresets");
const QString kEnforcementCategory = QStringLiteral("data.HbEnforcementPresets");
// The notice logged when the built-in set takes over. It comes under kPresetsCategory and is no
// error, so presetErrors() leaves it out and fromJson() counts it separately.
const QString kUsingDefaults = QStringLiteral("Using default presets");

// Gives every built-in break-preset name a visible translation.
class PrefixTranslator : public QTranslator
{
public:
    // Answers for the HbBreakPreset context alone. The null string for other contexts tells Qt
    // that there is no translation here, so it goes on to the next translator or the source text.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "HbBreakPreset") == 0)
            return QStringLiteral("[de] ") + QString::fromUtf8(sourceText);
        return QString();
    }
    // The base class calls itself empty while no translation file is loaded, and Qt then treats
    // the installation as having added nothing.
    bool isEmpty() const override { return false; }
};

// The source texts of the built-in names, in the order of the built-in break presets.
// breakValues_data(), builtInDescription() and writtenNamesAreSourceText() use them by position.
const QStringList kBuiltInNames{
    QStringLiteral("Occasional alerts which never interrupt your work"),
    QStringLiteral("More frequent alerts when you forget to take a break"),
    QStringLiteral("Alerts may interrupt work. Get a better wellbeing score"),
    QStringLiteral("Settings to help you recover from injury or discomfort"),
};

// The expected form of a built-in name after reading. The prefix must be the one that
// PrefixTranslator adds.
QString translated(const QString &name)
{
    return QStringLiteral("[de] ") + name;
}

// The order must match the value list in frequencyField(), which finds a value by the position of
// its key here. The data functions also make one "missing key" row from each entry.
const QStringList kFrequencyKeys{
    QStringLiteral("MicropauseEnabled"), QStringLiteral("MicropauseInterval"),
    QStringLiteral("MicropauseDuration"), QStringLiteral("RestBreakEnabled"),
    QStringLiteral("RestBreakInterval"), QStringLiteral("RestBreakDuration"),
    QStringLiteral("DailyLimitEnabled"), QStringLiteral("DailyLimitInterval"),
    QStringLiteral("WeeklyLimitEnabled"), QStringLiteral("WeeklyLimitInterval"),
};

// The four levels come first because enforcementValues_data() takes them with mid(0, 4), and
// enforcementField() lists its values in this same order. It is not the argument order of
// enforcementObject(), which pairs each count with its level.
const QStringList kEnforcementKeys{
    QStringLiteral("MicropauseEnforcement"), QStringLiteral("RestBreakEnforcement"),
    QStringLiteral("DailyLimitEnforcement"), QStringLiteral("WeeklyLimitEnforcement"),
    QStringLiteral("RestBreakAlertsCount"), QStringLiteral("DailyLimitAlertsCount"),
    QStringLiteral("WeeklyLimitAlertsCount"),
};

const QStringList kBreakKeys{QStringLiteral("Name"), QStringLiteral("Frequency"),
                             QStringLiteral("Enforcement")};

// One flag switches the micropause, the rest break and the daily limit together. The weekly limit
// is written as false, which is also what the reader makes of any value there.
QJsonObject frequencyObject(bool enabled, int mi, int md, int ri, int rd, int di, int wi)
{
    return QJsonObject{{QStringLiteral("MicropauseEnabled"), enabled},
                       {QStringLiteral("MicropauseInterval"), mi},
                       {QStringLiteral("MicropauseDuration"), md},
                       {QStringLiteral("RestBreakEnabled"), enabled},
                       {QStringLiteral("RestBreakInterval"), ri},
                       {QStringLiteral("RestBreakDuration"), rd},
                       {QStringLiteral("DailyLimitEnabled"), enabled},
                       {QStringLiteral("DailyLimitInterval"), di},
                       {QStringLiteral("WeeklyLimitEnabled"), false},
                       {QStringLiteral("WeeklyLimitInterval"), wi}};
}

// The arguments follow the order that describe() prints: the micropause level, then count and
// level for rest break, daily and weekly limit. So (3, 3, 3, 1, 4, 2, 5) reads back as
// "enforcement 3 | 3 3 | 1 4 | 2 5".
QJsonObject enforcementObject(int me, int rc, int re, int dc, int de, int wc, int we)
{
    return QJsonObject{{QStringLiteral("MicropauseEnforcement"), me},
                       {QStringLiteral("RestBreakAlertsCount"), rc},
                       {QStringLiteral("RestBreakEnforcement"), re},
                       {QStringLiteral("DailyLimitAlertsCount"), dc},
                       {QStringLiteral("DailyLimitEnforcement"), de},
                       {QStringLiteral("WeeklyLimitAlertsCount"), wc},
                       {QStringLiteral("WeeklyLimitEnforcement"), we}};
}

// The two numbers are positions in the frequency and enforcement lists of the same document, not
// values of their own.
QJsonObject breakObject(const QString &name, int frequency, int enforcement)
{
    return QJsonObject{{QStringLiteral("Name"), name},
                       {QStringLiteral("Frequency"), frequency},
                       {QStringLiteral("Enforcement"), enforcement}};
}

// An organisation's set that differs from the built-in one everywhere, with a key of the
// server's object that the presets ignore.
QJsonObject customDocument()
{
    // The numbers lie inside the reader's limits, so they come back unchanged. The break presets
    // point crosswise, 0 to 1 and 1 to 0, which exposes swapped indexes. Both defaults are 1, so a
    // default that was really read differs from the 0 of a new object.
    return QJsonObject{
        {QStringLiteral("FrequencyPresets"),
         QJsonArray{frequencyObject(false, 600, 10, 4000, 400, 25000, 150000),
                    frequencyObject(true, 200, 20, 1200, 120, 7200, 72000)}},
        {QStringLiteral("EnforcementPresets"),
         QJsonArray{enforcementObject(3, 3, 3, 1, 4, 2, 5), enforcementObject(0, 1, -1, 3, 0, 1, 1)}},
        {QStringLiteral("BreaksPresets"),
         QJsonArray{breakObject(QStringLiteral("Team standard"), 0, 1),
                    breakObject(QStringLiteral("Team strict"), 1, 0)}},
        {QStringLiteral("DefaultFrequency"), 1},
        {QStringLiteral("DefaultEnforcement"), 1},
        {QStringLiteral("SomethingElse"), QStringLiteral("ignored")},
    };
}

QByteArray text(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Each call starts from a fresh customDocument(), so a change made for one data row cannot reach
// another.
QByteArray customText(const std::function<void(QJsonObject &)> &change)
{
    QJsonObject document = customDocument();
    change(document);
    return text(document);
}

// Replaces one member of one element of one of the document's arrays (an undefined value
// removes the member; a non-object element replaces the element).
QByteArray customWithElement(const QString &array, int index, const QString &key, const QJsonValue &value)
{
    // The index must exist in the array. Qt's JSON accessors return copies, so the changed element
    // has to be put back into the array and the array back into the document; without either step
    // the text would be the unchanged set.
    return customText([&](QJsonObject &document) {
        QJsonArray elements = document.value(array).toArray();
        QJsonObject element = elements.at(index).toObject();
        // Undefined means "no such key". A JSON null is a value and is inserted like the others,
        // which keeps "key missing" and "key null" apart.
        if (value.isUndefined())
            element.remove(key);
        else
            element.insert(key, value);
        elements.replace(index, element);
        document.insert(array, elements);
    });
}

// Flags print as 1 or 0. The first built-in preset reads "frequency 1 480 6 | 1 3600 240 | 1 28800
// | 0 144000", with groups for micropause, rest break, daily limit and weekly limit.
QString describe(const HbFrequencyPreset &p)
{
    return QStringLiteral("frequency %1 %2 %3 | %4 %5 %6 | %7 %8 | %9 %10")
        .arg(p.micropauseEnabled).arg(p.micropauseInterval).arg(p.micropauseDuration)
        .arg(p.restBreakEnabled).arg(p.restBreakInterval).arg(p.restBreakDuration)
        .arg(p.dailyLimitEnabled).arg(p.dailyLimitInterval)
        .arg(p.weeklyLimitEnabled).arg(p.weeklyLimitInterval);
}

// The micropause has a level but no alerts count, so its group holds one number and the other
// groups hold count and level.
QString describe(const HbEnforcementPreset &p)
{
    return QStringLiteral("enforcement %1 | %2 %3 | %4 %5 | %6 %7")
        .arg(p.micropauseEnforcement)
        .arg(p.restBreakAlertsCount).arg(p.restBreakEnforcement)
        .arg(p.dailyLimitAlertsCount).arg(p.dailyLimitEnforcement)
        .arg(p.weeklyLimitAlertsCount).arg(p.weeklyLimitEnforcement);
}

QString describe(const HbBreakPreset &p)
{
    // The name is filled in last. Chained arg() calls search the text again each time, so a
    // percent marker inside a name filled in earlier could be taken for a placeholder.
    return QStringLiteral("break f%1 e%2 '%3'").arg(p.frequencyIndex).arg(p.enforcementIndex).arg(p.name);
}

// Every list element and the six indexes, one line each, so a failure shows what differs.
QStringList describe(const HbPresets &presets)
{
    // The order is part of the contract: frequencies, enforcements, breaks, then the two index
    // lines. lookups() finds single presets in the result by line number. as_const keeps the loops
    // from detaching the lists, which copies of HbPresets share.
    QStringList lines;
    for (const HbFrequencyPreset &p : std::as_const(*presets.frequencyPresets))
        lines << describe(p);
    for (const HbEnforcementPreset &p : std::as_const(*presets.enforcementPresets))
        lines << describe(p);
    for (const HbBreakPreset &p : std::as_const(*presets.breakPresets))
        lines << describe(p);
    lines << QStringLiteral("frequency default %1 range %2..%3")
                 .arg(presets.defaultFrequencyIndex).arg(presets.lowestFrequencyIndex)
                 .arg(presets.highestFrequencyIndex)
          << QStringLiteral("enforcement default %1 range %2..%3")
                 .arg(presets.defaultEnforcementIndex).arg(presets.lowestEnforcementIndex)
                 .arg(presets.highestEnforcementIndex);
    return lines;
}

// The built-in set as it must read, written out independently of the product code.
QStringList builtInDescription()
{
    return QStringList{
        QStringLiteral("frequency 1 480 6 | 1 3600 240 | 1 28800 | 0 144000"),
        QStringLiteral("frequency 1 360 6 | 1 3300 300 | 1 21600 | 0 144000"),
        QStringLiteral("frequency 1 360 8 | 1 3000 300 | 1 21600 | 0 144000"),
        QStringLiteral("frequency 1 300 10 | 1 2400 300 | 1 21600 | 0 126000"),
        QStringLiteral("frequency 1 240 15 | 1 2400 600 | 1 18000 | 0 108000"),
        QStringLiteral("frequency 1 180 30 | 1 1500 900 | 1 10800 | 0 54000"),
        QStringLiteral("enforcement 0 | 1 0 | 1 0 | 1 0"),
        QStringLiteral("enforcement 1 | 2 1 | 2 1 | 2 1"),
        QStringLiteral("enforcement 2 | 2 2 | 3 2 | 3 2"),
        QStringLiteral("enforcement 5 | 2 2 | 3 2 | 3 2"),
        QStringLiteral("enforcement 5 | 3 4 | 3 2 | 3 2"),
        QStringLiteral("break f1 e1 '%1'").arg(translated(kBuiltInNames.at(0))),
        QStringLiteral("break f1 e2 '%1'").arg(translated(kBuiltInNames.at(1))),
        QStringLiteral("break f2 e3 '%1'").arg(translated(kBuiltInNames.at(2))),
        QStringLiteral("break f4 e4 '%1'").arg(translated(kBuiltInNames.at(3))),
        QStringLiteral("frequency default 1 range 0..5"),
        QStringLiteral("enforcement default 1 range 0..4"),
    };
}

// What customDocument() must read as. The parameters change just the two default indexes, for
// documents that leave them out or hold something unusable there.
QStringList customDescription(int defaultFrequency = 1, int defaultEnforcement = 1)
{
    return QStringList{
        QStringLiteral("frequency 0 600 10 | 0 4000 400 | 0 25000 | 0 150000"),
        QStringLiteral("frequency 1 200 20 | 1 1200 120 | 1 7200 | 0 72000"),
        QStringLiteral("enforcement 3 | 3 3 | 1 4 | 2 5"),
        QStringLiteral("enforcement 0 | 1 -1 | 3 0 | 1 1"),
        QStringLiteral("break f0 e1 'Team standard'"),
        QStringLiteral("break f1 e0 'Team strict'"),
        QStringLiteral("frequency default %1 range 0..1").arg(defaultFrequency),
        QStringLiteral("enforcement default %1 range 0..1").arg(defaultEnforcement),
    };
}

int frequencyField(const HbFrequencyPreset &p, const QString &key)
{
    // The flags become 0 or 1, so one int column can hold the expected value of any key.
    const QList<int> values{p.micropauseEnabled, p.micropauseInterval, p.micropauseDuration,
                            p.restBreakEnabled, p.restBreakInterval, p.restBreakDuration,
                            p.dailyLimitEnabled, p.dailyLimitInterval,
                            p.weeklyLimitEnabled, p.weeklyLimitInterval};
    // A key that is not in the list has index -1 and gives -999, which no data row expects, so a
    // misspelt key fails the test.
    return values.value(kFrequencyKeys.indexOf(key), -999);
}

int enforcementField(const HbEnforcementPreset &p, const QString &key)
{
    // Levels first and counts after them, as in kEnforcementKeys. This differs from the order used
    // by describe().
    const QList<int> values{p.micropauseEnforcement, p.restBreakEnforcement,
                            p.dailyLimitEnforcement, p.weeklyLimitEnforcement,
                            p.restBreakAlertsCount, p.dailyLimitAlertsCount,
                            p.weeklyLimitAlertsCount};
    return values.value(kEnforcementKeys.indexOf(key), -999);
}

// Error lines of the four preset categories since the reader's mark, as "category: message".
QStringList presetErrors(const test::LogReader &reader)
{
    // The result is ordered by category and not by time. That is enough here because the tests
    // that use it expect at most one error.
    QStringList errors;
    for (const QString &category : {kPresetsCategory, kBreakCategory, kFrequencyCategory, kEnforcementCategory}) {
        const QStringList messages = reader.newMessages(category);
        for (const QString &message : messages) {
            if (message != kUsingDefaults)
                errors << category + QStringLiteral(": ") + message;
        }
    }
    return errors;
}

// A text that is no document makes fromJson() load the built-in set and return true. The result is
// dropped because the "empty text" row of fromJson_data() already checks it.
HbPresets builtInPresets()
{
    HbPresets presets;
    (void)presets.fromJson(QByteArray());
    return presets;
}

} // namespace

// QTest calls a slot named x once for each row that x_data() adds, or just once if there is no
// such function. A new test has to be declared among the private slots to be run at all.
class tst_HbPresets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void enforcementKeys();
    void newObjectIsEmpty();
    void fromJson_data();
    void fromJson();
    void truncatedTextNeverLosesBuiltIns();
    void frequencyValues_data();
    void frequencyValues();
    void enforcementValues_data();
    void enforcementValues();
    void breakValues_data();
    void breakValues();
    void missingKeyLeavesElementUntouched_data();
    void missingKeyLeavesElementUntouched();
    void elementsCarryNameLists();
    void previousDefaultsAreKept();
    void lookups_data();
    void lookups();
    void containsBreakPreset_data();
    void containsBreakPreset();
    void validRanges_data();
    void validRanges();
    void copiesShareLists();
    void staleCopyLookupStaysInsideLists();
    void neverLoadedLookupGivesZeroFilledPreset();
    void roundTrip_data();
    void roundTrip();
    void writtenNamesAreSourceText();

private:
    // Has to outlive the tests, because the application keeps just a pointer to it. The
    // QTranslator destructor takes it off the application again.
    PrefixTranslator m_translator;
};

void tst_HbPresets::initTestCase()
{
    // The tests count log lines, so the lowest level is switched on; a higher threshold could hide
    // a message that a test expects.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    // Installed before any preset is made, because a preset carries the translated names along
    // with it.
    QCoreApplication::installTranslator(&m_translator);
}

void tst_HbPresets::cleanup()
{
    // Runs after each test function and each data row, also when it failed.
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbPresets::enforcementKeys()
{
    const QMetaEnum levels = QMetaEnum::fromType<HbBreakEnforcement::Flag>();
    // INVALID_VALUE is a declared key as well, so it counts along with the six levels 0 to 5. A
    // level added to the enum fails here first.
    QCOMPARE(levels.keyCount(), 7);
    QCOMPARE(QByteArray(levels.valueToKey(HbBreakEnforcement::INVALID_VALUE)), QByteArray("INVALID_VALUE"));
    // The presets store levels as plain numbers, so these pairs must stay fixed: with other
    // numbers an existing document would mean something else. valueToKey() gives null for an
    // unknown number, which becomes an empty array and fails the comparison.
    QCOMPARE(QByteArray(levels.valueToKey(0)), QByteArray("QUIET"));
    QCOMPARE(QByteArray(levels.valueToKey(1)), QByteArray("LOW"));
    QCOMPARE(QByteArray(levels.valueToKey(2)), QByteArray("MEDIUM_LOW"));
    QCOMPARE(QByteArray(levels.valueToKey(3)), QByteArray("MEDIUM"));
    QCOMPARE(QByteArray(levels.valueToKey(4)), QByteArray("MEDIUM_HIGH"));
    QCOMPARE(QByteArray(levels.valueToKey(5)), QByteArray("HIGH"));
}

void tst_HbPresets::newObjectIsEmpty()
{
    const HbPresets presets;
    // The lists exist from the start, though empty, so code may dereference them before anything
    // is loaded.
    QVERIFY(presets.breakPresets && presets.breakPresets->isEmpty());
    QVERIFY(presets.enforcementPresets && presets.enforcementPresets->isEmpty());
    QVERIFY(presets.frequencyPresets && presets.frequencyPresets->isEmpty());
    // No presets leave just the two index lines. The range 0..0 looks like one valid index
    // although the lists hold nothing; neverLoadedLookupGivesZeroFilledPreset() covers what a
    // lookup then does.
    QCOMPARE(describe(presets), (QStringList{QStringLiteral("frequency default 0 range 0..0"),
                                             QStringLiteral("enforcement default 0 range 0..0")}));
}

// Shows three outcomes: the document is taken; the built-in set replaces an unusable or
// inconsistent document and the result is true; or an element fails its own reader, where the
// built-in set is loaded too but the result is false.
void tst_HbPresets::fromJson_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("errors");    // "category: message", at most one

    const QStringList builtIn = builtInDescription();
    const QStringList none;
    const auto error = [](const QString &category, const QString &message) {
        return QStringList{category + QStringLiteral(": ") + message};
    };
    // A default-made QJsonValue is null, so the undefined one that asks customWithElement() to
    // remove a key has to be made explicitly.
    const QJsonValue missing(QJsonValue::Undefined);

    // Texts that are no usable document
    QTest::newRow("empty text") << QByteArray() << true << builtIn << none;
    QTest::newRow("garbage text") << QByteArray("{{{ not json at all") << true << builtIn << none;
    // The length is given because the text starts with a zero byte, where the constructor without
    // a length would stop and give an empty array.
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe{\"a\"", 7) << true << builtIn << none;
    // This row and the next two hold no object at the top, and they count as "no document" without
    // an error being logged.
    QTest::newRow("array root") << QByteArray("[1, 2, 3]") << true << builtIn << none;
    QTest::newRow("string root") << QByteArray("\"FrequencyPresets\"") << true << builtIn << none;
    QTest::newRow("null root") << QByteArray("null") << true << builtIn << none;
    QTest::newRow("empty object") << QByteArray("{}") << true << builtIn << none;
    // A complete, valid document with one brace too many. The whole text is refused, not just the
    // surplus.
    QTest::newRow("trailing garbage") << customText([](QJsonObject &) {}) + "}" << true << builtIn << none;

    // Accepted documents
    QTest::newRow("organisation set") << text(customDocument()) << true << customDescription() << none;
    // The default index keeps its earlier value when the key is absent, which is 0 in a new
    // object. Kept and read as 0 look alike here; previousDefaultsAreKept() tells them apart.
    QTest::newRow("no DefaultFrequency keeps 0")
        << customText([](QJsonObject &d) { d.remove(QStringLiteral("DefaultFrequency")); })
        << true << customDescription(0, 1) << none;
    QTest::newRow("no DefaultEnforcement keeps 0")
        << customText([](QJsonObject &d) { d.remove(QStringLiteral("DefaultEnforcement")); })
        << true << customDescription(1, 0) << none;
    QTest::newRow("DefaultFrequency as text reads 0")
        << customText([](QJsonObject &d) { d.insert(QStringLiteral("DefaultFrequency"), QStringLiteral("1")); })
        << true << customDescription(0, 1) << none;
    QTest::newRow("DefaultFrequency null reads 0")
        << customText([](QJsonObject &d) { d.insert(QStringLiteral("DefaultFrequency"), QJsonValue()); })
        << true << customDescription(0, 1) << none;
    // A number counts as an integer only if it is whole: 1.5 falls back to 0, while 1.0 in the
    // next row is read as 1.
    QTest::newRow("DefaultEnforcement fraction reads 0")
        << customText([](QJsonObject &d) { d.insert(QStringLiteral("DefaultEnforcement"), 1.5); })
        << true << customDescription(1, 0) << none;
    QTest::newRow("DefaultEnforcement whole double")
        << customText([](QJsonObject &d) { d.insert(QStringLiteral("DefaultEnforcement"), 1.0); })
        << true << customDescription(1, 1) << none;

    // Inconsistent sets: the built-in set replaces them, the result stays true
    QTest::newRow("DefaultFrequency too high")
        << customText([](QJsonObject &d) { d.insert(QStringLiteral("DefaultFrequency"), 2); })
        << true << builtIn << error(kPresetsCategory, QStringLiteral("Default frequency index is out of range."));
    QTest::newRow("DefaultFrequency negative")
        << customText([](QJsonObject &d) { d.insert(QStringLiteral("DefaultFrequency"), -1); })
        << true << builtIn << error(kPresetsCategory, QStringLiteral("Default frequency index is out of range."));
    QTest::newRow("DefaultEnforcement too high")
        << customText([](QJsonObject &d) { d.insert(QStringLiteral("DefaultEnforcement"), 2); })
        << true << builtIn << error(kPresetsCategory, QStringLiteral("Default enforcement index is out of range."));
    // One error is logged and not two, since checking ends at the first problem and the frequency
    // default comes before the enforcement default.
    QTest::newRow("both defaults out of range logs the first")
        << customText([](QJsonObject &d) {
               d.insert(QStringLiteral("DefaultFrequency"), 9);
               d.insert(QStringLiteral("DefaultEnforcement"), 9);
           })
        << true << builtIn << error(kPresetsCategory, QStringLiteral("Default frequency index is out of range."));
    // Six presets have the indexes 0 to 5, so 6 catches a check that compares with the size and
    // lets equality through. Enforcement 0 and the defaults stay valid, which leaves this index as
    // the sole problem.
    QTest::newRow("Frequency 6 against six presets")
        << customText([](QJsonObject &d) {
               QJsonArray six;
               for (int i = 0; i < 6; ++i)
                   six.append(frequencyObject(true, 300, 10, 3000, 300, 21600, 144000));
               d.insert(QStringLiteral("FrequencyPresets"), six);
               d.insert(QStringLiteral("BreaksPresets"), QJsonArray{breakObject(QStringLiteral("x"), 6, 0)});
           })
        << true << builtIn << error(kPresetsCategory, QStringLiteral("Frequency Preset ID out of range."));
    QTest::newRow("Frequency negative")
        << customWithElement(QStringLiteral("BreaksPresets"), 1, QStringLiteral("Frequency"), -1)
        << true << builtIn << error(kPresetsCategory, QStringLiteral("Frequency Preset ID out of range."));
    QTest::newRow("Enforcement past the list")
        << customWithElement(QStringLiteral("BreaksPresets"), 0, QStringLiteral("Enforcement"), 2)
        << true << builtIn << error(kPresetsCategory, QStringLiteral("Enforcement Preset ID out of range."));
    // Within a break preset the enforcement index is checked before the frequency index. The
    // second preset has a bad frequency too, but the check has already ended at the first.
    QTest::newRow("both indexes bad logs enforcement first")
        << customText([](QJsonObject &d) {
               d.insert(QStringLiteral("BreaksPresets"), QJsonArray{breakObject(QStringLiteral("x"), 7, 7),
                                                                    breakObject(QStringLiteral("y"), -1, 0)});
           })
        << true << builtIn << error(kPresetsCategory, QStringLiteral("Enforcement Preset ID out of range."));
    // Having no break presets counts as inconsistent, yet it is silent: this row and the next two
    // get the built-in set with no error line.
    QTest::newRow("no BreaksPresets key")
        << customText([](QJsonObject &d) { d.remove(QStringLiteral("BreaksPresets")); })
        << true << builtIn << none;
    QTest::newRow("empty break list")
        << customText([](QJsonObject &d) { d.insert(QStringLiteral("BreaksPresets"), QJsonArray()); })
        << true << builtIn << none;
    QTest::newRow("BreaksPresets not an array")
        << customText([](QJsonObject &d) { d.insert(QStringLiteral("BreaksPresets"), QJsonObject()); })
        << true << builtIn << none;
    // The first break preset names frequency 0, which an empty list does not have. The default
    // index 1 does not fit either, so the message also shows that the break presets are checked
    // before the defaults.
    QTest::newRow("empty frequency list")
        << customText([](QJsonObject &d) { d.insert(QStringLiteral("FrequencyPresets"), QJsonArray()); })
        << true << builtIn << error(kPresetsCategory, QStringLiteral("Frequency Preset ID out of range."));
    QTest::newRow("no FrequencyPresets key")
        << customText([](QJsonObject &d) { d.remove(QStringLiteral("FrequencyPresets")); })
        << true << builtIn << error(kPresetsCategory, QStringLiteral("Frequency Preset ID out of range."));
    QTest::newRow("FrequencyPresets a number")
        << customText([](QJsonObject &d) { d.insert(QStringLiteral("FrequencyPresets"), 5); })
        << true << builtIn << error(kPresetsCategory, QStringLiteral("Frequency Preset ID out of range."));
    QTest::newRow("EnforcementPresets null")
        << customText([](QJsonObject &d) { d.insert(QStringLiteral("EnforcementPresets"), QJsonValue()); })
        << true << builtIn << error(kPresetsCategory, QStringLiteral("Enforcement Preset ID out of range."));
    // With both other lists absent the message is about enforcement, the index that is checked
    // first.
    QTest::newRow("only break presets")
        << text(QJsonObject{{QStringLiteral("BreaksPresets"), customDocument().value(QStringLiteral("BreaksPresets"))}})
        << true << builtIn << error(kPresetsCategory, QStringLiteral("Enforcement Preset ID out of range."));

    // Elements that fail their reader: built-in set, result false
    for (const QString &key : kFrequencyKeys) {
        // The key is taken from the second preset, so a valid first one does not save the
        // document.
        QTest::addRow("frequency preset without %s", qPrintable(key))
            << customWithElement(QStringLiteral("FrequencyPresets"), 1, key, missing)
            << false << builtIn << error(kFrequencyCategory, QStringLiteral("Value %1 undefined.").arg(key));
    }
    for (const QString &key : kEnforcementKeys) {
        QTest::addRow("enforcement preset without %s", qPrintable(key))
            << customWithElement(QStringLiteral("EnforcementPresets"), 0, key, missing)
            << false << builtIn << error(kEnforcementCategory, QStringLiteral("Value %1 undefined.").arg(key));
    }
    for (const QString &key : kBreakKeys) {
        QTest::addRow("break preset without %s", qPrintable(key))
            << customWithElement(QStringLiteral("BreaksPresets"), 1, key, missing)
            << false << builtIn << error(kBreakCategory, QStringLiteral("Value %1 undefined.").arg(key));
    }
    // A number turns into an empty object when read as one, so the first key the reader looks for
    // is reported. The next two rows do the same for the other kinds.
    QTest::newRow("frequency element a number")
        << customText([](QJsonObject &d) { d.insert(QStringLiteral("FrequencyPresets"), QJsonArray{42}); })
        << false << builtIn << error(kFrequencyCategory, QStringLiteral("Value MicropauseEnabled undefined."));
    QTest::newRow("enforcement element null")
        << customText([](QJsonObject &d) { d.insert(QStringLiteral("EnforcementPresets"), QJsonArray{QJsonValue()}); })
        << false << builtIn << error(kEnforcementCategory, QStringLiteral("Value MicropauseEnforcement undefined."));
    QTest::newRow("break element a string")
        << customText([](QJsonObject &d) { d.insert(QStringLiteral("BreaksPresets"), QJsonArray{QStringLiteral("x")}); })
        << false << builtIn << error(kBreakCategory, QStringLiteral("Value Name undefined."));
    // The added element has its first key, so the error names the second one. The two good presets
    // before it are given up along with it.
    QTest::newRow("bad element after good ones")
        << customText([](QJsonObject &d) {
               QJsonArray list = d.value(QStringLiteral("FrequencyPresets")).toArray();
               list.append(QJsonObject{{QStringLiteral("MicropauseEnabled"), true}});
               d.insert(QStringLiteral("FrequencyPresets"), list);
           })
        << false << builtIn << error(kFrequencyCategory, QStringLiteral("Value MicropauseInterval undefined."));
    // 5 is the highest level, so 6 lies just above the accepted range and the -2 of the next row
    // just below it.
    QTest::newRow("MicropauseEnforcement 6")
        << customWithElement(QStringLiteral("EnforcementPresets"), 1, QStringLiteral("MicropauseEnforcement"), 6)
        << false << builtIn
        << error(kEnforcementCategory, QStringLiteral("Value MicropauseEnforcement is not a valid break enforcement."));
    QTest::newRow("WeeklyLimitEnforcement -2")
        << customWithElement(QStringLiteral("EnforcementPresets"), 0, QStringLiteral("WeeklyLimitEnforcement"), -2)
        << false << builtIn
        << error(kEnforcementCategory, QStringLiteral("Value WeeklyLimitEnforcement is not a valid break enforcement."));
    // Level 9 is invalid and a later key is missing. The level is reported, so the reader judges
    // each level as it reaches it and does not first look whether all keys are there.
    QTest::newRow("bad level checked before a later missing key")
        << customText([](QJsonObject &d) {
               QJsonObject element = enforcementObject(9, 1, 1, 1, 1, 1, 1);
               element.remove(QStringLiteral("DailyLimitEnforcement"));
               d.insert(QStringLiteral("EnforcementPresets"), QJsonArray{element});
           })
        << false << builtIn
        << error(kEnforcementCategory, QStringLiteral("Value MicropauseEnforcement is not a valid break enforcement."));
    // The default 50 would fail the consistency check, but the unreadable element ends the reading
    // before that check and makes the result false.
    QTest::newRow("reader failure wins over an inconsistent set")
        << customText([](QJsonObject &d) {
               d.insert(QStringLiteral("DefaultFrequency"), 50);
               d.insert(QStringLiteral("BreaksPresets"), QJsonArray{QJsonObject{}});
           })
        << false << builtIn << error(kBreakCategory, QStringLiteral("Value Name undefined."));
}

void tst_HbPresets::fromJson()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, result);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, errors);

    // Made before the call, because its mark decides which lines count as new; messages of earlier
    // rows stay out.
    const test::LogReader reader;
    HbPresets presets;
    QCOMPARE(presets.fromJson(text), result);
    QCOMPARE(describe(presets), expected);
    QCOMPARE(presetErrors(reader), errors);
    // The notice must come exactly once when the built-in set is used, whether the result was true
    // or false, and not at all for an accepted document.
    const bool builtIn = expected == builtInDescription();
    QCOMPARE(reader.newMessages(kPresetsCategory).count(kUsingDefaults), builtIn ? 1 : 0);
}

void tst_HbPresets::truncatedTextNeverLosesBuiltIns()
{
    const QByteArray full = text(customDocument());
    // Stops one short of the full size, since the complete text is valid. Each shorter piece lacks
    // the closing brace, starting with length 0, and must give the built-in set with a true
    // result.
    for (int length = 0; length < full.size(); ++length) {
        HbPresets presets;
        QVERIFY(presets.fromJson(full.left(length)));
        QCOMPARE(describe(presets), builtInDescription());
    }
}

void tst_HbPresets::frequencyValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("expected");

    // The rows pin both ends of each range. Values outside are moved to the nearer limit and do
    // not fail the reader: 10 becomes 30 and 3000 becomes 2700.
    const QString mi = QStringLiteral("MicropauseInterval");
    QTest::newRow("MicropauseInterval 10 reads 30") << mi << QJsonValue(10) << 30;
    // A value of the wrong type ends up at the lower limit, even when its text holds a number
    // inside the range. The fraction, bool and array rows behave in the same way.
    QTest::newRow("MicropauseInterval text reads 30") << mi << QJsonValue(QStringLiteral("480")) << 30;
    QTest::newRow("MicropauseInterval 3000 reads 2700") << mi << QJsonValue(3000) << 2700;
    QTest::newRow("MicropauseInterval whole double") << mi << QJsonValue(480.0) << 480;
    QTest::newRow("MicropauseInterval fraction reads 30") << mi << QJsonValue(480.5) << 30;
    QTest::newRow("MicropauseInterval bool reads 30") << mi << QJsonValue(true) << 30;
    QTest::newRow("MicropauseInterval array reads 30") << mi << QJsonValue(QJsonArray{480}) << 30;
    QTest::newRow("MicropauseInterval too big for int reads 30") << mi << QJsonValue(1e12) << 30;
    // The smallest int can be represented, unlike the 1e12 of the row before, and reaches the
    // lower limit by clamping.
    QTest::newRow("MicropauseInterval int minimum") << mi << QJsonValue(double(INT_MIN)) << 30;
    QTest::newRow("MicropauseDuration 4 reads 5") << QStringLiteral("MicropauseDuration") << QJsonValue(4) << 5;
    QTest::newRow("MicropauseDuration 61 reads 60") << QStringLiteral("MicropauseDuration") << QJsonValue(61) << 60;
    QTest::newRow("RestBreakInterval 599 reads 600") << QStringLiteral("RestBreakInterval") << QJsonValue(599) << 600;
    QTest::newRow("RestBreakInterval 7201 reads 7200") << QStringLiteral("RestBreakInterval") << QJsonValue(7201) << 7200;
    QTest::newRow("RestBreakDuration null reads 60") << QStringLiteral("RestBreakDuration") << QJsonValue() << 60;
    QTest::newRow("RestBreakDuration 3601 reads 3600") << QStringLiteral("RestBreakDuration") << QJsonValue(3601) << 3600;
    QTest::newRow("DailyLimitInterval 0 reads 1800") << QStringLiteral("DailyLimitInterval") << QJsonValue(0) << 1800;
    QTest::newRow("DailyLimitInterval 50000 reads 43200") << QStringLiteral("DailyLimitInterval") << QJsonValue(50000) << 43200;
    QTest::newRow("WeeklyLimitInterval 1 reads 1800") << QStringLiteral("WeeklyLimitInterval") << QJsonValue(1) << 1800;
    QTest::newRow("WeeklyLimitInterval 300000 reads 216000") << QStringLiteral("WeeklyLimitInterval") << QJsonValue(300000) << 216000;
    // The weekly limit stays off whatever the document says, although its key must be present, as
    // missingKeyLeavesElementUntouched() shows.
    QTest::newRow("WeeklyLimitEnabled true stays off") << QStringLiteral("WeeklyLimitEnabled") << QJsonValue(true) << 0;
    QTest::newRow("WeeklyLimitEnabled null stays off") << QStringLiteral("WeeklyLimitEnabled") << QJsonValue() << 0;
    QTest::newRow("MicropauseEnabled true") << QStringLiteral("MicropauseEnabled") << QJsonValue(true) << 1;
    // Only a real JSON boolean counts as a flag. The text "true" and the number 1 both read as
    // off.
    QTest::newRow("MicropauseEnabled text reads false") << QStringLiteral("MicropauseEnabled") << QJsonValue(QStringLiteral("true")) << 0;
    QTest::newRow("MicropauseEnabled 1 reads false") << QStringLiteral("MicropauseEnabled") << QJsonValue(1) << 0;
    QTest::newRow("RestBreakEnabled null reads false") << QStringLiteral("RestBreakEnabled") << QJsonValue() << 0;
    QTest::newRow("DailyLimitEnabled false") << QStringLiteral("DailyLimitEnabled") << QJsonValue(false) << 0;
}

void tst_HbPresets::frequencyValues()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(int, expected);

    // The base object is valid in every key, so the result depends on the one value inserted over
    // it.
    QJsonObject object = frequencyObject(true, 480, 6, 3600, 240, 28800, 144000);
    object.insert(key, value);
    HbFrequencyPreset preset;
    const test::LogReader reader;
    QVERIFY(preset.fromJson(object));
    QCOMPARE(frequencyField(preset, key), expected);
    // Moving a value into its range is silent, unlike a missing key.
    QCOMPARE(reader.newMessages(kFrequencyCategory), QStringList());

    // The same value inside a whole document
    HbPresets presets;
    // Reads the value once more as part of a whole document, to show that the list reader applies
    // the same rules and that a clamped value does not bring in the built-in set.
    const QByteArray document = customWithElement(QStringLiteral("FrequencyPresets"), 0, key, value);
    QVERIFY(presets.fromJson(document));
    QCOMPARE(frequencyField(presets.frequencyPresets->at(0), key), expected);
}

void tst_HbPresets::enforcementValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("expected");

    // Levels are rejected outside -1 to 5, not moved into the range as counts are. The expected 0
    // in the two rejected rows is a filler that the test does not look at.
    for (const QString &key : kEnforcementKeys.mid(0, 4)) {
        QTest::addRow("%s 6 rejected", qPrintable(key)) << key << QJsonValue(6) << false << 0;
        QTest::addRow("%s -2 rejected", qPrintable(key)) << key << QJsonValue(-2) << false << 0;
        QTest::addRow("%s -1 accepted", qPrintable(key)) << key << QJsonValue(-1) << true << -1;
        QTest::addRow("%s 5 accepted", qPrintable(key)) << key << QJsonValue(5) << true << 5;
    }
    // A level of the wrong type reads as 0, which is the valid level QUIET, so the preset is
    // accepted. Only a whole number outside the range is refused.
    QTest::newRow("DailyLimitEnforcement text reads 0") << QStringLiteral("DailyLimitEnforcement")
                                                        << QJsonValue(QStringLiteral("3")) << true << 0;
    QTest::newRow("WeeklyLimitEnforcement fraction reads 0") << QStringLiteral("WeeklyLimitEnforcement")
                                                             << QJsonValue(2.5) << true << 0;
    QTest::newRow("RestBreakEnforcement null reads 0") << QStringLiteral("RestBreakEnforcement")
                                                       << QJsonValue() << true << 0;
    // The counts are limited to 1 to 3. A null reads as the lower limit, as it does for the
    // frequency values.
    QTest::newRow("RestBreakAlertsCount 0 reads 1") << QStringLiteral("RestBreakAlertsCount") << QJsonValue(0) << true << 1;
    QTest::newRow("RestBreakAlertsCount 7 reads 3") << QStringLiteral("RestBreakAlertsCount") << QJsonValue(7) << true << 3;
    QTest::newRow("RestBreakAlertsCount 2") << QStringLiteral("RestBreakAlertsCount") << QJsonValue(2) << true << 2;
    QTest::newRow("DailyLimitAlertsCount 0 reads 1") << QStringLiteral("DailyLimitAlertsCount") << QJsonValue(0) << true << 1;
    QTest::newRow("DailyLimitAlertsCount 50 reads 3") << QStringLiteral("DailyLimitAlertsCount") << QJsonValue(50) << true << 3;
    QTest::newRow("DailyLimitAlertsCount 2") << QStringLiteral("DailyLimitAlertsCount") << QJsonValue(2) << true << 2;
    QTest::newRow("WeeklyLimitAlertsCount null reads 1") << QStringLiteral("WeeklyLimitAlertsCount") << QJsonValue() << true << 1;
    QTest::newRow("WeeklyLimitAlertsCount 4 reads 3") << QStringLiteral("WeeklyLimitAlertsCount") << QJsonValue(4) << true << 3;
}

void tst_HbPresets::enforcementValues()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(bool, result);
    QFETCH(int, expected);

    QJsonObject object = enforcementObject(1, 2, 1, 2, 1, 2, 1);
    object.insert(key, value);
    HbEnforcementPreset preset;
    // A copy from before the reading. A rejected object must not leave the preset half filled with
    // the values that came before the bad one.
    const HbEnforcementPreset untouched = preset;
    const test::LogReader reader;
    QCOMPARE(preset.fromJson(object), result);
    if (result) {
        QCOMPARE(enforcementField(preset, key), expected);
        QCOMPARE(reader.newMessages(kEnforcementCategory), QStringList());
    } else {
        QCOMPARE(describe(preset), describe(untouched));
        // The message names the offending key, and there must be exactly one.
        QCOMPARE(reader.newMessages(kEnforcementCategory),
                 QStringList{QStringLiteral("Value %1 is not a valid break enforcement.").arg(key)});
    }
}

void tst_HbPresets::breakValues_data()
{
    QTest::addColumn<QJsonValue>("name");
    QTest::addColumn<QJsonValue>("frequency");
    QTest::addColumn<QJsonValue>("enforcement");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<int>("expectedFrequency");
    QTest::addColumn<int>("expectedEnforcement");

    for (int i = 0; i < kBuiltInNames.size(); ++i) {
        // A name equal to a built-in source text is shown in the user's language. The indexes 1
        // and 2 play no part in that: the name alone decides.
        QTest::addRow("built-in name %d translated", i)
            << QJsonValue(kBuiltInNames.at(i)) << QJsonValue(1) << QJsonValue(2) << translated(kBuiltInNames.at(i)) << 1 << 2;
    }
    // The match is exact, including case, so a name that differs just in its capitals is taken for
    // the organisation's own and left alone.
    QTest::newRow("lower-case built-in name kept as read")
        << QJsonValue(kBuiltInNames.at(0).toLower()) << QJsonValue(0) << QJsonValue(0)
        << kBuiltInNames.at(0).toLower() << 0 << 0;
    QTest::newRow("organisation name kept")
        << QJsonValue(QStringLiteral("Unsere Pausen")) << QJsonValue(3) << QJsonValue(4)
        << QStringLiteral("Unsere Pausen") << 3 << 4;
    // A name that is no text becomes empty and the preset is still accepted. Just a missing key
    // makes the reader fail.
    QTest::newRow("name a number reads empty")
        << QJsonValue(5) << QJsonValue(0) << QJsonValue(0) << QString() << 0 << 0;
    QTest::newRow("name null reads empty")
        << QJsonValue() << QJsonValue(0) << QJsonValue(0) << QString() << 0 << 0;
    // A single break preset does not know how long the lists are, so it takes 99 and -3 as they
    // are. The range check follows in HbPresets::fromJson(), once the lists are there.
    QTest::newRow("indexes not range-checked")
        << QJsonValue(QStringLiteral("x")) << QJsonValue(99) << QJsonValue(-3) << QStringLiteral("x") << 99 << -3;
    QTest::newRow("indexes as text read 0")
        << QJsonValue(QStringLiteral("x")) << QJsonValue(QStringLiteral("2")) << QJsonValue(QStringLiteral("1"))
        << QStringLiteral("x") << 0 << 0;
}

void tst_HbPresets::breakValues()
{
    QFETCH(QJsonValue, name);
    QFETCH(QJsonValue, frequency);
    QFETCH(QJsonValue, enforcement);
    QFETCH(QString, expectedName);
    QFETCH(int, expectedFrequency);
    QFETCH(int, expectedEnforcement);

    HbBreakPreset preset;
    // The three values go in as QJsonValue, so a row can give each key any JSON type.
    QVERIFY(preset.fromJson(QJsonObject{{QStringLiteral("Name"), name},
                                        {QStringLiteral("Frequency"), frequency},
                                        {QStringLiteral("Enforcement"), enforcement}}));
    QCOMPARE(preset.name, expectedName);
    QCOMPARE(preset.frequencyIndex, expectedFrequency);
    QCOMPARE(preset.enforcementIndex, expectedEnforcement);
}

void tst_HbPresets::missingKeyLeavesElementUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");

    // One row for each key of each kind, which shows that no key is optional, not even
    // WeeklyLimitEnabled, whose value has no effect.
    for (const QString &key : kFrequencyKeys)
        QTest::addRow("frequency %s", qPrintable(key)) << QStringLiteral("frequency") << key;
    for (const QString &key : kEnforcementKeys)
        QTest::addRow("enforcement %s", qPrintable(key)) << QStringLiteral("enforcement") << key;
    for (const QString &key : kBreakKeys)
        QTest::addRow("break %s", qPrintable(key)) << QStringLiteral("break") << key;
}

void tst_HbPresets::missingKeyLeavesElementUntouched()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);

    const test::LogReader reader;
    const QString message = QStringLiteral("Value %1 undefined.").arg(key);
    if (kind == QLatin1String("frequency")) {
        HbFrequencyPreset preset;
        // 7 is neither the start value nor anything in the object. It would be lost if the reader
        // reset or filled the preset before noticing the missing key.
        preset.micropauseInterval = 7;
        const QString before = describe(preset);
        QJsonObject object = frequencyObject(true, 480, 6, 3600, 240, 28800, 144000);
        object.remove(key);
        QVERIFY(!preset.fromJson(object));
        QCOMPARE(describe(preset), before);
        QCOMPARE(reader.newMessages(kFrequencyCategory), QStringList{message});
    } else if (kind == QLatin1String("enforcement")) {
        HbEnforcementPreset preset;
        // 7 lies outside the 1 to 3 that the reader can produce, so finding it afterwards proves
        // that the field was not written.
        preset.restBreakAlertsCount = 7;
        const QString before = describe(preset);
        QJsonObject object = enforcementObject(1, 2, 1, 2, 1, 2, 1);
        object.remove(key);
        QVERIFY(!preset.fromJson(object));
        QCOMPARE(describe(preset), before);
        QCOMPARE(reader.newMessages(kEnforcementCategory), QStringList{message});
    } else {
        HbBreakPreset preset;
        preset.name = QStringLiteral("before");
        preset.frequencyIndex = 7;
        const QString before = describe(preset);
        // The object's name and indexes differ from those set above, so a partly performed read
        // would show in the description.
        QJsonObject object = breakObject(QStringLiteral("after"), 1, 1);
        object.remove(key);
        QVERIFY(!preset.fromJson(object));
        QCOMPARE(describe(preset), before);
        QCOMPARE(reader.newMessages(kBreakCategory), QStringList{message});
    }
}

void tst_HbPresets::elementsCarryNameLists()
{
    const HbBreakPreset preset;
    QCOMPARE(preset.frequencyIndex, 0);
    QCOMPARE(preset.enforcementIndex, 0);
    QVERIFY(preset.name.isEmpty());
    // A new preset already has both name lists, in matching order, so position i of one translates
    // position i of the other.
    QCOMPARE(preset.builtInNames, kBuiltInNames);
    QStringList translatedNames;
    for (const QString &name : kBuiltInNames)
        translatedNames << translated(name);
    QCOMPARE(preset.translatedNames, translatedNames);

    const HbBreakPreset copy = preset;
    QCOMPARE(copy.builtInNames, kBuiltInNames);
    QCOMPARE(copy.translatedNames, translatedNames);

    // Presets made while loading must carry the same lists as one made directly.
    const HbPresets presets = builtInPresets();
    for (const HbBreakPreset &loaded : std::as_const(*presets.breakPresets))
        QCOMPARE(loaded.translatedNames, translatedNames);
}

void tst_HbPresets::previousDefaultsAreKept()
{
    HbPresets presets = builtInPresets();
    // Both defaults are 1 from the built-in set and stay so without the keys.
    QVERIFY(presets.fromJson(customText([](QJsonObject &d) {
        d.remove(QStringLiteral("DefaultFrequency"));
        d.remove(QStringLiteral("DefaultEnforcement"));
    })));
    // A new object would show 0 and 0 here, so the two ones come from the set loaded before.
    QCOMPARE(describe(presets), customDescription(1, 1));

    // The kept default 1 no longer fits a single frequency preset.
    const test::LogReader reader;
    // One frequency preset allows index 0 alone. The break preset is changed to 0 and 0 so that it
    // stays valid and the kept default is the only thing wrong.
    QVERIFY(presets.fromJson(customText([](QJsonObject &d) {
        d.remove(QStringLiteral("DefaultFrequency"));
        d.insert(QStringLiteral("FrequencyPresets"),
                 QJsonArray{frequencyObject(true, 300, 10, 3000, 300, 21600, 144000)});
        d.insert(QStringLiteral("BreaksPresets"), QJsonArray{breakObject(QStringLiteral("x"), 0, 0)});
    })));
    QCOMPARE(describe(presets), builtInDescription());
    QCOMPARE(presetErrors(reader),
             QStringList{kPresetsCategory + QStringLiteral(": Default frequency index is out of range.")});
}

void tst_HbPresets::lookups_data()
{
    QTest::addColumn<bool>("frequency");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");

    // For an index outside the range the lookup gives the preset at the default index, which is 1
    // in both built-in lists. It reports no error.
    QTest::newRow("frequency -1 gives the default") << true << -1 << 1;
    QTest::newRow("frequency 99 gives the default") << true << 99 << 1;
    QTest::newRow("frequency 6 gives the default") << true << 6 << 1;
    QTest::newRow("frequency 0") << true << 0 << 0;
    QTest::newRow("frequency 5") << true << 5 << 5;
    // There are five enforcement presets against six frequency presets, so 5 is already past the
    // end here but valid above.
    QTest::newRow("enforcement 5 gives the default") << false << 5 << 1;
    QTest::newRow("enforcement -1 gives the default") << false << -1 << 1;
    QTest::newRow("enforcement 0") << false << 0 << 0;
    QTest::newRow("enforcement 4") << false << 4 << 4;
}

void tst_HbPresets::lookups()
{
    QFETCH(bool, frequency);
    QFETCH(int, index);
    QFETCH(int, expected);

    const HbPresets presets = builtInPresets();
    if (frequency)
        QCOMPARE(describe(presets.frequencyPreset(index)), builtInDescription().at(expected));
    else
        QCOMPARE(describe(presets.enforcementPreset(index)), builtInDescription().at(6 + expected));
}

void tst_HbPresets::containsBreakPreset_data()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<bool>("expected");

    QTest::newRow("1 and 1") << 1 << 1 << true;
    QTest::newRow("1 and 2") << 1 << 2 << true;
    // 2 and 1 each occur in some built-in break preset, but in none together. The pair has to
    // match, not the single indexes.
    QTest::newRow("2 and 1") << 2 << 1 << false;
    QTest::newRow("2 and 3") << 2 << 3 << true;
    QTest::newRow("4 and 4") << 4 << 4 << true;
    // Both indexes are valid and still no break preset combines them, so this answer says nothing
    // about validity.
    QTest::newRow("0 and 0") << 0 << 0 << false;
    QTest::newRow("-1 and -1") << -1 << -1 << false;
}

void tst_HbPresets::containsBreakPreset()
{
    QFETCH(int, frequency);
    QFETCH(int, enforcement);
    QFETCH(bool, expected);

    QCOMPARE(builtInPresets().containsBreakPreset(frequency, enforcement), expected);
}

void tst_HbPresets::validRanges_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("frequency");
    QTest::addColumn<bool>("enforcement");

    QTest::newRow("-1") << -1 << false << false;
    QTest::newRow("0") << 0 << true << true;
    QTest::newRow("4") << 4 << true << true;
    // The two lists differ in length, so 5 is valid for one and not for the other; a mixed-up
    // range would show here.
    QTest::newRow("5") << 5 << true << false;
    QTest::newRow("6") << 6 << false << false;
}

void tst_HbPresets::validRanges()
{
    QFETCH(int, index);
    QFETCH(bool, frequency);
    QFETCH(bool, enforcement);

    const HbPresets presets = builtInPresets();
    QCOMPARE(presets.isValidFrequency(index), frequency);
    QCOMPARE(presets.isValidEnforcement(index), enforcement);
}

void tst_HbPresets::copiesShareLists()
{
    HbPresets first = builtInPresets();
    const HbPresets second = first;
    // Loads into the first object alone. The copy is const and still sees the new presets, because
    // copying HbPresets copies the pointers and not the lists.
    QVERIFY(first.fromJson(text(customDocument())));
    QCOMPARE(second.frequencyPresets->size(), 2);
    QCOMPARE(second.enforcementPresets->size(), 2);
    QCOMPARE(second.breakPresets->size(), 2);
    QCOMPARE(describe(second.breakPresets->at(1)), QStringLiteral("break f1 e0 'Team strict'"));
    // The indexes belong to each copy.
    QCOMPARE(second.highestFrequencyIndex, 5);
    // The copy keeps its own range 0..5 while the shared list has two entries. Its indexes and its
    // lists can therefore disagree after another copy has loaded.
    QCOMPARE(first.highestFrequencyIndex, 1);
}

void tst_HbPresets::staleCopyLookupStaysInsideLists()
{
    const HbPresets stale = builtInPresets();
    // Shares its lists with the stale object, so loading here swaps the presets under that one.
    HbPresets reloaded = stale;
    QVERIFY(reloaded.fromJson(text(customDocument())));

    // Index 4 is valid by the stale copy's range, but the shared list now holds two presets.
    QVERIFY(stale.isValidFrequency(4));
    // The lookup must also compare with the real size of the list. The range alone would let 4
    // through and read past the end; the answer is a default-made preset, not the one at the
    // default index.
    QCOMPARE(stale.frequencyPreset(4), HbFrequencyPreset());
    QCOMPARE(stale.enforcementPreset(3), HbEnforcementPreset());
    // Index 1 exists in the new list too, so the stale copy returns the organisation's preset and
    // not the built-in one it was made with.
    QCOMPARE(describe(stale.frequencyPreset(1)), customDescription().at(1));
}

void tst_HbPresets::neverLoadedLookupGivesZeroFilledPreset()
{
    const HbPresets presets;
    // Index 0 lies inside the range 0..0, yet the list is empty. Index 3 falls back to the default
    // 0, which is not there either, so both calls end with a default-made preset.
    QCOMPARE(presets.frequencyPreset(0), HbFrequencyPreset());
    QCOMPARE(presets.frequencyPreset(3), HbFrequencyPreset());
    QCOMPARE(presets.enforcementPreset(-1), HbEnforcementPreset());
    QVERIFY(!presets.containsBreakPreset(0, 0));
}

void tst_HbPresets::roundTrip_data()
{
    QTest::addColumn<QByteArray>("text");

    // Empty text loads the built-in set, so this row writes and reads back presets that never came
    // from a document.
    QTest::newRow("built-in set") << QByteArray();
    QTest::newRow("organisation set") << text(customDocument());
    // The name is translated on reading and must be turned back on writing. If the translated text
    // were written, the second reading would take it for an organisation's own name.
    QTest::newRow("organisation set with a built-in name")
        << customWithElement(QStringLiteral("BreaksPresets"), 0, QStringLiteral("Name"), kBuiltInNames.at(2));
    // 5 is read as 30 and written as 30, so the text written differs from the one read, but a
    // further round changes nothing.
    QTest::newRow("clamped values")
        << customWithElement(QStringLiteral("FrequencyPresets"), 1, QStringLiteral("MicropauseInterval"), 5);
    QTest::newRow("default indexes 0")
        << customText([](QJsonObject &d) {
               d.insert(QStringLiteral("DefaultFrequency"), 0);
               d.insert(QStringLiteral("DefaultEnforcement"), 0);
           });
}

void tst_HbPresets::roundTrip()
{
    QFETCH(QByteArray, text);

    HbPresets first;
    // Must succeed for each row: a failed reading would put the built-in set in place and the
    // comparison below would test that instead.
    QVERIFY(first.fromJson(text));
    const QByteArray written = first.toJson();
    QVERIFY(written.contains('\n')); // indented

    // Made after the first reading, whose notice about default presets must not be counted below.
    const test::LogReader reader;
    HbPresets second;
    QVERIFY(second.fromJson(written));
    QCOMPARE(describe(second), describe(first));
    // Compares the lists themselves and not the pointers, which differ because the two objects
    // were loaded separately.
    QCOMPARE(*second.frequencyPresets, *first.frequencyPresets);
    QCOMPARE(*second.enforcementPresets, *first.enforcementPresets);
    QCOMPARE(*second.breakPresets, *first.breakPresets);
    QCOMPARE(presetErrors(reader), QStringList());
    // The written built-in set has to be accepted as an ordinary document. Falling back to the
    // defaults would give equal presets and hide a writer that produces unusable text.
    QCOMPARE(reader.newMessages(kPresetsCategory).count(kUsingDefaults), 0);

    // Written again, the text is the same.
    QCOMPARE(QJsonDocument::fromJson(second.toJson()), QJsonDocument::fromJson(written));
}

void tst_HbPresets::writtenNamesAreSourceText()
{
    // Parsed as plain JSON and not through HbPresets, whose reader would translate the names again
    // and hide what was written.
    const QJsonObject root = QJsonDocument::fromJson(builtInPresets().toJson()).object();
    // Five keys and no more, so a key added to the output has to be added here as well.
    QCOMPARE(root.keys().size(), 5);
    QVERIFY(root.contains(QStringLiteral("FrequencyPresets")));
    QVERIFY(root.contains(QStringLiteral("EnforcementPresets")));
    QVERIFY(root.contains(QStringLiteral("BreaksPresets")));
    // The fallback -1 keeps a missing key or a value of another type from passing for a real
    // index.
    QCOMPARE(root.value(QStringLiteral("DefaultFrequency")).toInt(-1), 1);
    QCOMPARE(root.value(QStringLiteral("DefaultEnforcement")).toInt(-1), 1);

    const QJsonArray breaks = root.value(QStringLiteral("BreaksPresets")).toArray();
    // Checked before the loop, which would run zero times on an empty array and prove nothing.
    QCOMPARE(breaks.size(), 4);
    for (int i = 0; i < breaks.size(); ++i)
        QCOMPARE(breaks.at(i).toObject().value(QStringLiteral("Name")).toString(), kBuiltInNames.at(i));

    const QJsonObject first = root.value(QStringLiteral("FrequencyPresets")).toArray().at(0).toObject();
    QCOMPARE(first.keys().size(), kFrequencyKeys.size());
    // The value is fixed, but it must still be written, because the reader refuses a frequency
    // preset without this key.
    QCOMPARE(first.value(QStringLiteral("WeeklyLimitEnabled")), QJsonValue(false));
    // The last built-in enforcement preset, described as "enforcement 5 | 3 4 | 3 2 | 3 2". Its
    // rest break level 4 occurs nowhere else in the preset, so a value written under the wrong key
    // shows.
    const QJsonObject enforcement = root.value(QStringLiteral("EnforcementPresets")).toArray().at(4).toObject();
    QCOMPARE(enforcement.keys().size(), kEnforcementKeys.size());
    QCOMPARE(enforcement.value(QStringLiteral("RestBreakEnforcement")).toInt(-1), 4);
}

// The .moc file included after this line holds the meta-object code of the test class. It is
// needed because a class with Q_OBJECT is declared in a .cpp file here; without it the program
// does not link.
QM_TEST_GUILESS_MAIN(tst_HbPresets)
#include "tst_HbPresets.moc"
