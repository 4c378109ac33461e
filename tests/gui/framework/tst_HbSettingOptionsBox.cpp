// SPDX-License-Identifier: MIT
#include "SettingStore.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "data/settings/HbSettingValues.h"
#include "gui/framework/HbSettingOptionsBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Checks HbSettingOptionsBox, which shows one check box per bit of a single int setting.
// setOptions() creates the boxes and loads the bits; a click puts the offered, checked bits
// together again and either stores the sum or, if it is outside the policy's range, puts the box
// back and emits rejectedUpdate. As refresh() also changes checks, the tests count change rows and
// rejections to show that loading is not taken for clicking.
const auto kSetting = HbSetting::EXERCISES;
const QString kLockText = QStringLiteral("Locked as per applicable Settings Policy");
using Exercise = HbSettingExercise;

// Each pair is a bit and its text, and the order of the list is the order of the boxes.
const HbSettingOptionsBox::Options kAreas = {{Exercise::NECK, QStringLiteral("Neck")},
                                             {Exercise::SHOULDERS, QStringLiteral("Shoulders")},
                                             {Exercise::ARMS, QStringLiteral("Arms")},
                                             {Exercise::HANDS, QStringLiteral("Hands")}};

// The box offering the bit, found by its "Value" property.
QCheckBox *boxOf(const HbSettingOptionsBox &options, int bit)
{
    const QList<QCheckBox *> boxes = options.findChildren<QCheckBox *>();
    for (QCheckBox *box : boxes) {
        // A check box without the property would read as 0, which is not a bit any caller asks
        // for.
        if (box->property("Value").toInt() == bit)
            return box;
    }
    // Null means that no box carries the bit. The tests ask only for bits in kAreas, for which a
    // box exists even when the policy hides it.
    return nullptr;
}

int stored()
{
    return HbDataStore_::instance()->setting<int>(kSetting);
}
} // namespace

class tst_HbSettingOptionsBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void boxesInOrder();
    void checksFollowTheBitSet_data();
    void checksFollowTheBitSet();
    void clickStoresTheBitSet();
    void clickOutsideTheRangeIsUndone_data();
    void clickOutsideTheRangeIsUndone();
    void boxNotOfferedIsLeftOut();
    void refreshWritesNothing();
    void lock();

private:
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbSettingOptionsBox::initTestCase()
{
    m_clock = std::make_unique<test::ManualClock>();
}

void tst_HbSettingOptionsBox::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSettingOptionsBox::boxesInOrder()
{
    test::putSetting(kSetting, Exercise::NECK, "{}");
    HbSettingOptionsBox options(kSetting, nullptr);
    options.setOptions(kAreas);
    const QList<QCheckBox *> boxes = options.findChildren<QCheckBox *>();
    QCOMPARE(boxes.size(), 4);
    // findChildren() lists children of one parent in the order they were added, so position i can
    // be compared with entry i of kAreas.
    for (int i = 0; i < boxes.size(); ++i) {
        QCOMPARE(boxes.at(i)->text(), kAreas.at(i).second);
        QCOMPARE(boxes.at(i)->property("Value").toInt(), kAreas.at(i).first);
        QVERIFY(boxes.at(i)->objectName().isEmpty());
    }
}

void tst_HbSettingOptionsBox::checksFollowTheBitSet_data()
{
    QTest::addColumn<int>("bitSet");
    QTest::addColumn<QByteArray>("policy");
    QTest::addColumn<QList<bool>>("checked");   // neck, shoulders, arms, hands
    QTest::addColumn<QList<bool>>("shown");

    const QList<bool> all{true, true, true, true};
    // The bits are 1 and 4, so 5 is stored: first and third box checked, and all four shown
    // because nothing limits the offer.
    QTest::newRow("no offer list") << int(Exercise::NECK | Exercise::ARMS) << QByteArray("{}")
                                   << QList<bool>{true, false, true, false} << all;
    // Stored is 1 | 4 | 8 = 13, but 4 is not offered. Its new box is hidden and stays unchecked
    // although the bit is set, because loading passes over boxes that are not offered.
    QTest::newRow("offer list") << int(Exercise::NECK | Exercise::ARMS | Exercise::HANDS)
                                << QByteArray(R"({"Options": [1, 2, 8]})") << QList<bool>{true, false, false, true}
                                << QList<bool>{true, true, false, true};
}

void tst_HbSettingOptionsBox::checksFollowTheBitSet()
{
    QFETCH(int, bitSet);
    QFETCH(QByteArray, policy);
    QFETCH(QList<bool>, checked);
    QFETCH(QList<bool>, shown);

    test::putSetting(kSetting, bitSet, policy);
    HbSettingOptionsBox options(kSetting, nullptr);
    options.setOptions(kAreas);
    for (int i = 0; i < kAreas.size(); ++i) {
        const QCheckBox *box = boxOf(options, kAreas.at(i).first);
        QCOMPARE(box->isChecked(), checked.at(i));
        QCOMPARE(!box->isHidden(), shown.at(i));
        // The property exists only under a policy with an "Options" list; without one it must be
        // absent, not true.
        if (policy.contains("Options"))
            QCOMPARE(box->property("OptionAvailable").toBool(), shown.at(i));
        else
            QVERIFY(!box->property("OptionAvailable").isValid());
    }
}

