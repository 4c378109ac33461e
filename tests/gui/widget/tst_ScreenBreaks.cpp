// SPDX-License-Identifier: MIT
// The breaks screen with its break-settings summary and its two sliders.
#include "common/ManualClock.h"
#include "common/NotificationWindows.h"
#include "common/RecordedLinks.h"
#include "common/RegisteredActions.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "data/HbDataStore.h"
#include "data/presets/HbPresets.h"
#include "data/presets/HbSettingsStatus.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbLabelTextValue.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/framework/HbSoundManager.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbSvgWidget.h"
#include "gui/widget/BreakSettings.h"
#include "gui/framework/HbScreenBlackoutEffect.h"
#include "gui/widget/ScreenBreaks.h"
#include "gui/widget/SliderBreak.h"
#include "network/HbSyncController.h"
#include "network/SyncRun.h"
#include "state/HbBreaks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// One named preset as a pair of list positions: frequency indexes the six frequency presets and
// enforcement the five enforcement presets, both counted from zero. storePairs() copies the
// numbers as they are, without a range check.
struct Pair
{
    QString name;
    int frequency;
    int enforcement;
};

// The built-in set: six frequency presets, five enforcement presets and four named pairs.
HbPresets builtInPresets()
{
    // fromJson() reports its result, which is dropped on purpose: an object without lists is the
    // wanted input here.
    HbPresets presets;
    (void)presets.fromJson(QByteArray("{}"));   // no lists: the built-in set
    return presets;
}

// Replaces the whole preset state with one JSON value. A test has to do this before it builds the
// widget that shows the presets.
void storePresets(const HbPresets &presets)
{
    HbDataStore_::instance()->setCurrentState(HbCurrentState::BREAK_PRESETS, presets.toJson());
}

// The built-in frequency and enforcement presets with other named pairs.
void storePairs(const QList<Pair> &pairs)
{
    // Only the named pairs are swapped out. The frequency and enforcement lists stay built-in, so
    // an index in a Pair means the same times and levels in each test.
    HbPresets presets = builtInPresets();
    presets.breakPresets->clear();
    for (const Pair &pair : pairs) {
        HbBreakPreset preset;
        preset.name = pair.name;
        preset.frequencyIndex = pair.frequency;
        preset.enforcementIndex = pair.enforcement;
        presets.breakPresets->append(preset);
    }
    storePresets(presets);
}

// Writes straight to the data store, past the screen and its delayed save. Numbers outside the
// lists go in too, which storedIndexOutOfRangeShowsTheDefault() relies on with 99.
void storePair(int frequency, int enforcement)
{
    HbDataStore_::instance()->setSetting(HbSetting::BREAKS_FREQUENCY, frequency);
    HbDataStore_::instance()->setSetting(HbSetting::BREAKS_ENFORCEMENT, enforcement);
}

// Returns frequency first and enforcement second, the order of storePair(), so results compare
// directly with qMakePair(frequency, enforcement).
QPair<int, int> storedPair()
{
    return {HbDataStore_::instance()->setting<int>(HbSetting::BREAKS_FREQUENCY),
            HbDataStore_::instance()->setting<int>(HbSetting::BREAKS_ENFORCEMENT)};
}

// Values come in the order of the child widgets, and hidden rows are included. Positions 0 to 2
// are the micro-break interval, duration and enforcement, 3 to 5 the same for the wellbeing break,
// 6 and 7 the daily limit, 8 and 9 the weekly limit. A row without a QLabel named "Value" would
// dereference a null pointer.
QStringList rowValues(const QWidget *widget)
{
    QStringList values;
    for (const HbLabelTextValue *row : widget->findChildren<HbLabelTextValue *>())
        values << row->findChild<QLabel *>(QStringLiteral("Value"))->text();
    return values;
}

// Lists the entries in display order, including a "Custom" entry when the screen has added one.
QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Sends a real press and release to the middle of the widget, in its own coordinates, so the
// widget's mouse handling is part of what is tested.
void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}


} // namespace

// Each test puts presets and settings into the shared data store, builds a widget on top, works
// its controls and reads back the store or the child widgets. The store, the sync controller and
// the notification manager are singletons that outlive a test, so init() has to restore the common
// starting state and cleanup() has to remove open notices. Delays are stepped through with the
// manual clock instead of being waited for.
class tst_ScreenBreaks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs init() and cleanup() around each test function and again around each data row,
    // so rows don't see each other's settings.
    void init();
    void cleanup();

    // Slider
    void sliderSignalsEveryChangeUnlessBlocked();

    // Break settings
    void rowsShowThePresets_data();
    void rowsShowThePresets();
    void enforcementText_data();
    void enforcementText();
    void editingDisabledHidesEveryEditControl();
    void emptyAddressDisablesEdit();
    void editOpensOnlyWebPages_data();
    void editOpensOnlyWebPages();
    void refreshClearsTheBreaksHash();
    void synchronisationShowsTheOutcome_data();
    void synchronisationShowsTheOutcome();

    // Breaks screen
    void onePresetHidesBothFrames_data();
    void onePresetHidesBothFrames();
    void pairThatIsNoPresetShowsOneCustomEntry();
    void choosingCustomLeavesTheSliders();
    void samePairTwiceSelectsTheFirst();
    void sliderSavesASecondAfterTheLastChange();
    void hidingSavesAtOnce();
    void withoutCustomPresetsTheDefaultPairIsStored();
    void storedIndexOutOfRangeShowsTheDefault();
    void exerciseCheckShowsTheCountAndSavesAtOnce();
    void effectCombosWriteTheirOwnSetting_data();
    void effectCombosWriteTheirOwnSetting();

