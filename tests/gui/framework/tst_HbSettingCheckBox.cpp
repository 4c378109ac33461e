// SPDX-License-Identifier: MIT
#include "SettingStore.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "gui/framework/HbSettingCheckBox.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {
// Checks HbSettingCheckBox against a real settings store. Each test writes a value and a policy
// with putSetting(), creates a box, and compares the box, the stored value and the number of
// change rows. A box takes over the stored value and the lock only on refresh(), which must not
// write, whereas a toggle writes at once.
const auto kSetting = HbSetting::EXERCISE_DISPLAY;
const QString kLockText = QStringLiteral("Locked as per applicable Settings Policy");

bool stored()
{
    // Asks the store itself, so that a box which only changed its own look is not mistaken for a
    // stored change.
    return HbDataStore_::instance()->setting<bool>(kSetting);
}
} // namespace

class tst_HbSettingCheckBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void noRefreshAtConstruction();
    void refreshLoadsAndWritesNothing_data();
    void refreshLoadsAndWritesNothing();
    void everyToggleIsStored();
    void lockShowsWhyAndGivesTheToolTipBack();

private:
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbSettingCheckBox::initTestCase()
{
    // One clock serves all tests and is not set back between them, so they may rely on differences
    // in time but not on a start value.
    m_clock = std::make_unique<test::ManualClock>();
}

void tst_HbSettingCheckBox::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSettingCheckBox::noRefreshAtConstruction()
{
    // The stored value is 1, so an unchecked box proves that the constructor did not load it.
    test::putSetting(kSetting, 1, "{}");
    HbSettingCheckBox box(kSetting, QStringLiteral("Show exercises"), nullptr);
    QVERIFY(!box.isChecked());
    QCOMPARE(box.text(), QStringLiteral("Show exercises"));
    QCOMPARE(box.settingId(), int(kSetting));
}

void tst_HbSettingCheckBox::refreshLoadsAndWritesNothing_data()
{
    QTest::addColumn<bool>("value");
    QTest::newRow("true") << true;
    QTest::newRow("false") << false;
}

void tst_HbSettingCheckBox::refreshLoadsAndWritesNothing()
{
    QFETCH(bool, value);

    test::putSetting(kSetting, value ? 1 : 0, "{}");
    HbSettingCheckBox box(kSetting, QString(), nullptr);
    box.setChecked(!value);   // before any refresh: writes
    m_clock->advance(1000);
    // Makes store and box disagree. In the "false" row the box is checked by now while the store
    // says false, so the refresh has a real change to make.
    HbDataStore_::instance()->setSetting(kSetting, value);
    // Counted after the preparing writes, so that only a write by refresh() could alter the
    // number.
    const int rows = test::settingChangeRows();

    box.refresh();
    QCOMPARE(box.isChecked(), value);
    QCOMPARE(stored(), value);
    QCOMPARE(test::settingChangeRows(), rows);
}

void tst_HbSettingCheckBox::everyToggleIsStored()
{
    test::putSetting(kSetting, 0, "{}");
    HbSettingCheckBox box(kSetting, QString(), nullptr);
    box.refresh();
    const int rows = test::settingChangeRows();

    // The clock moves on before each click, so the two writes do not fall at the same moment.
    m_clock->advance(1000);
    box.click();
    QVERIFY(stored());
    m_clock->advance(1000);
    box.click();
    QVERIFY(!stored());
    QCOMPARE(test::settingChangeRows(), rows + 2);
}

void tst_HbSettingCheckBox::lockShowsWhyAndGivesTheToolTipBack()
{
    test::putSetting(kSetting, 1, R"({"Locked": true})");
    HbSettingCheckBox box(kSetting, QString(), nullptr);
    box.setToolTip(QStringLiteral("Exercises during breaks"));
    box.refresh();
    QVERIFY(!box.isEnabled());
    QVERIFY(box.isChecked());
    QCOMPARE(box.toolTip(), kLockText);

    // Refreshed again while locked: the own tool tip is not lost.
    box.refresh();
    // Had the second refresh saved the current tool tip, it would have saved the lock text, and
    // the unlocking below would bring that back.
    QCOMPARE(box.toolTip(), kLockText);

    test::putSetting(kSetting, 1, "{}");
    box.refresh();
    QVERIFY(box.isEnabled());
    QCOMPARE(box.toolTip(), QStringLiteral("Exercises during breaks"));
}

QM_TEST_WIDGETS_MAIN(tst_HbSettingCheckBox)
#include "tst_HbSettingCheckBox.moc"