void tst_HbSettingOptionsBox::clickStoresTheBitSet()
{
    test::putSetting(kSetting, Exercise::NECK, R"({"Min": 1})");
    HbSettingOptionsBox options(kSetting, nullptr);
    options.setOptions(kAreas);
    QSignalSpy rejected(&options, &HbSettingOptionsBox::rejectedUpdate);
    const int rows = test::settingChangeRows();

    m_clock->advance(1000);
    boxOf(options, Exercise::HANDS)->click();
    // The stored value goes from 1 to 1 | 8 = 9, and with the next click to 8. Both are at least
    // Min, so nothing is rejected and each click adds one change row.
    QCOMPARE(stored(), int(Exercise::NECK | Exercise::HANDS));
    m_clock->advance(1000);
    boxOf(options, Exercise::NECK)->click();
    QCOMPARE(stored(), int(Exercise::HANDS));
    QCOMPARE(test::settingChangeRows(), rows + 2);
    QCOMPARE(rejected.count(), 0);
}

void tst_HbSettingOptionsBox::clickOutsideTheRangeIsUndone_data()
{
    QTest::addColumn<int>("bitSet");
    QTest::addColumn<QByteArray>("policy");
    QTest::addColumn<int>("clicked");

    // Unchecking the only set bit would give 0, which is below Min 1; this is how a policy demands
    // at least one area.
    QTest::newRow("unchecking the last area, Min 1") << int(Exercise::ARMS) << QByteArray(R"({"Min": 1})")
                                                     << int(Exercise::ARMS);
    // The range applies to the number and not to how many boxes are checked: 1 | 8 = 9 is only two
    // areas, yet above 3.
    QTest::newRow("checking above Max") << int(Exercise::NECK) << QByteArray(R"({"Max": 3})") << int(Exercise::HANDS);
}

void tst_HbSettingOptionsBox::clickOutsideTheRangeIsUndone()
{
    QFETCH(int, bitSet);
    QFETCH(QByteArray, policy);
    QFETCH(int, clicked);

    test::putSetting(kSetting, bitSet, policy);
    HbSettingOptionsBox options(kSetting, nullptr);
    options.setOptions(kAreas);
    QSignalSpy rejected(&options, &HbSettingOptionsBox::rejectedUpdate);
    QCheckBox *box = boxOf(options, clicked);
    // One row unchecks and the other checks, so the state to return to is remembered and not
    // written out.
    const bool before = box->isChecked();
    const int rows = test::settingChangeRows();

    m_clock->advance(1000);
    box->click();
    QCOMPARE(box->isChecked(), before);
    // Exactly one: putting the check back is itself a change of the box and must not be handled as
    // another click.
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(stored(), bitSet);
    QCOMPARE(test::settingChangeRows(), rows);
}

// A bit the policy stops offering is hidden, keeps its check and no longer counts.
void tst_HbSettingOptionsBox::boxNotOfferedIsLeftOut()
{
    test::putSetting(kSetting, int(Exercise::NECK | Exercise::SHOULDERS), "{}");
    HbSettingOptionsBox options(kSetting, nullptr);
    options.setOptions(kAreas);
    QVERIFY(boxOf(options, Exercise::SHOULDERS)->isChecked());

    // The stored value is the same 3 as before and only the offer changes, dropping bit 2.
    test::putSetting(kSetting, int(Exercise::NECK | Exercise::SHOULDERS), R"({"Options": [1, 4, 8]})");
    options.refresh();
    QCheckBox *shoulders = boxOf(options, Exercise::SHOULDERS);
    QVERIFY(shoulders->isHidden());
    // Hiding leaves the check alone, so the check of a hidden box says nothing about the value
    // that will be stored.
    QVERIFY(shoulders->isChecked());

    m_clock->advance(1000);
    boxOf(options, Exercise::ARMS)->click();
    // The sum is 1 | 4 = 5. If the hidden but checked box still counted, it would be 7.
    QCOMPARE(stored(), int(Exercise::NECK | Exercise::ARMS));
    QVERIFY(shoulders->isChecked());
}

void tst_HbSettingOptionsBox::refreshWritesNothing()
{
    test::putSetting(kSetting, Exercise::NECK, "{}");
    HbSettingOptionsBox options(kSetting, nullptr);
    options.setOptions(kAreas);
    QSignalSpy rejected(&options, &HbSettingOptionsBox::rejectedUpdate);
    m_clock->advance(1000);
    // Written past the boxes: 4 | 8 = 12 replaces 1, so the refresh has to change three of the
    // four checks.
    HbDataStore_::instance()->setSetting(kSetting, int(Exercise::ARMS | Exercise::HANDS));
    const int rows = test::settingChangeRows();

    options.refresh();
    QVERIFY(!boxOf(options, Exercise::NECK)->isChecked());
    QVERIFY(boxOf(options, Exercise::ARMS)->isChecked());
    QVERIFY(boxOf(options, Exercise::HANDS)->isChecked());
    // Taken for clicks, those three changes would have stored sums of half-updated checks on the
    // way.
    QCOMPARE(test::settingChangeRows(), rows);
    QCOMPARE(rejected.count(), 0);
}

void tst_HbSettingOptionsBox::lock()
{
    test::putSetting(kSetting, Exercise::NECK, R"({"Locked": true})");
    HbSettingOptionsBox options(kSetting, nullptr);
    // Has to come before setOptions(), which already applies the lock and puts the lock text in
    // its place.
    options.setToolTip(QStringLiteral("Body areas"));
    options.setOptions(kAreas);
    // The whole widget is disabled, and in Qt this disables the check boxes inside it as well.
    QVERIFY(!options.isEnabled());
    QCOMPARE(options.toolTip(), kLockText);

    test::putSetting(kSetting, Exercise::NECK, "{}");
    options.refresh();
    QVERIFY(options.isEnabled());
    QCOMPARE(options.toolTip(), QStringLiteral("Body areas"));
}

QM_TEST_WIDGETS_MAIN(tst_HbSettingOptionsBox)
#include "tst_HbSettingOptionsBox.moc"
