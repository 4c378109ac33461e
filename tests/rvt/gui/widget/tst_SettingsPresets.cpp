// SPDX-License-Identifier: MIT
// The sit-stand presets widget and the conversions between minutes and the share of standing
// with the changes per hour: the worked values, and the "Custom" item coming and going.
#include "common/TemporaryProfile.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbSpinBox.h"
#include "rvt/gui/StandingLevel.h"
#include "rvt/gui/widget/SettingsPresets.h"
#include "rvt/gui/widget/Slider.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using rvt::gui::widget::SettingsPresets;

// Sitting and standing minutes can be set through the spins, the sliders or the presets combo, and
// a change in one has to show in the others. The first two tests check the bare conversions; the
// rest drive a SettingsPresets loaded from the store, which init() resets to 45 and 15 minutes
// with the built-in presets. The share slider holds whole percents and the changes slider tenths
// of a change per hour, so 24 means 2.4. Minutes are the leading value: after a clamp the sliders
// follow them.
class tst_SettingsPresets : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void levelFromDurations_data();
    void levelFromDurations();
    void durationsFromLevel_data();
    void durationsFromLevel();
    void spinsMoveTheSliders_data();
    void spinsMoveTheSliders();
    void slidersMoveTheSpins_data();
    void slidersMoveTheSpins();
    void changesLabelDigits_data();
    void changesLabelDigits();
    void customComesAndGoes();
    void customCannotBeChosen();
    void presetSetsTheMinutes();
    void laterOfEqualPresetsWins();
    void withoutCustomTheFirstPresetApplies();
    void loadShowsTheStoredPreset();
    void loadKeepsCustomMinutes();
};

namespace {

// The last two entries differ in name alone, so minutes of 40 and 20 match both.
const QByteArray kTwoEqualPresets = R"({"SitStandPresets": [
    {"Name": "Gentle", "Sit": 50, "Stand": 10},
    {"Name": "Even", "Sit": 40, "Stand": 20},
    {"Name": "Even too", "Sit": 40, "Stand": 20}]})";

// Sets the spins one after the other, so the widget passes through a mixed pair: going from 45 and
// 15 to 40 and 20 it briefly holds 40 and 15. "Custom" may come and go on the way.
void setMinutes(SettingsPresets &widget, int sitting, int standing)
{
    widget.sittingSpin()->setValue(sitting);
    widget.standingSpin()->setValue(standing);
}

// Counts by item data instead of the shown text, and counts all matches so that a duplicate
// "Custom" is noticed as well as a missing one.
int customItems(const SettingsPresets &widget)
{
    int found = 0;
    for (int i = 0; i < widget.presetsCombo()->count(); ++i) {
        if (widget.presetsCombo()->itemData(i).toString() == QLatin1String("Custom"))
            ++found;
    }
    return found;
}

} // namespace

// Runs before each data row too. Clearing the presets matters after laterOfEqualPresetsWins(),
// which puts its own list into the shared store.
void tst_SettingsPresets::init()
{
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::SIT_STAND_PRESETS, QString());   // the built-in presets
    store->setSetting(HbSetting::SITTING_DURATION, 45);
    store->setSetting(HbSetting::STANDING_DURATION, 15);
}

void tst_SettingsPresets::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

// One cycle is sitting plus standing and contains two changes, which makes 120 / cycle changes per
// hour. For 35 and 15 the cycle is 50 minutes: 15 / 50 is 30% and 120 / 50 is 2.4. The 12 changes
// of the last row are beyond what the slider can show, but the conversion does not limit them.
void tst_SettingsPresets::levelFromDurations_data()
{
    QTest::addColumn<double>("sitting");
    QTest::addColumn<double>("standing");
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("changes");
    QTest::newRow("45 and 15") << 45.0 << 15.0 << 25.0 << 2.0;
    QTest::newRow("40 and 20") << 40.0 << 20.0 << 100.0 / 3 << 2.0;
    QTest::newRow("35 and 15") << 35.0 << 15.0 << 30.0 << 2.4;
    QTest::newRow("5 and 5") << 5.0 << 5.0 << 50.0 << 12.0;
}

// qFuzzyCompare() is relative and does not work against zero, so new rows need expected values
// other than 0.
void tst_SettingsPresets::levelFromDurations()
{
    QFETCH(double, sitting);
    QFETCH(double, standing);
    QFETCH(double, percent);
    QFETCH(double, changes);
    const auto [p, c] = rvt::standingLevelFromDurations(sitting, standing);
    QVERIFY(qFuzzyCompare(p, percent));
    QVERIFY(qFuzzyCompare(c, changes));
}

