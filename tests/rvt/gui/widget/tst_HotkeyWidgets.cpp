// SPDX-License-Identifier: MIT
// The hotkey capture and chooser, driven by the recorder's scripted input: what a capture
// records and stores, its time-outs, the global hotkey while capturing and after, and the
// chooser's combo, toggle and Remove.
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbToggleButton.h"
#include "recorder/HbRecorderListenerDevice.h"
#include "rvt/gui/widget/ChooseHotkey.h"
#include "rvt/gui/widget/CreateHotkey.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using rvt::gui::widget::ChooseHotkey;
using rvt::gui::widget::CreateHotkey;

namespace {

// Windows virtual-key codes. The letter keys share the upper-case ASCII value, so M is 0x4D and Q
// is 0x51.
constexpr int kCtrl = 0x11;
constexpr int kAlt = 0x12;
constexpr int kShift = 0x10;
constexpr int kF6 = 0x75;
constexpr int kM = 0x4D;
constexpr int kQ = 0x51;

// Sends a key down and then up, the second argument of sendKey() being the release flag. Two calls
// in a row never overlap, so the tests that use this build "Ctrl+M" from keys already let go. A
// test that needs keys held together has to call sendKey() itself.
void press(int virtualKey)
{
    test::scriptedRecorder()->sendKey(virtualKey, false);
    test::scriptedRecorder()->sendKey(virtualKey, true);
}

// True when exactly one global hotkey is registered, it sits under id 1, and both modifiers and
// key match. A leftover second registration therefore fails the check even if the wanted hotkey is
// there too.
bool registered(quint32 modifiers, int virtualKey)
{
    const QHash<int, HbInputScripted::Hotkey> hotkeys = test::scriptedRecorder()->hotkeys();
    return hotkeys.size() == 1 && hotkeys.value(1) == HbInputScripted::Hotkey{modifiers, virtualKey};
}

// Reads a setting as text. One that has no value comes back as an empty string, which
// invalidCaptureKeepsTheSettings() relies on.
QString setting(HbSetting::Flag id)
{
    return HbDataStore_::instance()->setting<QString>(id);
}

// The item texts from top to bottom, so that one comparison covers content, order and count.
QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

// Each test starts from the same state: F8 stored, enabled and registered, and no custom hotkeys.
// The capture tests follow one path: setCapturing(true), scripted keys, the manual clock moved to
// the time-out where the capture is judged, then saveHotkey(), which writes the settings and
// registers the result. The chooser tests set the store first, because ChooseHotkey fills its
// combo while it is constructed. Store and recorder outlive a test, so whatever a test changes
// there must be covered by init().
class tst_HotkeyWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keysInTheOrderPressed_data();
    void keysInTheOrderPressed();
    void ctrlQIsStoredAsTheFirstCustomHotkey();
    void newestCustomHotkeyFirst();
    void listedOrPresetIsNotAddedTwice_data();
    void listedOrPresetIsNotAddedTwice();
    void noKeyForTenSecondsEndsTheCapture();
    void captureEndsTwoSecondsAfterTheLastNewKey();
    void invalidCaptureKeepsTheSettings();
    void unregisteredWhileCapturingRegisteredAfter();
    void clearedSaveKeepsThePreviousHotkey();
    void retryStartsAgain();
    void wizardSuccessText();
    void disabledHotkeyStaysUnregistered();

    void comboListsCustomThenPresets();
    void comboSelectsTheStoredHotkey();
    void unknownStoredHotkeyIsLogged();
    void choosingAPresetAppliesIt();
    void toggleRegistersAndGreysOut();
    void removeDropsTheAddedHotkey();
    void addAsksForTheCapture();

private:
    // Owned by the fixture: created in init() and deleted in cleanup(). Widgets are locals of the
    // test functions, so they are gone before the clock is.
    test::ManualClock *m_clock = nullptr;
};