private:
    // Index 0 is the frequency slider and 1 the enforcement slider, in the order of the child
    // widgets. The screen keeps ownership, and at() asserts on an index past the end.
    gui::widget::SliderBreak *slider(const gui::widget::ScreenBreaks &screen, int index) const
    {
        return screen.findChildren<gui::widget::SliderBreak *>().at(index);
    }

    // Drives the delayed steps: the slider save, the return from the outcome picture and the
    // queued synchronisation happen inside advance(), counted in milliseconds.
    std::unique_ptr<test::ManualClock> m_clock;
    // Stands in for the application's actions and counts how often each registered id is
    // triggered.
    std::unique_ptr<test::RegisteredActions> m_actions;
};

void tst_ScreenBreaks::initTestCase()
{
    // Saving applies the pair to the break machines: the engine on a scripted recorder.
    QVERIFY(test::scriptedRecorder());
    // The returned instance isn't needed, only its existence: it has to be there, with the
    // recorder already in place, before a test saves a pair and reads the resulting
    // MICROPAUSE_INTERVAL.
    HbBreaks_::instance();
}

void tst_ScreenBreaks::init()
{
    // The clock is made before the actions and released after them in cleanup(), so it is there
    // for as long as the actions are.
    m_clock = std::make_unique<test::ManualClock>();
    m_actions = std::make_unique<test::RegisteredActions>();
    // An id has to be added here before its count can be asked for, as
    // refreshClearsTheBreaksHash() does for SYNCHRONIZE_SETTINGS.
    for (int id : {HbAction::SYNCHRONIZE_SETTINGS, HbAction::DOVETREL_EXERCISE_START})
        m_actions->add(id);
    HbDataStore_ *store = HbDataStore_::instance();
    storePresets(builtInPresets());
    // (1, 1) is both the first built-in named pair and the default the screen falls back to. A
    // test that must tell "kept" from "reset to default" therefore stores another pair first.
    storePair(1, 1);
    store->setSetting(HbSetting::ALLOW_CUSTOM_BREAK_PRESETS, true);
    store->setSetting(HbSetting::EDIT_BREAK_SETTINGS, true);
    store->setSetting(HbSetting::EXERCISE_DISPLAY, true);
    store->setSetting(HbSetting::THEME_SOUND_ENABLED, true);
    store->setSetting(HbSetting::USE_NEW_NOTIFICATION_SYSTEM, true);
    store->setCurrentState(HbCurrentState::BREAK_SETTINGS_URL, QStringLiteral("https://breaks.example.com/edit"));
    // The controller remembers how its last run ended. Without this, the "errors" row of
    // synchronisationShowsTheOutcome() would leave its failure to the next test.
    QVERIFY(test::endSyncCleanly());
}