// The way back: the cycle is 120 / changes, and the percentage of it is spent standing. For 1% and
// 0.5 the cycle is 240 minutes, giving 2.4 standing and 237.6 sitting. Fractions and values
// outside the spins' limits are right here, since rounding and clamping happen in the widget.
void tst_SettingsPresets::durationsFromLevel_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("changes");
    QTest::addColumn<double>("sitting");
    QTest::addColumn<double>("standing");
    QTest::newRow("30 and 2") << 30.0 << 2.0 << 42.0 << 18.0;
    QTest::newRow("33 and 2") << 33.0 << 2.0 << 40.2 << 19.8;
    QTest::newRow("1 and 0.5") << 1.0 << 0.5 << 237.6 << 2.4;
}

void tst_SettingsPresets::durationsFromLevel()
{
    QFETCH(double, percent);
    QFETCH(double, changes);
    QFETCH(double, sitting);
    QFETCH(double, standing);
    const auto [s, t] = rvt::durationsFromStandingLevel(percent, changes);
    QVERIFY2(qAbs(s - sitting) < 1e-9, qPrintable(QString::number(s)));
    QVERIFY2(qAbs(t - standing) < 1e-9, qPrintable(QString::number(t)));
}

// Shares lose their fraction, so 33.3% becomes 33. For 5 and 5 the level is 12 changes per hour,
// but the slider stops at 60, and the label gives the slider's 6 rather than the computed 12.
void tst_SettingsPresets::spinsMoveTheSliders_data()
{
    QTest::addColumn<int>("sitting");
    QTest::addColumn<int>("standing");
    QTest::addColumn<int>("share");
    QTest::addColumn<int>("changes");
    QTest::addColumn<QString>("shareText");
    QTest::addColumn<QString>("changesText");
    QTest::newRow("45 and 15") << 45 << 15 << 25 << 20 << "25% of time using computer"
                               << "2 average postural changes per hour";
    QTest::newRow("40 and 20") << 40 << 20 << 33 << 20 << "33% of time using computer"
                               << "2 average postural changes per hour";
    QTest::newRow("35 and 15") << 35 << 15 << 30 << 24 << "30% of time using computer"
                               << "2.4 average postural changes per hour";
    QTest::newRow("5 and 5") << 5 << 5 << 50 << 60 << "50% of time using computer"
                             << "6 average postural changes per hour";
}

void tst_SettingsPresets::spinsMoveTheSliders()
{
    QFETCH(int, sitting);
    QFETCH(int, standing);
    QFETCH(int, share);
    QFETCH(int, changes);
    QFETCH(QString, shareText);
    QFETCH(QString, changesText);
    SettingsPresets widget;
    widget.loadSettings(true);
    QSignalSpy changed(&widget, &SettingsPresets::settingsChanged);
    // The row 45 and 15 equals what was just loaded, and a spin box set to the value it has emits
    // nothing. The detour by one minute gives every row at least two changes.
    widget.sittingSpin()->setValue(sitting + 1);   // a change for certain
    setMinutes(widget, sitting, standing);
    QVERIFY(changed.size() >= 2);
    QCOMPARE(widget.standingShareSlider()->value(), share);
    QCOMPARE(widget.changesSlider()->value(), changes);
    QCOMPARE(widget.standingShareLabel()->text(), shareText);
    QCOMPARE(widget.changesLabel()->text(), changesText);
    // The rounded sliders must not write back to the spins. For 40 and 20 the share shows 33, and
    // converting that back would give 40.2 and 19.8, turning 20 minutes of standing into 19.
    QCOMPARE(widget.sittingMinutes(), sitting);
    QCOMPARE(widget.standingMinutes(), standing);
}

void tst_SettingsPresets::slidersMoveTheSpins_data()
{
    QTest::addColumn<int>("share");
    QTest::addColumn<int>("changes");
    QTest::addColumn<int>("sitting");
    QTest::addColumn<int>("standing");
    QTest::addColumn<int>("shownShare");     // the sliders afterwards
    QTest::addColumn<int>("shownChanges");
    // From 45 and 15 (25 and 20).
    QTest::newRow("30 and 20") << 30 << 20 << 42 << 18 << 30 << 20;
    // 33% of 60 minutes is 19.8, cut to 19, and 40.2 is cut to 40. Those minutes amount to about
    // 32.2%, yet the slider stays at 33 because nothing was clamped.
    QTest::newRow("33 and 20, truncated") << 33 << 20 << 40 << 19 << 33 << 20;
    // The spins keep to 5-120: after a clamp the sliders show the level of the minutes in
    // force. 1 and 2.0 give 59.4 and 0.6, so 59 and 5 (7.8%, 1.875 changes); 2.0 then
    // gives 55.8 and 4.2, so 55 and 5 (8.3%, 2.0).
    QTest::newRow("1 and 20, standing clamped") << 1 << 20 << 55 << 5 << 8 << 20;
    // 99% gives 0.6 and 59.4, so 5 and 59 (92.2%, 1.875 changes). Setting 2.0 then gives 4.8 and
    // 55.2, so 5 and 55, which is 91.7% and shows as 91.
    QTest::newRow("99 and 20, sitting clamped") << 99 << 20 << 5 << 55 << 91 << 20;
    // The share is already 25, so the first step does nothing. At 0.5 changes the cycle is 240
    // minutes: 180 and 60, with sitting cut to 120. That leaves 33.3% and 120 / 180 = 0.67
    // changes, shown as 33 and 6.
    QTest::newRow("25 and 5, sitting clamped") << 25 << 5 << 120 << 60 << 33 << 6;
    // The first step ends at 59 and 5 with the slider on 7. The second works from that whole 7,
    // not from 7.8: 7% of 240 is 16.8, cut to 16, and sitting is limited to 120. Then 16 / 136 is
    // 11.8% and 120 / 136 is 0.88, shown as 11 and 8.
    QTest::newRow("1 and 5, clamped twice") << 1 << 5 << 120 << 16 << 11 << 8;
}