// Qt Test runs none of the tests when this check fails. The helpers above use the recorder pointer
// without testing it, so they depend on that.
void tst_HotkeyWidgets::initTestCase()
{
    QVERIFY(test::scriptedRecorder());
}

// Qt Test calls this before each test function and before each data row, so rows do not see each
// other's settings.
void tst_HotkeyWidgets::init()
{
    m_clock = new test::ManualClock;
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::HOTKEY_ENABLED, true);
    store->setSetting(HbSetting::HOTKEY, QStringLiteral("F8"));
    // An invalid QVariant rather than an empty string. ctrlQIsStoredAsTheFirstCustomHotkey() is
    // about this very state.
    store->setSetting(HbSetting::CUSTOM_SITSTAND_HOTKEYS, QVariant());   // no value
    // The recorder needs its hotkey as well as the store:
    // unregisteredWhileCapturingRegisteredAfter() begins by expecting F8 to be in force.
    HbRecorder_::instance()->deviceListener()->registerHotkey(QStringLiteral("F8"));
}

// Also runs after a failed test, so the clock is removed even when a QVERIFY returned early.
void tst_HotkeyWidgets::cleanup()
{
    delete m_clock;
    m_clock = nullptr;
    test::TemporaryProfile::current()->noteTestResult();
}

// The text is what the widget shows right after the keys, and valid is the verdict after the
// time-out. A lone M is refused while a function key needs no modifier (see wizardSuccessText()).
// A key without a name adds no text, so Ctrl followed by one leaves the open "Ctrl+", which is not
// valid either.
void tst_HotkeyWidgets::keysInTheOrderPressed_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("captured");
    QTest::addColumn<bool>("valid");
    QTest::newRow("Ctrl, Alt, M") << QList<int>{kCtrl, kAlt, kM} << "Ctrl+Alt+M" << true;
    QTest::newRow("M twice") << QList<int>{kM, kM} << "M" << false;
    QTest::newRow("Shift then F6") << QList<int>{kShift, kF6} << "Shift+F6" << true;
    QTest::newRow("unknown key first") << QList<int>{0xFF} << "" << false;
    QTest::newRow("unknown key after Ctrl") << QList<int>{kCtrl, 0xFF} << "Ctrl+" << false;
}

// Reads the text before the clock moves and the verdict after it. The row with nothing but an
// unknown key also ends within 2000 ms, so such a key does not leave the capture waiting out its
// ten seconds.
void tst_HotkeyWidgets::keysInTheOrderPressed()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, captured);
    QFETCH(bool, valid);
    CreateHotkey capture;
    capture.setCapturing(true);
    for (const int key : std::as_const(keys))
        press(key);
    QCOMPARE(capture.capturedHotkey(), captured);
    m_clock->advance(2000);
    QVERIFY(!capture.isCapturing());
    QCOMPARE(capture.isValid(), valid);
}

// Here the keys overlap as under a real hand: Q goes down while Ctrl is held, and Q is released
// first. The clock stands still meanwhile, so the two seconds count from the same instant for all
// of them.
void tst_HotkeyWidgets::ctrlQIsStoredAsTheFirstCustomHotkey()
{
    CreateHotkey capture;
    QSignalSpy valid(&capture, &CreateHotkey::hotkeyValid);
    capture.setCapturing(true);
    test::scriptedRecorder()->sendKey(kCtrl, false);
    test::scriptedRecorder()->sendKey(kQ, false);
    test::scriptedRecorder()->sendKey(kCtrl, false);   // held: repeats add nothing
    test::scriptedRecorder()->sendKey(kQ, true);
    test::scriptedRecorder()->sendKey(kCtrl, true);
    // 1999 and then 1 pin the verdict to exactly 2000 ms; a single step of 2000 would also pass
    // with a shorter wait.
    m_clock->advance(1999);
    QVERIFY(valid.isEmpty());
    m_clock->advance(1);
    QCOMPARE(valid.size(), 1);
    capture.saveHotkey();
    QCOMPARE(setting(HbSetting::HOTKEY), QStringLiteral("Ctrl+Q"));
    // The list had no value: its one empty entry stays behind the new one.
    QCOMPARE(setting(HbSetting::CUSTOM_SITSTAND_HOTKEYS), QStringLiteral("Ctrl+Q\n"));
    QVERIFY(registered(HbInputBackend::ModControl, kQ));
}