void tst_ScreenBreaks::cleanup()
{
    // Notices left open would be included in countDisplayed() in a later test.
    test::deleteNotificationWindows();
    m_actions.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_ScreenBreaks::sliderSignalsEveryChangeUnlessBlocked()
{
    gui::widget::SliderBreak slider(QStringLiteral("Frequency"), nullptr);
    QCOMPARE(slider.objectName(), QStringLiteral("SliderBreaksFrame"));
    QSignalSpy changes(&slider, &gui::widget::SliderBreak::valueChanged);
    slider.setRange(0, 5);
    slider.setValue(4);
    // One signal for two calls: setRange(0, 5) leaves the value where it was, so only the move to
    // 4 is reported.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.constLast().constFirst().toInt(), 4);
    {
        // Blocks the outer SliderBreak only. The inner QSlider still moves, from 4 to 2 and then
        // up to 3 when the new range excludes 2, and value() follows it silently.
        const QSignalBlocker blocker(&slider);
        slider.setValue(2);
        slider.setRange(3, 5);   // moves the value to 3
    }
    QCOMPARE(changes.size(), 1);
    QCOMPARE(slider.value(), 3);
    auto *inner = slider.findChild<QSlider *>(QStringLiteral("SliderBreaksSlider"));
    QVERIFY(inner);
    // The blocker has gone out of scope, so a step made on the inner slider must reach the outer
    // signal again: 3 becomes 4 and the count goes from 1 to 2.
    inner->triggerAction(QAbstractSlider::SliderSingleStepAdd);   // as a key press would
    QCOMPARE(changes.size(), 2);
    QCOMPARE(slider.value(), 4);
}

void tst_ScreenBreaks::rowsShowThePresets_data()
{
    QTest::addColumn<bool>("enabled");
    // Both intervals are in seconds, and the unit shown depends on the size: 45 gives "45 secs",
    // 600 / 60 gives "10:00 mins".
    QTest::addColumn<int>("microBreakInterval");
    QTest::addColumn<int>("wellbeingBreakInterval");
    // The first six row values in the order of rowValues(): three for the micro-break, then three
    // for the wellbeing break.
    QTest::addColumn<QStringList>("rows");

    // Micro-breaks last 45 s, wellbeing breaks 5 minutes.
    QTest::newRow("micro-break off") << false << 45 << 3000
                                     << QStringList({"Disabled", "", "", "50:00 mins", "5:00 mins", "Alerts only"});
    // Below one minute the value is shown as plain seconds, without a colon.
    QTest::newRow("seconds") << true << 45 << 3000
                             << QStringList({"45 secs", "45 secs", "Postpone only", "50:00 mins", "5:00 mins",
                                             "Alerts only"});
    QTest::newRow("minutes") << true << 600 << 3000
                             << QStringList({"10:00 mins", "45 secs", "Postpone only", "50:00 mins", "5:00 mins",
                                             "Alerts only"});
    // 3600 s is where the unit changes: 3000 s still reads "50:00 mins", a full hour reads "1:00
    // hours".
    QTest::newRow("hours") << true << 600 << 3600
                           << QStringList({"10:00 mins", "45 secs", "Postpone only", "1:00 hours", "5:00 mins",
                                           "Alerts only"});
}

void tst_ScreenBreaks::rowsShowThePresets()
{
    QFETCH(bool, enabled);
    QFETCH(int, microBreakInterval);
    QFETCH(int, wellbeingBreakInterval);
    QFETCH(QStringList, rows);

    HbPresets presets = builtInPresets();
    // A reference into the list, so the assignments below change the preset itself. Positions 2
    // here and 3 for the enforcement must match the showPresets(2, 3) call, or the rows would show
    // untouched built-in values.
    HbFrequencyPreset &times = (*presets.frequencyPresets)[2];
    times.micropauseEnabled = enabled;
    times.micropauseInterval = microBreakInterval;
    times.micropauseDuration = 45;
    times.restBreakInterval = wellbeingBreakInterval;
    times.restBreakDuration = 300;
    // With the daily limit off, its interval row reads "Disabled", the same word as for a
    // micro-break that is off.
    times.dailyLimitEnabled = false;
    HbEnforcementPreset &levels = (*presets.enforcementPresets)[3];
    // Levels 4 and 1 differ so that swapped rows would be noticed: 4 reads "Postpone only" and 1
    // reads "Alerts only".
    levels.micropauseEnforcement = 4;
    levels.restBreakEnforcement = 1;
    storePresets(presets);

    gui::widget::BreakSettings settings;
    settings.showPresets(2, 3);
    const QStringList values = rowValues(&settings);
    // All ten rows exist as widgets whatever is hidden, so the fixed positions below stay valid.
    QCOMPARE(values.size(), 10);
    QCOMPARE(values.mid(0, 6), rows);
    QCOMPARE(values.mid(6, 2), QStringList({"Disabled", ""}));
    // The weekly limit is never shown.
    const QList<HbLabelTextValue *> rowWidgets = settings.findChildren<HbLabelTextValue *>();
    // isHidden() rather than !isVisible(): the widget is never shown in this test, so isVisible()
    // would be false for every row and prove nothing.
    QVERIFY(rowWidgets.at(8)->isHidden());
    QVERIFY(rowWidgets.at(9)->isHidden());
}

void tst_ScreenBreaks::enforcementText_data()
{
    // Valid levels run from 0 to 5. The rows take both ends and the first number beyond each;
    // levels 1 and 4 are covered by rowsShowThePresets().
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");

    QTest::newRow("quiet") << 0 << QStringLiteral("No alerts");
    QTest::newRow("high") << 5 << QStringLiteral("Ignore and postpone disabled");
    QTest::newRow("above the list") << 6 << QString();
    QTest::newRow("below the list") << -1 << QString();
}

void tst_ScreenBreaks::enforcementText()
{
    QFETCH(int, level);
    QFETCH(QString, text);

    QCOMPARE(gui::widget::BreakSettings::enforcementText(level), text);
    // A level the readers would never accept, put into the shared presets directly.
    gui::widget::BreakSettings settings;
    // The copy still points to the same preset lists as the widget, so the level set through it
    // shows up in the next showPresets() without going through JSON.
    HbPresets presets = settings.presets();
    (*presets.enforcementPresets)[1].restBreakEnforcement = level;
    settings.showPresets(1, 1);
    // Row 5 is the wellbeing break's enforcement, the field changed above. A level outside the
    // list must give an empty text there instead of reading past the end.
    QCOMPARE(rowValues(&settings).at(5), text);
}

void tst_ScreenBreaks::editingDisabledHidesEveryEditControl()
{
    HbDataStore_::instance()->setSetting(HbSetting::EDIT_BREAK_SETTINGS, false);
    // The address is emptied as well because that is what brings up the missing-address label when
    // editing is allowed. Here the label has to stay hidden all the same.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::BREAK_SETTINGS_URL, QString());
    gui::widget::BreakSettings settings;
    // isVisible() is true only for a child whose whole parent chain is shown, so the checks below
    // need the widget on screen.
    settings.show();
    settings.showPresets(1, 1);
    auto *image = settings.findChild<HbSvgWidget *>();
    QVERIFY(!settings.findChild<QPushButton *>(QStringLiteral("EditButton"))->isVisible());
    QVERIFY(!settings.findChild<QPushButton *>(QStringLiteral("RefreshButton"))->isVisible());
    QVERIFY(!image->isVisible());
    QVERIFY(!settings.findChild<QLabel *>(QStringLiteral("BreakSettingsLabelMissingBreaksURL"))->isVisible());

    // Signals are public members in Qt, so a test can emit them for the controller. With editing
    // off, the start must leave picture, cursor and buttons as they were; compare
    // synchronisationShowsTheOutcome().
    emit HbSyncController_::instance()->synchronizeStart();
    QCOMPARE(image->file(), QStringLiteral(":/images/breaks-information.svg"));
    QCOMPARE(settings.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(settings.findChild<QPushButton *>(QStringLiteral("RefreshButton"))->isEnabled());
}

void tst_ScreenBreaks::emptyAddressDisablesEdit()
{
    // Collects what is passed to the link opener, so the test can check addresses without a
    // browser.
    test::RecordedLinks links;
    // The ampersand and the quotes are there to be escaped. An unescaped quote would end the href
    // attribute early and cut the address off after "c=".
    HbDataStore_::instance()->setSetting(HbSetting::SUPPORT_URL, QStringLiteral("https://support.example.com/a?b=1&c=\"2\""));
    HbDataStore_::instance()->setCurrentState(HbCurrentState::BREAK_SETTINGS_URL, QString());
    gui::widget::BreakSettings settings;
    settings.show();
    settings.showPresets(1, 1);
    auto *edit = settings.findChild<QPushButton *>(QStringLiteral("EditButton"));
    auto *missing = settings.findChild<QLabel *>(QStringLiteral("BreakSettingsLabelMissingBreaksURL"));
    QVERIFY(edit->isVisible());
    QVERIFY(!edit->isEnabled());
    QVERIFY(missing->isVisible());
    // The address stays one attribute value, and its link goes through the opener.
    QVERIFY(missing->text().contains(QLatin1String("href=\"https://support.example.com/a?b=1&amp;c=&quot;2&quot;")));
    // Emits the label's own signal in place of a mouse click on the link, which would depend on
    // where the text is laid out.
    emit missing->linkActivated(QStringLiteral("https://support.example.com/"));
    QCOMPARE(links.urls(), QList<QUrl>({QUrl(QStringLiteral("https://support.example.com/"))}));

    // An address from the next synchronisation enables Edit and hides the label.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::BREAK_SETTINGS_URL, QStringLiteral("https://b.example/"));
    // The address is looked at again on each showPresets() call, so the same widget picks up the
    // new one without being rebuilt.
    settings.showPresets(1, 1);
    QVERIFY(edit->isEnabled());
    QVERIFY(!missing->isVisible());
}

void tst_ScreenBreaks::editOpensOnlyWebPages_data()
{
    // One web address against three that must not be opened: a file URL, a script URL and a bare
    // path without a scheme.
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");

    QTest::newRow("web page") << QStringLiteral("https://breaks.example.com/edit?user=1") << true;
    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("program") << QStringLiteral("/usr/bin/xterm") << false;
}

void tst_ScreenBreaks::editOpensOnlyWebPages()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);

    test::RecordedLinks links;
    HbDataStore_::instance()->setCurrentState(HbCurrentState::BREAK_SETTINGS_URL, address);
    gui::widget::BreakSettings settings;
    settings.show();
    settings.showPresets(1, 1);
    settings.findChild<QPushButton *>(QStringLiteral("EditButton"))->click();
    // What counts is the address that reached the opener: exactly one for a web page, none for the
    // others.
    QCOMPARE(links.urls().size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(links.urls().constFirst(), QUrl(address));
}

void tst_ScreenBreaks::refreshClearsTheBreaksHash()
{
    HbDataStore_ *store = HbDataStore_::instance();
    HbSettingsStatus status;
    // Both hashes and the reason get recognisable values, so the checks below can tell the one
    // field that is cleared from those that must survive.
    status.configurationHash = QStringLiteral("configuration");
    status.breaksHash = QStringLiteral("breaks");
    status.breaksReason = 2;
    store->setCurrentState(HbCurrentState::SETTINGS_STATUS_DATA, status.toJson());

    gui::widget::BreakSettings settings;
    settings.show();
    settings.showPresets(1, 1);
    // Moves the time on after the widget was built, so the stored timestamp can only match if it
    // was taken at the click.
    m_clock->advance(5000);
    settings.findChild<QPushButton *>(QStringLiteral("RefreshButton"))->click();
    HbSettingsStatus stored;
    // Reads the state back from the store into a fresh object, which shows that the change was
    // written and not just made in memory.
    stored.fromJson(store->currentState<QByteArray>(HbCurrentState::SETTINGS_STATUS_DATA));
    QVERIFY(stored.breaksHash.isEmpty());
    QCOMPARE(stored.breaksTimestamp, m_clock->now());
    QCOMPARE(stored.breaksReason, 2);
    QCOMPARE(stored.configurationHash, QStringLiteral("configuration"));
    // The settings synchronisation runs after the change.
    QCOMPARE(m_actions->triggered(HbAction::SYNCHRONIZE_SETTINGS), 0);
    // The click only queues the synchronisation: the count is still 0 directly afterwards and
    // becomes 1 once the clock moves by a millisecond. By then the cleared hash is already stored.
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SYNCHRONIZE_SETTINGS), 1);
}

