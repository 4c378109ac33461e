// SPDX-License-Identifier: MIT
#include "SettingStore.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "gui/framework/HbSettingComboBox.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {
// Checks HbSettingComboBox, which turns option texts and a setting's policy into items and keeps
// the current item in step with the stored value. putSetting() prepares value and policy, and
// setOptions() then fills the box, selects the row and applies the lock without a separate
// refresh(). A change of the current item is stored at once, while filling and refreshing must
// leave the store alone, which the tests prove by counting change rows.
const auto kSetting = HbSetting::BREAK_ALERT_POSITION;
const QString kLockText = QStringLiteral("Locked as per applicable Settings Policy");

// Reads the setting value kept as data in each item, in row order; this is what gets stored, not
// the row number.
QList<int> itemValues(const QComboBox &box)
{
    QList<int> values;
    for (int row = 0; row < box.count(); ++row)
        values.append(box.itemData(row).toInt());
    return values;
}

QStringList itemTexts(const QComboBox &box)
{
    QStringList texts;
    for (int row = 0; row < box.count(); ++row)
        texts.append(box.itemText(row));
    return texts;
}

// Values start at 1 and rows at 0, so value and row differ and a mix-up of the two would show.
const HbSettingComboBox::Options kOptions = {
    {1, QStringLiteral("one")}, {2, QStringLiteral("two")}, {3, QStringLiteral("three")}, {4, QStringLiteral("four")}};
} // namespace

class tst_HbSettingComboBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void items_data();
    void items();
    void valueWithoutItemSelectsFirstRow();
    void userChoiceIsStored();
    void refreshWritesNothing();
    void laterOptionsReplaceTexts();
    void lock();

private:
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbSettingComboBox::initTestCase()
{
    m_clock = std::make_unique<test::ManualClock>();
}

void tst_HbSettingComboBox::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSettingComboBox::items_data()
{
    QTest::addColumn<QByteArray>("policy");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("row");

    // Without a "Flags" list the options themselves decide: value 3 is the third item, which is
    // row 2.
    QTest::newRow("no list: every option in value order")
        << QByteArray("{}") << 3 << QList<int>{1, 2, 3, 4}
        << QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("four")}
        << 2;
    // The policy's order wins over the value order and options it leaves out are dropped, so value
    // 2 moves to row 1.
    QTest::newRow("list: its values in its order")
        << QByteArray(R"({"Flags": [4, 2]})") << 2 << QList<int>{4, 2}
        << QStringList{QStringLiteral("four"), QStringLiteral("two")} << 1;
    // Value 7 comes from the policy alone. It is offered under its number, so that a permitted
    // value stays selectable without a text.
    QTest::newRow("list value without text: its number")
        << QByteArray(R"({"Flags": [1, 7]})") << 7 << QList<int>{1, 7}
        << QStringList{QStringLiteral("one"), QStringLiteral("7")} << 1;
}

void tst_HbSettingComboBox::items()
{
    QFETCH(QByteArray, policy);
    QFETCH(int, value);
    QFETCH(QList<int>, values);
    QFETCH(QStringList, texts);
    QFETCH(int, row);

    test::putSetting(kSetting, value, policy);
    HbSettingComboBox box(kSetting, nullptr);
    box.setOptions(kOptions);
    QCOMPARE(itemValues(box), values);
    QCOMPARE(itemTexts(box), texts);
    QCOMPARE(box.currentIndex(), row);
}

// A stored value the list does not offer shows the first item and stays stored.
void tst_HbSettingComboBox::valueWithoutItemSelectsFirstRow()
{
    test::putSetting(kSetting, 9, "{}");
    // Taken before the box exists, so a write by the constructor or by setOptions() would be
    // noticed.
    const int rows = test::settingChangeRows();
    HbSettingComboBox box(kSetting, nullptr);
    box.setOptions(kOptions);
    QCOMPARE(box.currentIndex(), 0);
    // Selecting row 0 is for display only; storing its value would overwrite the 9 with 1 merely
    // by opening the box.
    QCOMPARE(HbDataStore_::instance()->setting<int>(kSetting), 9);
    QCOMPARE(test::settingChangeRows(), rows);
}

void tst_HbSettingComboBox::userChoiceIsStored()
{
    test::putSetting(kSetting, 1, "{}");
    HbSettingComboBox box(kSetting, nullptr);
    box.setOptions(kOptions);
    const int rows = test::settingChangeRows();

    m_clock->advance(1000);
    // Row 3 holds value 4. Setting the index from code goes the same way as a choice by the user,
    // which is why refresh() has to keep its own index changes from being stored.
    box.setCurrentIndex(3);
    QCOMPARE(HbDataStore_::instance()->setting<int>(kSetting), 4);
    m_clock->advance(1000);
    box.setCurrentIndex(1);
    QCOMPARE(HbDataStore_::instance()->setting<int>(kSetting), 2);
    QCOMPARE(test::settingChangeRows(), rows + 2);
}

void tst_HbSettingComboBox::refreshWritesNothing()
{
    test::putSetting(kSetting, 1, "{}");
    HbSettingComboBox box(kSetting, nullptr);
    box.setOptions(kOptions);
    const int rows = test::settingChangeRows();

    // Changed behind the box's back: the refresh moves the current item, and writes nothing.
    m_clock->advance(1000);
    HbDataStore_::instance()->setSetting(kSetting, 4);
    const int afterChange = test::settingChangeRows();
    // Makes sure that a changed value does add a row; otherwise the unchanged count after the
    // refresh would prove nothing.
    QCOMPARE(afterChange, rows + 1);
    box.refresh();
    QCOMPARE(box.currentIndex(), 3);
    QCOMPARE(test::settingChangeRows(), afterChange);
    QCOMPARE(HbDataStore_::instance()->setting<int>(kSetting), 4);
}

void tst_HbSettingComboBox::laterOptionsReplaceTexts()
{
    test::putSetting(kSetting, 2, "{}");
    HbSettingComboBox box(kSetting, nullptr);
    box.setOptions(kOptions);
    // The second call adds to the first: 1, 3 and 4 stay, 2 gets a new text and 5 is new.
    box.setOptions({{2, QStringLiteral("TWO")}, {5, QStringLiteral("five")}});
    // The extra parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(itemValues(box), (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(box.itemText(1), QStringLiteral("TWO"));
    QCOMPARE(box.currentIndex(), 1);
}

void tst_HbSettingComboBox::lock()
{
    test::putSetting(kSetting, 2, R"({"Locked": true})");
    HbSettingComboBox box(kSetting, nullptr);
    // Set before setOptions(), which applies the lock and replaces the tool tip; the box must keep
    // this text for the time after the lock.
    box.setToolTip(QStringLiteral("Where break reminders appear"));
    box.setOptions(kOptions);
    QVERIFY(!box.isEnabled());
    QCOMPARE(box.property("enabledCustom").toBool(), false);
    QCOMPARE(box.toolTip(), kLockText);

    test::putSetting(kSetting, 2, "{}");
    box.refresh();
    QVERIFY(box.isEnabled());
    // A property that was never set would also read as false, so it is this true that shows the
    // box really maintains it.
    QCOMPARE(box.property("enabledCustom").toBool(), true);
    QCOMPARE(box.toolTip(), QStringLiteral("Where break reminders appear"));
}

QM_TEST_WIDGETS_MAIN(tst_HbSettingComboBox)
#include "tst_HbSettingComboBox.moc"