// A new hotkey goes to the front of the newline-separated list and the rest stays as it was,
// including the empty entry after the last newline.
void tst_HotkeyWidgets::newestCustomHotkeyFirst()
{
    HbDataStore_::instance()->setSetting(HbSetting::CUSTOM_SITSTAND_HOTKEYS, QStringLiteral("Ctrl+Q\n"));
    CreateHotkey capture;
    capture.setCapturing(true);
    press(kAlt);
    press(kM);
    m_clock->advance(2000);
    capture.saveHotkey();
    QCOMPARE(setting(HbSetting::CUSTOM_SITSTAND_HOTKEYS), QStringLiteral("Alt+M\nCtrl+Q\n"));
    QCOMPARE(setting(HbSetting::HOTKEY), QStringLiteral("Alt+M"));
}

// Ctrl+Q is in the custom list the test stores, while F6 and Ctrl+M are among the presets that
// comboListsCustomThenPresets() spells out.
void tst_HotkeyWidgets::listedOrPresetIsNotAddedTwice_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("hotkey");
    QTest::newRow("listed") << QList<int>{kCtrl, kQ} << "Ctrl+Q";
    QTest::newRow("preset") << QList<int>{kF6} << "F6";
    QTest::newRow("preset with Ctrl") << QList<int>{kCtrl, kM} << "Ctrl+M";
}

// Saving has two effects that must stay apart: the captured hotkey becomes the current one in each
// row, but the custom list does not change when the hotkey can already be chosen.
void tst_HotkeyWidgets::listedOrPresetIsNotAddedTwice()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, hotkey);
    HbDataStore_::instance()->setSetting(HbSetting::CUSTOM_SITSTAND_HOTKEYS, QStringLiteral("Ctrl+Q\n"));
    CreateHotkey capture;
    capture.setCapturing(true);
    for (const int key : std::as_const(keys))
        press(key);
    m_clock->advance(2000);
    QVERIFY(capture.isValid());
    capture.saveHotkey();
    QCOMPARE(setting(HbSetting::HOTKEY), hotkey);
    QCOMPARE(setting(HbSetting::CUSTOM_SITSTAND_HOTKEYS), QStringLiteral("Ctrl+Q\n"));
}

void tst_HotkeyWidgets::noKeyForTenSecondsEndsTheCapture()
{
    CreateHotkey capture;
    QSignalSpy invalid(&capture, &CreateHotkey::hotkeyInvalid);
    capture.setCapturing(true);
    QCOMPARE(invalid.size(), 1);   // the start of a capture
    m_clock->advance(9999);
    QVERIFY(capture.isCapturing());
    m_clock->advance(1);
    QVERIFY(!capture.isCapturing());
    QCOMPARE(invalid.size(), 2);
    auto *retry = capture.findChild<QPushButton *>();
    // Found by type alone, so a further button in CreateHotkey could change which one this
    // returns. The widget is never shown, hence isHidden(): isVisible() would be false in any
    // case.
    QVERIFY(retry && !retry->isHidden());
    auto *instructions = capture.findChild<QLabel *>(QStringLiteral("CreateHotkeyInstructionsLabel"));
    QCOMPARE(instructions->text(), QStringLiteral("The recorded keyboard shortcut is not valid. Please try again."));
    // The property has three values in these tests: an empty string while capturing, false after a
    // refusal and true after a valid capture. Comparing QVariants also tells false from a property
    // that is not set.
    QCOMPARE(instructions->property("valid"), QVariant(false));
    press(kF6);   // too late: the capture is over
    QVERIFY(capture.capturedHotkey().isEmpty());
}

