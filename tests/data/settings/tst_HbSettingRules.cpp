// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingRecordMetadata.h"
#include "data/settings/HbSettingRules.h"

#include <QCoreApplication>
#include <QTest>

// Checks applySettingRules() with tables of setting id, stored value, metadata text and modified
// flag against the expected result. Each test function only calls check(), which parses the
// metadata of the current row, applies the rules and compares validity, type and value. The first
// four tables look mainly at one kind of rule: organisation value, range, list of allowed values,
// and text settings. The last one lets several rules meet in one row, so that their order decides
// the result.
class tst_HbSettingRules : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    // Qt Test runs the slot with the suffix _data first and then calls the slot of the same name
    // once for each row, so both names must stay in step.
    void organisationValue_data();
    void organisationValue();
    void range_data();
    void range();
    void allowedValues_data();
    void allowedValues();
    void texts_data();
    void texts();
    void rulesInOrder_data();
    void rulesInOrder();

private:
    // Shared helpers stay outside the slots section, because Qt Test would run a private slot as a
    // test of its own.
    static void addColumns();
    static void check();
};

namespace {
const QByteArray kInterval = R"({"Min": 1, "Max": 720})";
// Range and list cover the same positions, so a value clamped to 1 or 8 is already in the list and
// passes the second rule unchanged.
const QByteArray kBreakPosition = R"({"Min": 1, "Max": 8, "Flags": [1, 2, 3, 4, 5, 6, 7, 8]})";
const QByteArray kNotificationPosition = R"({"Min": 3, "Max": 8, "Flags": [3, 4, 5, 6, 7, 8]})";

// The order and types of the streamed values must match addColumns(), which has to run first.
// Plain literals turn into a QVariant at the call, so 5 is stored as an int and true as a bool,
// and check() compares that type too.
void addRow(const char *name, int id, const QVariant &value, const QByteArray &metadata, bool modified,
            const QVariant &expected)
{
    QTest::newRow(name) << id << value << metadata << modified << expected;
}
} // namespace

void tst_HbSettingRules::cleanup()
{
    // Runs after each data row, not once for each test function.
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSettingRules::addColumns()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("metadata");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QVariant>("expected");
}

// The result must match in type as well: the rules promise an integer after a clamp and a
// text for the text settings.
void tst_HbSettingRules::check()
{
    QFETCH(int, id);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, metadata);
    QFETCH(bool, modified);
    QFETCH(QVariant, expected);

    HbSettingRecordMetadata parsed;
    parsed.fromJson(metadata);
    const QVariant result = applySettingRules(id, value, parsed, modified);
    // Validity comes first, so that a missing value and an empty text are told apart before their
    // contents are compared.
    QCOMPARE(result.isValid(), expected.isValid());
    // QVariant compares numbers after promotion, so true equals 1. Without this line the row
    // "boolean becomes an integer" would pass even if the value stayed a bool.
    QCOMPARE(result.typeId(), expected.typeId());
    QCOMPARE(result, expected);
}

void tst_HbSettingRules::organisationValue_data()
{
    addColumns();
    // No row here has Min, Max or Flags, so only Value, Locked and the modified flag act. Without
    // a lock, 7 becomes 5 only while the setting is unmodified.
    const int id = HbSetting::EXERCISE_DISPLAY_COUNT;
    addRow("value forces an unchanged setting", id, 7, R"({"Value": 5})", false, 5);
    addRow("value yields to a modified setting", id, 7, R"({"Value": 5})", true, 7);
    addRow("locked value forces an unchanged setting", id, 7, R"({"Value": 5, "Locked": true})", false, 5);
    addRow("locked value forces a modified setting", id, 7, R"({"Value": 5, "Locked": true})", true, 5);
    addRow("unlocked value yields to a modified setting", id, 7, R"({"Value": 5, "Locked": false})", true, 7);
    addRow("lock without value forces nothing", id, 7, R"({"Locked": true})", true, 7);
    // A null Value counts as no Value. Even with the lock the stored 7 stays, rather than becoming
    // an invalid QVariant.
    addRow("null value forces nothing", id, 7, R"({"Value": null, "Locked": true})", false, 7);
    addRow("array value forces nothing", id, 7, R"({"Value": [5]})", false, 7);
    addRow("empty text value forces the empty text", id, 7, R"({"Value": ""})", false, QStringLiteral(""));
    addRow("boolean value", HbSetting::SHOW_TIPS, false, R"({"Value": true})", false, true);
    // 2.5 is neither rounded nor cut to 2: a number that is not whole gives the integer 0.
    addRow("value not whole forces 0", id, 7, R"({"Value": 2.5})", false, 0);
    addRow("no value keeps a missing value", id, QVariant(), R"({"Locked": true})", false, QVariant());
    addRow("value fills a missing value", id, QVariant(), R"({"Value": 5})", false, 5);
}