void tst_SettingsPresets::slidersMoveTheSpins()
{
    QFETCH(int, share);
    QFETCH(int, changes);
    QFETCH(int, sitting);
    QFETCH(int, standing);
    QFETCH(int, shownShare);
    QFETCH(int, shownChanges);
    SettingsPresets widget;
    widget.loadSettings(true);
    QSignalSpy changed(&widget, &SettingsPresets::settingsChanged);
    // The order counts: the share is converted, and clamped if need be, before the changes are
    // set, and the second step starts from what the first one left. The expected values hold for
    // share first.
    widget.standingShareSlider()->setValue(share);
    widget.changesSlider()->setValue(changes);
    QVERIFY(!changed.isEmpty());
    QCOMPARE(widget.sittingSpin()->value(), sitting);
    QCOMPARE(widget.standingSpin()->value(), standing);
    QCOMPARE(widget.standingShareSlider()->value(), shownShare);
    QCOMPARE(widget.changesSlider()->value(), shownChanges);
    QCOMPARE(widget.standingShareLabel()->text(), QStringLiteral("%1% of time using computer").arg(shownShare));
}

// The label shows a tenth of the slider value and drops a zero decimal: 20 reads "2", not "2.0".
void tst_SettingsPresets::changesLabelDigits_data()
{
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("text");
    QTest::newRow("20") << 20 << "2 average postural changes per hour";
    QTest::newRow("25") << 25 << "2.5 average postural changes per hour";
    QTest::newRow("5") << 5 << "0.5 average postural changes per hour";
    QTest::newRow("60") << 60 << "6 average postural changes per hour";
}

void tst_SettingsPresets::changesLabelDigits()
{
    QFETCH(int, slider);
    QFETCH(QString, text);
    SettingsPresets widget;
    widget.loadSettings(true);
    // Half the time standing: every number of changes gives minutes within the spins' limits
    // (0.5 changes: 120 and 120), so the slider keeps what it is set to.
    widget.standingShareSlider()->setValue(50);
    widget.changesSlider()->setValue(slider);
    QCOMPARE(widget.changesSlider()->value(), slider);
    QCOMPARE(widget.changesLabel()->text(), text);
}

void tst_SettingsPresets::customComesAndGoes()
{
    SettingsPresets widget;
    widget.loadSettings(true);
    HbComboBox *combo = widget.presetsCombo();
    QCOMPARE(combo->currentText(), combo->itemText(2));   // 45 and 15, the third built-in preset
    QCOMPARE(customItems(widget), 0);
    // The number of items without "Custom", which also becomes its index, as it is appended after
    // the last preset.
    const int presets = combo->count();

    widget.sittingSpin()->setValue(35);
    QCOMPARE(customItems(widget), 1);
    QCOMPARE(combo->currentIndex(), presets);
    QCOMPARE(combo->currentText(), QStringLiteral("Custom"));
    widget.standingSpin()->setValue(14);   // still no preset: still one "Custom"
    QCOMPARE(customItems(widget), 1);
    QCOMPARE(combo->count(), presets + 1);

    // Passes through 45 and 14, which is still custom; the standing value then completes the third
    // preset and the extra item goes.
    setMinutes(widget, 45, 15);
    QCOMPARE(customItems(widget), 0);
    QCOMPARE(combo->count(), presets);
    QCOMPARE(combo->currentIndex(), 2);
}

void tst_SettingsPresets::customCannotBeChosen()
{
    SettingsPresets widget;
    widget.loadSettings(true);
    widget.sittingSpin()->setValue(36);
    // A QComboBox uses a QStandardItemModel unless given another model. The enabled flag is read
    // from its item, so a different model would fail the check on the next line.
    auto *model = qobject_cast<QStandardItemModel *>(widget.presetsCombo()->model());
    QVERIFY(model);
    QVERIFY(!model->item(widget.presetsCombo()->count() - 1)->isEnabled());
}