// On one time line: Ctrl at 9000 ms moves the end from 10000 to 11000. The check at 10500 still
// finds the capture running, and M at that moment moves the end to 12500. The repeated M at 12499
// changes nothing, so one more millisecond ends it.
void tst_HotkeyWidgets::captureEndsTwoSecondsAfterTheLastNewKey()
{
    CreateHotkey capture;
    capture.setCapturing(true);
    m_clock->advance(9000);
    press(kCtrl);
    m_clock->advance(1500);   // past the first 10 s: the new key restarted the wait
    QVERIFY(capture.isCapturing());
    press(kM);
    m_clock->advance(1999);
    QVERIFY(capture.isCapturing());
    press(kM);                // not new: no restart
    m_clock->advance(1);
    QVERIFY(!capture.isCapturing());
    QCOMPARE(capture.capturedHotkey(), QStringLiteral("Ctrl+M"));
}

// Saving after a refused capture is allowed and writes nothing. It still has work to do, since it
// puts the previous hotkey back in force.
void tst_HotkeyWidgets::invalidCaptureKeepsTheSettings()
{
    CreateHotkey capture;
    capture.setCapturing(true);
    press(kM);
    m_clock->advance(2000);
    QVERIFY(!capture.isValid());
    capture.saveHotkey();
    QCOMPARE(setting(HbSetting::HOTKEY), QStringLiteral("F8"));
    QVERIFY(setting(HbSetting::CUSTOM_SITSTAND_HOTKEYS).isEmpty());
    QVERIFY(registered(0, 0x77));   // F8 again
}

// The global hotkey is out of force from setCapturing(true) until saveHotkey(), not just until the
// time-out. Code that starts a capture must therefore finish with a save, even to keep the old
// hotkey.
void tst_HotkeyWidgets::unregisteredWhileCapturingRegisteredAfter()
{
    QVERIFY(registered(0, 0x77));
    CreateHotkey capture;
    capture.setCapturing(true);
    QVERIFY(test::scriptedRecorder()->hotkeys().isEmpty());
    press(kCtrl);
    press(kQ);
    m_clock->advance(2000);
    QVERIFY(test::scriptedRecorder()->hotkeys().isEmpty());   // judged, not yet saved
    capture.saveHotkey();
    QVERIFY(registered(HbInputBackend::ModControl, kQ));
}

// clearHotkey() makes the next save discard a capture that was judged valid, and F8 is registered
// again. The second half reuses the same widget to show that the discard does not stick.
void tst_HotkeyWidgets::clearedSaveKeepsThePreviousHotkey()
{
    CreateHotkey capture;
    capture.setCapturing(true);
    press(kCtrl);
    press(kQ);
    m_clock->advance(2000);
    capture.clearHotkey();
    capture.saveHotkey();
    QCOMPARE(setting(HbSetting::HOTKEY), QStringLiteral("F8"));
    QVERIFY(registered(0, 0x77));
    // The clear served one save.
    capture.setCapturing(true);
    press(kCtrl);
    press(kQ);
    m_clock->advance(2000);
    capture.saveHotkey();
    QCOMPARE(setting(HbSetting::HOTKEY), QStringLiteral("Ctrl+Q"));
}