void tst_ScreenBreaks::synchronisationShowsTheOutcome_data()
{
    // Picks how the run ends in the test body. "errors" and "cancelled" have their own branches,
    // and any other word ends the run cleanly.
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("image");

    QTest::newRow("success") << QStringLiteral("clean") << QStringLiteral(":/images/yes.svg");
    QTest::newRow("errors") << QStringLiteral("errors") << QStringLiteral(":/images/no.svg");
    // No error code, yet no success either.
    QTest::newRow("cancelled") << QStringLiteral("cancelled") << QStringLiteral(":/images/no.svg");
}

void tst_ScreenBreaks::synchronisationShowsTheOutcome()
{
    QFETCH(QString, end);
    QFETCH(QString, image);

    // The cancelled run follows one without errors, so only the cancel can say no.
    if (end == QLatin1String("cancelled"))
        QVERIFY(test::endSyncCleanly());
    gui::widget::BreakSettings settings;
    settings.show();
    settings.showPresets(1, 1);
    auto *picture = settings.findChild<HbSvgWidget *>();
    auto *edit = settings.findChild<QPushButton *>(QStringLiteral("EditButton"));
    auto *refresh = settings.findChild<QPushButton *>(QStringLiteral("RefreshButton"));
    auto *status = settings.findChild<QWidget *>(QStringLiteral("Status"))->findChild<QLabel *>();

    HbSyncController_ *sync = HbSyncController_::instance();
    // While a run is on, both buttons are disabled so that no second refresh or edit can be
    // started from this widget.
    emit sync->synchronizeStart();
    QCOMPARE(picture->file(), QStringLiteral(":/images/loading.svg"));
    QCOMPARE(status->text(), QStringLiteral("Refreshing..."));
    QCOMPARE(settings.cursor().shape(), Qt::WaitCursor);
    QVERIFY(!edit->isEnabled());
    QVERIFY(!refresh->isEnabled());

    if (end == QLatin1String("cancelled")) {
        sync->cancel();
        // A cancelled run has no errors, so the picture can't be chosen by hasErrors() alone: it
        // would show the success image here.
        QVERIFY(!sync->hasErrors());
        emit sync->synchronizeComplete();
    } else {
        QVERIFY(end == QLatin1String("errors") ? test::endSyncFailed() : test::endSyncCleanly());
    }
    QCOMPARE(picture->file(), image);
    // Status text and cursor go back as soon as the run ends. The picture and the buttons wait
    // longer.
    QVERIFY(status->text().isEmpty());
    QCOMPARE(settings.cursor().shape(), Qt::ArrowCursor);
    // The outcome stays for 1500 ms: at 1499 nothing has changed, and one millisecond later the
    // normal picture returns and both buttons are enabled.
    m_clock->advance(1499);
    QCOMPARE(picture->file(), image);
    QVERIFY(!refresh->isEnabled());
    m_clock->advance(1);
    QCOMPARE(picture->file(), QStringLiteral(":/images/breaks-information.svg"));
    QVERIFY(edit->isEnabled());
    QVERIFY(refresh->isEnabled());
}