void tst_HbSettingRules::organisationValue()
{
    check();
}

void tst_HbSettingRules::range_data()
{
    addColumns();
    const int id = HbSetting::SYNCHRONIZE_INTERVAL;
    addRow("below Min", id, 0, kInterval, true, 1);
    addRow("above Max", id, 1000, kInterval, true, 720);
    addRow("inside", id, 30, kInterval, true, 30);
    addRow("at Min", id, 1, kInterval, true, 1);
    addRow("at Max", id, 720, kInterval, true, 720);
    // A range converts even when the value already fits: the text "15" lies within 1 to 720 and
    // comes back as the int 15.
    addRow("stored text becomes an integer", id, QStringLiteral("15"), kInterval, false, 15);
    addRow("text that is not a number counts as 0", id, QStringLiteral("soon"), kInterval, true, 1);
    addRow("missing value counts as 0", id, QVariant(), kInterval, false, 1);
    addRow("boolean becomes an integer", id, true, kInterval, true, 1);
    // Both limits are needed before the range applies. Here 0 stays 0, although Min alone would
    // ask for 1.
    addRow("Min alone clamps nothing", HbSetting::TIPS, 0, R"({"Min": 1})", true, 0);
    addRow("Max alone clamps nothing", id, 1000, R"({"Max": 720})", true, 1000);
    // With crossed limits Max has the last word: 0 is raised to 5 and then lowered to 3. The next
    // two rows reach 3 from 10 and from 4.
    addRow("Min above Max gives Max from below", id, 0, R"({"Min": 5, "Max": 3})", true, 3);
    addRow("Min above Max gives Max from above", id, 10, R"({"Min": 5, "Max": 3})", true, 3);
    addRow("Min above Max gives Max between", id, 4, R"({"Min": 5, "Max": 3})", true, 3);
    addRow("negative range", id, 0, R"({"Min": -10, "Max": -2})", true, -2);
    // The range does not look at the kind of setting: "F8" is no number, counts as 0 and is raised
    // to the integer 1.
    addRow("text setting is clamped too", HbSetting::HOTKEY, QStringLiteral("F8"), R"({"Min": 1, "Max": 2})", true, 1);
}

void tst_HbSettingRules::range()
{
    check();
}

void tst_HbSettingRules::allowedValues_data()
{
    addColumns();
    const int id = HbSetting::NOTIFICATION_ALERT_POSITION;
    addRow("notification position 2 clamped to Min", id, 2, kNotificationPosition, true, 3);
    addRow("notification position 6 kept", id, 6, kNotificationPosition, true, 6);
    addRow("break position 0 clamped to Min", HbSetting::BREAK_ALERT_POSITION, 0, kBreakPosition, true, 1);
    addRow("break position 9 clamped to Max", HbSetting::BREAK_ALERT_POSITION, 9, kBreakPosition, true, 8);

    // These rows have no Min and Max, so the list decides without a clamp before it.
    const int free = HbSetting::DO_NOT_DISTURB;
    addRow("in list kept", free, 4, R"({"Flags": [3, 4, 5]})", true, 4);
    addRow("outside becomes Value in list", free, 7, R"({"Flags": [3, 4, 5], "Value": 4})", true, 4);
    addRow("outside becomes first without Value", free, 7, R"({"Flags": [3, 4, 5]})", true, 3);
    addRow("outside becomes first when Value outside", free, 7, R"({"Flags": [3, 4, 5], "Value": 9})", true, 3);
    // The stored 4 is in the list, but the setting is unmodified, so Value replaces it with 9
    // first. 9 is outside the list and also useless as the fallback, which leaves the first entry,
    // 3.
    addRow("forced Value outside becomes first", free, 4, R"({"Flags": [3, 4, 5], "Value": 9})", false, 3);
    addRow("outside becomes first when Value null", free, 7, R"({"Flags": [3, 4, 5], "Value": null})", true, 3);
    addRow("missing value becomes first", free, QVariant(), R"({"Flags": [3, 4, 5]})", true, 3);
    // The text "5" matches the number 5 in the list and stays a text. Unlike the range, the list
    // does not convert a value it accepts.
    addRow("stored text in list kept", free, QStringLiteral("5"), R"({"Flags": [3, 4, 5]})", true,
           QStringLiteral("5"));
    addRow("empty list leaves the value", free, 7, R"({"Flags": []})", true, 7);
    addRow("list that is not an array leaves the value", free, 7, R"({"Flags": 5})", true, 7);
    // An empty list has no first entry to fall back on and does not bring in Value either: 7 stays
    // because it is modified.
    addRow("empty list with Value yields to a modified value", free, 7, R"({"Flags": [], "Value": 4})", true, 7);
    addRow("options restrict nothing", free, 7, R"({"Options": [1, 2]})", true, 7);
}