void tst_HotkeyWidgets::retryStartsAgain()
{
    CreateHotkey capture;
    QSignalSpy valid(&capture, &CreateHotkey::hotkeyValid);
    capture.setCapturing(true);
    press(kM);
    m_clock->advance(2000);
    auto *retry = capture.findChild<QPushButton *>();
    QVERIFY(!retry->isHidden());
    // Retry has to undo all traces of the failed attempt: its own button, the captured text, the
    // instructions and their property.
    retry->click();
    QVERIFY(capture.isCapturing());
    QVERIFY(retry->isHidden());
    QVERIFY(capture.capturedHotkey().isEmpty());
    auto *instructions = capture.findChild<QLabel *>(QStringLiteral("CreateHotkeyInstructionsLabel"));
    QCOMPARE(instructions->text(), QStringLiteral("Press key or key combination now (e.g. Ctrl+Alt+M)."));
    QCOMPARE(instructions->property("valid"), QVariant(QString()));
    press(kCtrl);
    press(kM);
    m_clock->advance(2000);
    // One signal in total: the refused M did not count as valid, and the second capture reported
    // once.
    QCOMPARE(valid.size(), 1);
    QCOMPARE(instructions->text(), QStringLiteral("Press 'OK' to save."));
    QCOMPARE(instructions->property("valid"), QVariant(true));
}

void tst_HotkeyWidgets::wizardSuccessText()
{
    CreateHotkey capture;
    capture.setWizardMode(true);
    capture.setCapturing(true);
    press(kF6);
    m_clock->advance(2000);
    QCOMPARE(capture.findChild<QLabel *>(QStringLiteral("CreateHotkeyInstructionsLabel"))->text(),
             QStringLiteral("Press 'Next' to save."));
}

// The enabled setting governs registration, not storage: the capture is saved as usual, but
// neither the new hotkey nor the F8 from init() is in force afterwards.
void tst_HotkeyWidgets::disabledHotkeyStaysUnregistered()
{
    HbDataStore_::instance()->setSetting(HbSetting::HOTKEY_ENABLED, false);
    CreateHotkey capture;
    capture.setCapturing(true);
    press(kCtrl);
    press(kQ);
    m_clock->advance(2000);
    capture.saveHotkey();
    QCOMPARE(setting(HbSetting::HOTKEY), QStringLiteral("Ctrl+Q"));
    QVERIFY(test::scriptedRecorder()->hotkeys().isEmpty());
}

void tst_HotkeyWidgets::comboListsCustomThenPresets()
{
    // Split at the newlines this gives Alt+M, an empty entry, Ctrl+Q and another empty entry; the
    // combo must skip both empty ones.
    HbDataStore_::instance()->setSetting(HbSetting::CUSTOM_SITSTAND_HOTKEYS, QStringLiteral("Alt+M\n\nCtrl+Q\n"));
    ChooseHotkey chooser;
    QCOMPARE(items(chooser.combo()), QStringList({"Alt+M (added)", "Ctrl+Q (added)", "F8", "F2", "F6", "` key", "Ctrl+M",
                                                  "Ctrl+F8", "Ctrl+F12", "Ctrl+Bksp"}));
    QCOMPARE(chooser.combo()->currentText(), QStringLiteral("F8"));
    QVERIFY(chooser.removeButton()->isHidden());   // a preset cannot be removed
}

void tst_HotkeyWidgets::comboSelectsTheStoredHotkey()
{
    HbDataStore_::instance()->setSetting(HbSetting::CUSTOM_SITSTAND_HOTKEYS, QStringLiteral("Ctrl+Q\n"));
    HbDataStore_::instance()->setSetting(HbSetting::HOTKEY, QStringLiteral("Ctrl+Q"));
    ChooseHotkey chooser;
    QCOMPARE(chooser.combo()->currentText(), QStringLiteral("Ctrl+Q (added)"));
    // The combo text carries the suffix " (added)" for custom hotkeys, and this strips it to get
    // back the stored form. A null combo gives an empty string.
    QCOMPARE(ChooseHotkey::hotkeyFromComboText(chooser.combo()), QStringLiteral("Ctrl+Q"));
    QVERIFY(!chooser.removeButton()->isHidden());
    QVERIFY(ChooseHotkey::hotkeyFromComboText(nullptr).isEmpty());
}