void tst_ScreenBreaks::onePresetHidesBothFrames_data()
{
    QTest::addColumn<bool>("customAllowed");
    QTest::addColumn<int>("storedFrequency");

    QTest::newRow("custom allowed: pair kept") << true << 3;
    // The default is the fixed pair (1, 1), not the only named preset (2, 3), so 1 is expected
    // here and not 2.
    QTest::newRow("custom not allowed: default stored") << false << 1;
}

void tst_ScreenBreaks::onePresetHidesBothFrames()
{
    QFETCH(bool, customAllowed);
    QFETCH(int, storedFrequency);

    storePairs({{QStringLiteral("Only"), 2, 3}});
    storePair(3, 1);   // no preset
    HbDataStore_::instance()->setSetting(HbSetting::ALLOW_CUSTOM_BREAK_PRESETS, customAllowed);
    gui::widget::ScreenBreaks screen;
    screen.show();
    // A single preset leaves nothing to choose from, so the list is hidden, and the sliders with
    // it, even when custom pairs are allowed.
    QVERIFY(!screen.findChild<QFrame *>(QStringLiteral("FramePresets"))->isVisible());
    QVERIFY(!screen.findChild<QFrame *>(QStringLiteral("FrameSliders"))->isVisible());
    // Comparing the frequency is enough: the enforcement is 1 both in the stored pair (3, 1) and
    // in the default (1, 1), so it can't tell the two cases apart.
    QCOMPARE(storedPair().first, storedFrequency);
}

