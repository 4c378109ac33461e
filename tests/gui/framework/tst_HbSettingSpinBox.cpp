// SPDX-License-Identifier: MIT
#include "SettingStore.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "gui/framework/HbSettingSpinBox.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {
// Each test writes this setting through putSetting before it builds a box, so a value left by an
// earlier test does not matter.
const auto kSetting = HbSetting::EXERCISE_DISPLAY_COUNT;
const QString kLockText = QStringLiteral("Locked as per applicable Settings Policy");

// Reads from the data store, not from the box, so a step that changed only the display would fail
// the comparison.
int stored()
{
    return HbDataStore_::instance()->setting<int>(kSetting);
}
} // namespace

class tst_HbSettingSpinBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void rangeAndValue_data();
    void rangeAndValue();
    void everyStepIsStored();
    void refreshWritesNothing();
    void lock();

private:
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbSettingSpinBox::initTestCase()
{
    m_clock = std::make_unique<test::ManualClock>();
}

void tst_HbSettingSpinBox::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSettingSpinBox::rangeAndValue_data()
{
    QTest::addColumn<QByteArray>("policy");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");

    // A bound the policy leaves out keeps the spin box's own (0 and 99).
    QTest::newRow("both bounds") << QByteArray(R"({"Min": 1, "Max": 10})") << 1 << 10;
    QTest::newRow("minimum only") << QByteArray(R"({"Min": 2})") << 2 << 99;
    QTest::newRow("maximum only") << QByteArray(R"({"Max": 7})") << 0 << 7;
    QTest::newRow("no bounds") << QByteArray("{}") << 0 << 99;
}

void tst_HbSettingSpinBox::rangeAndValue()
{
    QFETCH(QByteArray, policy);
    QFETCH(int, minimum);
    QFETCH(int, maximum);

    // 5 lies within the range of all four rows, so no policy forces the box to clamp it.
    test::putSetting(kSetting, 5, policy);
    // Counted after putSetting, so the last comparison covers the box's construction alone: taking
    // over policy and value must not store anything.
    const int rows = test::settingChangeRows();
    HbSettingSpinBox box(kSetting, nullptr);
    QCOMPARE(box.minimum(), minimum);
    QCOMPARE(box.maximum(), maximum);
    QCOMPARE(box.value(), 5);
    QCOMPARE(box.text(), QStringLiteral("5"));
    QCOMPARE(test::settingChangeRows(), rows);
}

void tst_HbSettingSpinBox::everyStepIsStored()
{
    test::putSetting(kSetting, 3, R"({"Min": 1, "Max": 10})");
    HbSettingSpinBox box(kSetting, nullptr);
    const int rows = test::settingChangeRows();

    m_clock->advance(1000);
    box.stepUp();
    QCOMPARE(stored(), 4);
    m_clock->advance(1000);
    box.stepBy(-2);
    QCOMPARE(stored(), 2);
    // One row per call, not per unit: stepUp takes 3 to 4 and stepBy(-2) takes 4 to 2 at once, so
    // two rows are added, not three.
    QCOMPARE(test::settingChangeRows(), rows + 2);
}

void tst_HbSettingSpinBox::refreshWritesNothing()
{
    test::putSetting(kSetting, 3, R"({"Min": 1, "Max": 10})");
    HbSettingSpinBox box(kSetting, nullptr);
    m_clock->advance(1000);
    // Changed behind the box's back, and before the rows are counted, so that this write is not
    // put down to refresh().
    HbDataStore_::instance()->setSetting(kSetting, 8);
    const int rows = test::settingChangeRows();

    box.refresh();
    QCOMPARE(box.value(), 8);
    // The same value again: the text is still shown after the field was cleared.
    box.refresh();
    QCOMPARE(box.text(), QStringLiteral("8"));
    QCOMPARE(test::settingChangeRows(), rows);
}

void tst_HbSettingSpinBox::lock()
{
    test::putSetting(kSetting, 3, R"({"Locked": true})");
    HbSettingSpinBox box(kSetting, nullptr);
    QVERIFY(!box.isEnabled());
    QCOMPARE(box.toolTip(), kLockText);
    // A tip set while the lock text is shown is kept, and comes back once the lock is gone.
    box.setToolTip(QStringLiteral("Exercises per break"));

    // Same value, but a policy without the lock: refresh() has to take over the policy as well as
    // the value.
    test::putSetting(kSetting, 3, "{}");
    box.refresh();
    QVERIFY(box.isEnabled());
    QCOMPARE(box.toolTip(), QStringLiteral("Exercises per break"));
}

QM_TEST_WIDGETS_MAIN(tst_HbSettingSpinBox)
#include "tst_HbSettingSpinBox.moc"