// Starts from a custom pair so that choosing a preset must do three things: set both spins, report
// the change and remove "Custom". The removed item is the last one, so the chosen index stays 0.
void tst_SettingsPresets::presetSetsTheMinutes()
{
    SettingsPresets widget;
    widget.loadSettings(true);
    widget.sittingSpin()->setValue(36);   // "Custom" appears
    QSignalSpy changed(&widget, &SettingsPresets::settingsChanged);
    widget.presetsCombo()->setCurrentIndex(0);   // 55 and 5
    QCOMPARE(widget.sittingMinutes(), 55);
    QCOMPARE(widget.standingMinutes(), 5);
    QVERIFY(!changed.isEmpty());
    QCOMPARE(customItems(widget), 0);
    QCOMPARE(widget.presetsCombo()->currentIndex(), 0);
}

void tst_SettingsPresets::laterOfEqualPresetsWins()
{
    // Stored before the widget is created, so that loading finds these three presets instead of
    // the built-in ones.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SIT_STAND_PRESETS, QString::fromUtf8(kTwoEqualPresets));
    SettingsPresets widget;
    widget.loadSettings(true);
    setMinutes(widget, 40, 20);
    // The starting 45 and 15 match none of the three, so this also shows that no "Custom" item is
    // left over.
    QCOMPARE(widget.presetsCombo()->count(), 3);
    QCOMPARE(widget.presetsCombo()->currentIndex(), 2);
}

// 33 and 11 match no preset. With custom values not allowed, the widget has no item for them and
// falls back to the first preset, replacing the loaded minutes by 55 and 5.
void tst_SettingsPresets::withoutCustomTheFirstPresetApplies()
{
    HbDataStore_::instance()->setSetting(HbSetting::SITTING_DURATION, 33);
    HbDataStore_::instance()->setSetting(HbSetting::STANDING_DURATION, 11);
    SettingsPresets widget;
    widget.loadSettings(false);
    QCOMPARE(customItems(widget), 0);
    QCOMPARE(widget.presetsCombo()->currentIndex(), 0);
    QCOMPARE(widget.sittingMinutes(), 55);
    QCOMPARE(widget.standingMinutes(), 5);
    // isHidden() reports an explicit hide. The widget itself is never shown here, so isVisible()
    // would be false whatever loadSettings() did.
    QVERIFY(widget.customArea()->isHidden());
    QVERIFY(widget.findChild<QPushButton *>(QStringLiteral("ButtonCustom"))->isHidden());
}

// 30 and 30 are the sixth built-in preset. Loading alone must also fill the sliders: half of a 60
// minute cycle with two changes is 50 and 20.
void tst_SettingsPresets::loadShowsTheStoredPreset()
{
    HbDataStore_::instance()->setSetting(HbSetting::SITTING_DURATION, 30);
    HbDataStore_::instance()->setSetting(HbSetting::STANDING_DURATION, 30);
    SettingsPresets widget;
    widget.loadSettings(true);
    QCOMPARE(widget.presetsCombo()->currentIndex(), 5);
    QCOMPARE(widget.standingShareSlider()->value(), 50);
    QCOMPARE(widget.changesSlider()->value(), 20);
    QVERIFY(!widget.findChild<QPushButton *>(QStringLiteral("ButtonCustom"))->isHidden());
}

// The counterpart of withoutCustomTheFirstPresetApplies(): with custom values allowed, minutes
// that match no preset survive the load. Loading twice must neither add a second "Custom" nor let
// the selected item alter the minutes.
void tst_SettingsPresets::loadKeepsCustomMinutes()
{
    HbDataStore_::instance()->setSetting(HbSetting::SITTING_DURATION, 35);
    HbDataStore_::instance()->setSetting(HbSetting::STANDING_DURATION, 15);
    SettingsPresets widget;
    QSignalSpy changed(&widget, &SettingsPresets::settingsChanged);
    widget.loadSettings(true);
    QCOMPARE(widget.sittingMinutes(), 35);
    QCOMPARE(widget.standingMinutes(), 15);
    QCOMPARE(customItems(widget), 1);
    QCOMPARE(widget.presetsCombo()->currentText(), QStringLiteral("Custom"));
    widget.loadSettings(true);   // again, with "Custom" already selected
    QCOMPARE(widget.sittingMinutes(), 35);
    QCOMPARE(widget.standingMinutes(), 15);
    QCOMPARE(customItems(widget), 1);
}

QM_TEST_WIDGETS_MAIN(tst_SettingsPresets)
#include "tst_SettingsPresets.moc"