void tst_ScreenBreaks::pairThatIsNoPresetShowsOneCustomEntry()
{
    gui::widget::ScreenBreaks screen;
    screen.show();
    auto *combo = screen.findChild<QComboBox *>(QStringLiteral("ComboPresets"));
    auto *sliders = screen.findChild<QFrame *>(QStringLiteral("FrameSliders"));
    const QStringList presets = comboTexts(combo);
    QCOMPARE(presets.size(), 4);
    QCOMPARE(combo->currentIndex(), 0);   // (1, 1)
    QVERIFY(!sliders->isVisible());
    // The button toggles the slider frame: this click opens it, and the one at the end of the test
    // closes it.
    click(screen.findChild<HbSvgButton *>(QStringLiteral("ButtonCustom")));
    QVERIFY(sliders->isVisible());

    slider(screen, 0)->setValue(3);   // (3, 1): no preset
    // The extra entry is appended after the presets, so their positions in the list don't move.
    QCOMPARE(comboTexts(combo), presets + QStringList(gui::widget::ScreenBreaks::customText()));
    QCOMPARE(combo->currentText(), QStringLiteral("Custom"));
    slider(screen, 1)->setValue(2);   // (3, 2): still none
    // A second change that still matches no preset must reuse the entry, not add another.
    QCOMPARE(comboTexts(combo).count(QStringLiteral("Custom")), 1);
    QCOMPARE(combo->currentText(), QStringLiteral("Custom"));
    // The summary follows the sliders at once. The clock hasn't moved, so this value comes from
    // the sliders' pair and not from a saved one.
    QCOMPARE(rowValues(screen.findChild<gui::widget::BreakSettings *>()).at(0), QStringLiteral("5:00 mins"));

    slider(screen, 0)->setValue(1);   // (1, 2): the second preset
    // As soon as the sliders match a preset, the "Custom" entry is removed and the list is back to
    // four.
    QCOMPARE(comboTexts(combo), presets);
    QCOMPARE(combo->currentIndex(), 1);

    // Choosing a preset moves the sliders.
    combo->setCurrentIndex(3);
    // The fourth named pair is (4, 4), and both sliders must take it over.
    QCOMPARE(slider(screen, 0)->value(), 4);
    QCOMPARE(slider(screen, 1)->value(), 4);
    click(screen.findChild<HbSvgButton *>(QStringLiteral("ButtonCustom")));
    QVERIFY(!sliders->isVisible());
}

void tst_ScreenBreaks::choosingCustomLeavesTheSliders()
{
    // Frequency 5 is the last of the six presets and enforcement 0 the first of the five, and no
    // named pair combines them.
    storePair(5, 0);
    gui::widget::ScreenBreaks screen;
    screen.show();
    auto *combo = screen.findChild<QComboBox *>(QStringLiteral("ComboPresets"));
    QCOMPARE(combo->currentText(), QStringLiteral("Custom"));
    combo->setCurrentIndex(0);
    // Selecting a real preset drops the "Custom" entry. The two slider calls below bring it back
    // with (5, 0).
    QCOMPARE(combo->count(), 4);
    slider(screen, 0)->setValue(5);
    slider(screen, 1)->setValue(0);
    // "Custom" is already the current entry, so setCurrentIndex() would emit nothing. The slot is
    // called directly, with index 5 - 1 = 4, which has no preset behind it and must not move the
    // sliders.
    screen.onComboBreakPresetsIndexChanged(combo->count() - 1);   // the "Custom" entry itself
    QCOMPARE(slider(screen, 0)->value(), 5);
    QCOMPARE(slider(screen, 1)->value(), 0);
    QCOMPARE(combo->currentText(), QStringLiteral("Custom"));
}