void tst_HotkeyWidgets::unknownStoredHotkeyIsLogged()
{
    HbDataStore_::instance()->setSetting(HbSetting::HOTKEY, QStringLiteral("Ctrl+Alt+Z"));
    // Created ahead of the chooser because the error is logged during its construction.
    const test::LogReader log;
    ChooseHotkey chooser;
    QCOMPARE(chooser.combo()->currentIndex(), 0);
    QVERIFY(log.contains(QStringLiteral("[ERROR] [rvt.gui.widget.ChooseHotkey] A problem occurred while populating the "
                                        "hotkey combobox. The combobox was not able to be initialised with the saved "
                                        "hotkey: Ctrl+Alt+Z")));
    QVERIFY(test::scriptedRecorder()->hotkeys().isEmpty() || registered(0, 0x77));   // nothing new registered
}

// Choosing an item takes effect at once, in the store and in the recorder, with no separate save
// step.
void tst_HotkeyWidgets::choosingAPresetAppliesIt()
{
    ChooseHotkey chooser;
    chooser.combo()->setCurrentText(QStringLiteral("Ctrl+F12"));
    QCOMPARE(setting(HbSetting::HOTKEY), QStringLiteral("Ctrl+F12"));
    QVERIFY(registered(HbInputBackend::ModControl, 0x7B));
}

// Switching off removes the registration but leaves the stored hotkey, which is how switching on
// again can bring back F8.
void tst_HotkeyWidgets::toggleRegistersAndGreysOut()
{
    ChooseHotkey chooser;
    QVERIFY(chooser.toggle()->isChecked());
    chooser.toggle()->click();
    QVERIFY(!HbDataStore_::instance()->setting<bool>(HbSetting::HOTKEY_ENABLED));
    QVERIFY(test::scriptedRecorder()->hotkeys().isEmpty());
    QVERIFY(!chooser.addButton()->isEnabled());
    QVERIFY(!chooser.removeButton()->isEnabled());
    QVERIFY(!chooser.combo()->isEnabled());
    chooser.toggle()->click();
    QVERIFY(HbDataStore_::instance()->setting<bool>(HbSetting::HOTKEY_ENABLED));
    QVERIFY(registered(0, 0x77));
    QVERIFY(chooser.addButton()->isEnabled());
    QVERIFY(chooser.combo()->isEnabled());
}

void tst_HotkeyWidgets::removeDropsTheAddedHotkey()
{
    // Ctrl+Q is listed twice on purpose: one click on Remove must drop both copies, leaving
    // "Alt+M" without a stray newline.
    HbDataStore_::instance()->setSetting(HbSetting::CUSTOM_SITSTAND_HOTKEYS, QStringLiteral("Ctrl+Q\nAlt+M\nCtrl+Q"));
    HbDataStore_::instance()->setSetting(HbSetting::HOTKEY, QStringLiteral("Ctrl+Q"));
    ChooseHotkey chooser;
    QCOMPARE(chooser.combo()->currentIndex(), 0);
    chooser.removeButton()->click();
    QCOMPARE(setting(HbSetting::CUSTOM_SITSTAND_HOTKEYS), QStringLiteral("Alt+M"));
    // The next item becomes the hotkey.
    QCOMPARE(chooser.combo()->currentText(), QStringLiteral("Alt+M (added)"));
    QCOMPARE(setting(HbSetting::HOTKEY), QStringLiteral("Alt+M"));
    QVERIFY(registered(HbInputBackend::ModAlt, kM));
}

// The chooser does not capture by itself; it emits one request per click and leaves the rest to
// whoever is connected.
void tst_HotkeyWidgets::addAsksForTheCapture()
{
    ChooseHotkey chooser;
    QSignalSpy requested(&chooser, &ChooseHotkey::createHotkeyRequested);
    chooser.addButton()->click();
    QCOMPARE(requested.size(), 1);
}

// The moc file included next is needed because the Q_OBJECT class is declared in a .cpp file
// rather than in a header.
QM_TEST_WIDGETS_MAIN(tst_HotkeyWidgets)
#include "tst_HotkeyWidgets.moc"