void tst_HbSettingRules::allowedValues()
{
    check();
}

void tst_HbSettingRules::texts_data()
{
    addColumns();
    const QByteArray none;
    addRow("support address gains a slash", HbSetting::SUPPORT_URL, QStringLiteral("https://help.example/q"), none,
           true, QStringLiteral("https://help.example/q/"));
    addRow("support address with slash kept", HbSetting::SUPPORT_URL, QStringLiteral("https://help.example/"), none,
           true, QStringLiteral("https://help.example/"));
    // A backslash at the end counts as a closing separator too, so no slash is added after it.
    addRow("support address with backslash kept", HbSetting::SUPPORT_URL, QStringLiteral("\\\\server\\help\\"),
           none, true, QStringLiteral("\\\\server\\help\\"));
    addRow("sync address gains a slash", HbSetting::SYNCHRONIZE_URL, QStringLiteral("https://sync.example"), none,
           false, QStringLiteral("https://sync.example/"));
    addRow("empty sync address stays empty", HbSetting::SYNCHRONIZE_URL, QStringLiteral(""), none, false,
           QStringLiteral(""));
    // The result must be a valid QString and not an invalid QVariant. LANGUAGE below shows that
    // this holds for certain text settings only.
    addRow("missing sync address is the empty text", HbSetting::SYNCHRONIZE_URL, QVariant(), none, false,
           QStringLiteral(""));
    addRow("missing display name is the empty text", HbSetting::APPLICATION_DISPLAY_NAME, QVariant(), none, false,
           QStringLiteral(""));
    addRow("display name gains no slash", HbSetting::APPLICATION_DISPLAY_NAME, QStringLiteral("Desk Buddy"), none,
           true, QStringLiteral("Desk Buddy"));
    addRow("contact gains no slash", HbSetting::SUPPORT_CONTACT, QStringLiteral("IT desk"), none, true,
           QStringLiteral("IT desk"));
    addRow("missing contact is the empty text", HbSetting::SUPPORT_CONTACT, QVariant(), none, true,
           QStringLiteral(""));
    addRow("other text settings untouched", HbSetting::LANGUAGE, QVariant(), none, true, QVariant());
    // The locked organisation address replaces the stored one first and gains its slash
    // afterwards. In the other order it would end without one.
    addRow("organisation address gains a slash", HbSetting::SUPPORT_URL, QStringLiteral("https://mine.example/"),
           R"({"Value": "https://org.example", "Locked": true})", true, QStringLiteral("https://org.example/"));
    addRow("metadata text not JSON leaves it unrestricted", HbSetting::SYNCHRONIZE_INTERVAL, 1000, "Min: 1", true,
           1000);
}

void tst_HbSettingRules::texts()
{
    check();
}

void tst_HbSettingRules::rulesInOrder_data()
{
    addColumns();
    // Value replaces 30 with 1000 before the clamp brings it to 720. A clamp done first would let
    // 1000 through.
    addRow("organisation value is clamped", HbSetting::SYNCHRONIZE_INTERVAL, 30,
           R"({"Min": 1, "Max": 720, "Value": 1000})", false, 720);
    addRow("locked value below the list", HbSetting::BREAK_ALERT_POSITION, 5,
           R"({"Min": 1, "Max": 8, "Flags": [1, 2, 3, 4, 5, 6, 7, 8], "Value": 0, "Locked": true})", true, 1);
    // 9 is within 1 to 9 but not in the list, so the list rule still has to act. It picks Value,
    // 2, rather than the first entry, 1.
    addRow("clamped into a gap of the list", HbSetting::BREAK_ALERT_POSITION, 9,
           R"({"Min": 1, "Max": 9, "Flags": [1, 2, 3], "Value": 2})", true, 2);
    // 5 passes both range and list, and without a lock the Value 8 has no say over a modified
    // setting.
    addRow("modified setting keeps its value", HbSetting::BREAK_ALERT_POSITION, 5,
           R"({"Min": 1, "Max": 8, "Flags": [1, 2, 3, 4, 5, 6, 7, 8], "Value": 8})", true, 5);
}

void tst_HbSettingRules::rulesInOrder()
{
    check();
}

QM_TEST_GUILESS_MAIN(tst_HbSettingRules)
#include "tst_HbSettingRules.moc"