void tst_ScreenBreaks::samePairTwiceSelectsTheFirst()
{
    // "Firm" and "Twin" hold the same indexes, so the stored pair (2, 3) matches positions 1 and 2
    // and the lower one has to win.
    storePairs({{QStringLiteral("Light"), 1, 1}, {QStringLiteral("Firm"), 2, 3}, {QStringLiteral("Twin"), 2, 3}});
    storePair(2, 3);
    gui::widget::ScreenBreaks screen;
    screen.show();
    auto *combo = screen.findChild<QComboBox *>(QStringLiteral("ComboPresets"));
    QCOMPARE(comboTexts(combo), QStringList({"Light", "Firm", "Twin"}));
    QCOMPARE(combo->currentIndex(), 1);
}

void tst_ScreenBreaks::sliderSavesASecondAfterTheLastChange()
{
    HbDataStore_ *store = HbDataStore_::instance();
    gui::widget::ScreenBreaks screen;
    screen.show();
    slider(screen, 0)->setValue(4);
    // The second change comes 600 ms after the first and restarts the delay. At 600 + 999 = 1599
    // ms nothing is stored, although the first change is more than a second old; at 1600 ms both
    // values are saved together.
    m_clock->advance(600);
    slider(screen, 1)->setValue(4);
    m_clock->advance(999);
    QCOMPARE(storedPair(), qMakePair(1, 1));
    m_clock->advance(1);
    // 240 s is the 4-minute interval. It is a different setting from the two indexes, so it shows
    // that the save was also applied.
    QCOMPARE(storedPair(), qMakePair(4, 4));
    // The break machines took the pair: frequency preset 4 has micro-breaks every 4 minutes.
    QCOMPARE(store->setting<int>(HbSetting::MICROPAUSE_INTERVAL), 240);
}

void tst_ScreenBreaks::hidingSavesAtOnce()
{
    gui::widget::ScreenBreaks screen;
    screen.show();
    slider(screen, 0)->setValue(2);
    slider(screen, 1)->setValue(3);
    // Hiding doesn't wait for the delay: the clock is never advanced here, yet both pending
    // changes are stored.
    screen.hide();
    QCOMPARE(storedPair(), qMakePair(2, 3));
    // Frequency preset 2 has a micro-break every 360 s, that is 6 minutes.
    QCOMPARE(HbDataStore_::instance()->setting<int>(HbSetting::MICROPAUSE_INTERVAL), 360);
}

void tst_ScreenBreaks::withoutCustomPresetsTheDefaultPairIsStored()
{
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::ALLOW_CUSTOM_BREAK_PRESETS, false);
    // (3, 0) matches none of the four named pairs. With custom pairs forbidden, showing the screen
    // replaces it straight away and tells the user with one notice.
    storePair(3, 0);
    gui::widget::ScreenBreaks screen;
    screen.show();
    QCOMPARE(storedPair(), qMakePair(1, 1));
    QCOMPARE(HbNotificationManager_::instance()->countDisplayed(HbNotificationType::MODULE_ATTRIBUTE_CHANGE), 1);
    QCOMPARE(slider(screen, 0)->value(), 1);
    // Four entries means that no "Custom" entry was added. The list itself stays visible because
    // there is still a choice, unlike in onePresetHidesBothFrames().
    QCOMPARE(screen.findChild<QComboBox *>(QStringLiteral("ComboPresets"))->count(), 4);
    QVERIFY(screen.findChild<QFrame *>(QStringLiteral("FramePresets"))->isVisible());
    QVERIFY(!screen.findChild<HbSvgButton *>(QStringLiteral("ButtonCustom"))->isVisible());
    QVERIFY(!screen.findChild<QFrame *>(QStringLiteral("FrameSliders"))->isVisible());

    // A pair that is a preset stays, without a notice.
    test::deleteNotificationWindows();
    // The screen reads the stored pair when it is shown, so it is hidden first, the pair is
    // changed, and it is shown again.
    screen.hide();
    storePair(2, 3);
    screen.show();
    QCOMPARE(storedPair(), qMakePair(2, 3));
    QCOMPARE(HbNotificationManager_::instance()->countDisplayed(HbNotificationType::MODULE_ATTRIBUTE_CHANGE), 0);
}

void tst_ScreenBreaks::storedIndexOutOfRangeShowsTheDefault()
{
    // Only the index outside its list is replaced: the frequency slider shows the default 1, while
    // the valid enforcement 3 is kept.
    storePair(99, 3);
    gui::widget::ScreenBreaks screen;
    screen.show();
    QCOMPARE(slider(screen, 0)->value(), 1);
    QCOMPARE(slider(screen, 1)->value(), 3);
    screen.hide();
    // Setting the sliders from the store doesn't count as a change, so hiding has nothing to save
    // and the 99 survives.
    QCOMPARE(storedPair(), qMakePair(99, 3));   // stored only after a change
}

void tst_ScreenBreaks::exerciseCheckShowsTheCountAndSavesAtOnce()
{
    HbDataStore_ *store = HbDataStore_::instance();
    gui::widget::ScreenBreaks screen;
    screen.show();
    // Several check boxes share this object name, and findChild() gives the first, which is why
    // the text is checked as well.
    auto *check = screen.findChild<QCheckBox *>(QStringLiteral("CheckBoxPreferences"));
    QCOMPARE(check->text(), QStringLiteral("Display exercises during breaks"));
    // The screen hides the container around the spin box, not the spin box itself, so the parent
    // is what has to be tested.
    QWidget *count = screen.findChild<QWidget *>(QStringLiteral("SpinExerciseCount"))->parentWidget();
    QVERIFY(!count->isHidden());

    slider(screen, 0)->setValue(2);   // a change waiting for its second
    check->click();
    QVERIFY(!store->setting<bool>(HbSetting::EXERCISE_DISPLAY));
    QVERIFY(count->isHidden());
    // Clicking the check saves everything that is pending, so the slider's new frequency is stored
    // without the clock being advanced.
    QCOMPARE(storedPair().first, 2);   // saved at once

    check->click();
    QVERIFY(store->setting<bool>(HbSetting::EXERCISE_DISPLAY));
    QVERIFY(!count->isHidden());

    // The sound check saves as well, and the sound manager follows it.
    QList<QCheckBox *> checks = screen.findChildren<QCheckBox *>(QStringLiteral("CheckBoxPreferences"));
    // The sound check is the last of the boxes with this name. The text check below would catch a
    // change in their order.
    QCheckBox *sound = checks.constLast();
    QCOMPARE(sound->text(), QStringLiteral("Play sound with reminders"));
    sound->click();
    QVERIFY(!store->setting<bool>(HbSetting::THEME_SOUND_ENABLED));
    QVERIFY(!HbSoundManager_::instance()->isEnabled());
    // A second click turns the sound back on, so both directions are checked and the shared sound
    // manager isn't left switched off.
    sound->click();
    QVERIFY(HbSoundManager_::instance()->isEnabled());
}

void tst_ScreenBreaks::effectCombosWriteTheirOwnSetting_data()
{
    QTest::addColumn<int>("comboIndex");   // in the screen's order: micro-break, then rest break
    // Setting ids are carried as int in the data table and cast back to HbSetting::Flag when they
    // are read.
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("untouched");

    QTest::newRow("micro-break") << 0 << int(HbSetting::SCREEN_EFFECT_MICROPAUSE)
                                 << int(HbSetting::SCREEN_EFFECT_RESTBREAK);
    QTest::newRow("rest break") << 1 << int(HbSetting::SCREEN_EFFECT_RESTBREAK)
                                << int(HbSetting::SCREEN_EFFECT_MICROPAUSE);
}

void tst_ScreenBreaks::effectCombosWriteTheirOwnSetting()
{
    QFETCH(int, comboIndex);
    QFETCH(int, written);
    QFETCH(int, untouched);

    HbDataStore_ *store = HbDataStore_::instance();
    // init() doesn't set the effects, so both start from NONE here. Otherwise a value from an
    // earlier row could look like a write to the wrong setting.
    store->setSetting(HbSetting::SCREEN_EFFECT_MICROPAUSE, int(HbScreenBlackoutEffect::NONE));
    store->setSetting(HbSetting::SCREEN_EFFECT_RESTBREAK, int(HbScreenBlackoutEffect::NONE));
    gui::widget::ScreenBreaks screen;
    screen.show();
    // The two combos share one object name and differ only by their order, which comboIndex refers
    // to.
    const QList<QComboBox *> combos = screen.findChildren<QComboBox *>(QStringLiteral("ComboBlackout"));
    QCOMPARE(combos.size(), 2);
    QComboBox *combo = combos.at(comboIndex);
    // Looks the entry up by its stored value, so the test doesn't depend on the order or the
    // wording of the list.
    combo->setCurrentIndex(combo->findData(int(HbScreenBlackoutEffect::BLUR)));
    QCOMPARE(store->setting<int>(HbSetting::Flag(written)), int(HbScreenBlackoutEffect::BLUR));
    QCOMPARE(store->setting<int>(HbSetting::Flag(untouched)), int(HbScreenBlackoutEffect::NONE));
}

// The class with Q_OBJECT is declared in this source file, so its generated meta-object code has
// to be included below; without it the program wouldn't link.
QM_TEST_WIDGETS_MAIN(tst_ScreenBreaks)
#include "tst_ScreenBreaks.moc"
