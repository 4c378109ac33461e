// SPDX-License-Identifier: MIT
#include "HbState/HbBreakState.h"
#include "common/CompleteTheme.h"
#include "common/ManualClock.h"
#include "common/PulseDriver.h"
#include "common/RegisteredActions.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbRandom.h"
#include "data/HbDataStore.h"
#include "data/presets/HbBreakEnforcement.h"
#include "gui/dialog/RestBreak.h"
#include "gui/framework/HbButtonBox.h"
#include "gui/framework/HbScreenBlackout.h"
#include "gui/framework/HbScreenBlackoutEffect.h"
#include "gui/framework/HbSoundEffect.h"
#include "gui/framework/HbSoundManager.h"
#include "gui/framework/SettingStore.h"
#include "gui/widget/Exercises.h"
#include "gui/widget/Tips.h"
#include "recorder/HbRecorderListenerDevice.h"
#include "state/MachineRestBreak.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using gui::dialog::RestBreak;
using state::MachineRestBreak_;

namespace {
// Tests the wellbeing break dialog: the warning prompt, the insisting window with exercises or
// tips, and what happens after a minute of use during the break. The machine is real and driven by
// hand; startMachine leads to INTERVAL, workUntilWarning to WARNING, and insist takes the break
// from there to INSISTING. Use is measured in pulses of 40 ms, so the tests turn milliseconds into
// pulse counts by dividing by this value. Settings, blackout and sound manager are shared objects
// that outlive a row, which is why init and cleanup put back what the rows depend on.
constexpr int kPulse = 40;   // ms between pulses while prompting

// Counts the times a widget is shown.
struct ShowCounter : QObject
{
    // Counts from its construction on, so one made after the dialog came up misses that first
    // show. Qt drops the filter when either object is destroyed.
    explicit ShowCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only looks at the event: returning false lets the widget handle it as usual.
        count += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
    int count = 0;
};
}

// Each row gets its own clock, actions, machine, driver and spy. The clock is declared first and
// so destroyed last, after everything that may still use it.
class tst_RestBreak : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void warningPromptTakenByClick_data();
    void warningPromptTakenByClick();
    void insistingWindow_data();
    void insistingWindow();
    void tipsRotate();
    void exercisesTurnIntoTips();
    void minuteOfUseActs_data();
    void minuteOfUseActs();
    void blurOnceWhenNothingElseIsAllowed_data();
    void blurOnceWhenNothingElseIsAllowed();
    void hotkeyKeysLetThrough_data();
    void hotkeyKeysLetThrough();
    void closeButtonPostponesOrIgnores();
    void builtInLook();

private:
    void startMachine(int enforcement);
    void workUntilWarning();
    void insist();
    int beeps() const;

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::RegisteredActions> m_actions;
    std::unique_ptr<MachineRestBreak_> m_machine;
    std::unique_ptr<test::PulseDriver> m_driver;
    std::unique_ptr<QSignalSpy> m_sounds;
};

void tst_RestBreak::initTestCase()
{
    // A failure here keeps the whole class from running, so later uses of the recorder need no
    // check.
    QVERIFY(test::scriptedRecorder());
}

void tst_RestBreak::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_actions = std::make_unique<test::RegisteredActions>();
    // The three break actions exist before any dialog does; the tests count their triggers instead
    // of running the real commands.
    for (const int id : {HbAction::DOVETREL_RESTBREAK_TAKE, HbAction::DOVETREL_RESTBREAK_POSTPONE,
                         HbAction::DOVETREL_RESTBREAK_IGNORE})
        m_actions->add(id);
    m_machine = std::make_unique<MachineRestBreak_>();
    m_machine->initialize();
    // Created after initialize, so beeps() starts at 0 with whatever that step requested left out.
    m_sounds = std::make_unique<QSignalSpy>(HbSoundManager_::instance(), &HbSoundManager_::effectRequested);
    // Rows change these settings in the shared store. The values here are the ones under which the
    // insisting window shows exercises and no hotkey is let through.
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::SCREEN_EFFECT_RESTBREAK, int(HbScreenBlackoutEffect::NONE));
    store->setSetting(HbSetting::EXERCISE_DISPLAY, true);
    store->setSetting(HbSetting::EXERCISES, 63);
    store->setSetting(HbSetting::EXERCISE_DISPLAY_COUNT, 3);
    store->setSetting(HbSetting::HOTKEY_ENABLED, false);
}

void tst_RestBreak::cleanup()
{
    m_sounds.reset();
    m_driver.reset();
    m_machine.reset();
    m_actions.reset();
    // The blackout is a shared instance: a blur left by one row would still cover the screen in
    // the next. It is hidden, and given 5 s on the clock, while that clock still exists.
    HbScreenBlackout_::instance()->hide(true);
    m_clock->advance(5000);
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// Sets the level first, then enables the machine, and uses one pulse to bring it into INTERVAL. A
// failed check ends this helper but not the calling test.
void tst_RestBreak::startMachine(int enforcement)
{
    m_machine->setEnforcement(enforcement);
    m_machine->applyWarningLevel();
    m_machine->setEnabled(true);
    m_driver = std::make_unique<test::PulseDriver>(m_machine.get());
    m_driver->pulse();
    QCOMPARE(m_machine->currentStateId(), int(HbBreakState::INTERVAL));
}

void tst_RestBreak::workUntilWarning()
{
    QVERIFY(m_driver->pulseUntilState(HbBreakState::WARNING, 10000, true) > 0);
}

// Takes the break from the warning, which leads straight to INSISTING. The dialogs are built after
// this, so they meet the machine already in that state.
void tst_RestBreak::insist()
{
    workUntilWarning();
    m_machine->take();
    QCOMPARE(m_machine->currentStateId(), int(HbBreakState::INSISTING));
}

// Filters the spied requests by their first argument, the effect id; the total covers the whole
// row.
int tst_RestBreak::beeps() const
{
    int count = 0;
    for (const QList<QVariant> &arguments : std::as_const(*m_sounds))
        count += arguments.first().toInt() == HbSoundEffect::RESTBREAK_INSIST_ACTIVITY ? 1 : 0;
    return count;
}

void tst_RestBreak::warningPromptTakenByClick_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("taken");
    QTest::newRow("bottom right") << int(HbDialogPositionPolicy::BOTTOM_RIGHT) << true;
    QTest::newRow("movable prompt") << int(HbDialogPositionPolicy::RESTORE) << false;
}

// Where the prompt sits decides what a click does: in the fixed corner it takes the break, while a
// movable prompt leaves the machine in WARNING.
void tst_RestBreak::warningPromptTakenByClick()
{
    QFETCH(int, position);
    QFETCH(bool, taken);

    // The position is stored before the dialog is built and shown.
    HbDataStore_::instance()->setSetting(HbSetting::BREAK_ALERT_POSITION, position);
    startMachine(HbBreakEnforcement::MEDIUM_LOW);
    workUntilWarning();
    RestBreak dialog(nullptr, m_machine.get());
    dialog.showWarning();
    QCOMPARE(dialog.width(), 320);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Wellbeing break"));
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("ButtonBox"))->isHidden());
    QVERIFY(!dialog.exercises());

    // The click lands on the dialog itself at a point inside its 320 px width, not on a button.
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(100, 40));
    QCOMPARE(m_machine->currentStateId(), int(taken ? HbBreakState::INSISTING : HbBreakState::WARNING));
}

// Exercises need all three settings: display on, a count above 0 and some area chosen. Each of the
// last three rows takes away one of them and expects the smaller window with tips.
void tst_RestBreak::insistingWindow_data()
{
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("areas");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("exercises");

    QTest::newRow("exercises") << true << 3 << 63 << QSize(1400, 850) << true;
    QTest::newRow("no exercise display: tips") << false << 3 << 63 << QSize(800, 600) << false;
    QTest::newRow("no clip allowed: tips") << true << 0 << 63 << QSize(800, 600) << false;
    QTest::newRow("no area chosen: tips") << true << 3 << 0 << QSize(800, 600) << false;
}

void tst_RestBreak::insistingWindow()
{
    QFETCH(bool, display);
    QFETCH(int, count);
    QFETCH(int, areas);
    QFETCH(QSize, size);
    QFETCH(bool, exercises);

    HbDataStore_::instance()->setSetting(HbSetting::EXERCISE_DISPLAY, display);
    HbDataStore_::instance()->setSetting(HbSetting::EXERCISES, areas);
    // Stored together with its limits, so that the count of 0 in one row lies within the permitted
    // range.
    test::putSetting(HbSetting::EXERCISE_DISPLAY_COUNT, count, R"({"Min": 0, "Max": 10})");
    startMachine(HbBreakEnforcement::MEDIUM_LOW);
    insist();
    RestBreak dialog(nullptr, m_machine.get());
    dialog.showInsisting();
    QCOMPARE(dialog.size(), size);
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog.positionPolicy(), HbDialogPositionPolicy::CENTER);
    // Centred on the available area, which leaves out task bars and the like, and not on the full
    // screen.
    QCOMPARE(dialog.frameGeometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
    QCOMPARE(bool(dialog.exercises()), exercises);
    auto *tips = dialog.findChild<gui::widget::Tips *>();
    // Tips and exercises exclude each other, so the same flag answers both checks.
    QCOMPARE(tips->isHidden(), exercises);
}

// The first rotation comes 1 ms after the tips appear and the following ones every 15000 ms.
void tst_RestBreak::tipsRotate()
{
    HbDataStore_::instance()->setSetting(HbSetting::EXERCISE_DISPLAY, false);
    // A fixed seed makes the sequence of tips the same in each run.
    HbRandom::seed(7);
    startMachine(HbBreakEnforcement::MEDIUM_LOW);
    insist();
    RestBreak dialog(nullptr, m_machine.get());
    dialog.showInsisting();
    auto *tips = dialog.findChild<gui::widget::Tips *>();
    QVERIFY(!tips->isHidden());
    m_clock->advance(1);   // the first rotation, 1 ms after the tips came
    QStringList seen{tips->tip()};
    for (int i = 0; i < 5; ++i) {
        // Stops one millisecond short of the 15 s, checks that the tip has not moved, then takes
        // the last step and records the new tip.
        m_clock->advance(14999);
        QCOMPARE(tips->tip(), seen.constLast());   // not a moment early
        m_clock->advance(1);
        seen << tips->tip();
    }
    // Six tips were recorded. Only more than one distinct tip is required, so a rotation may bring
    // back one seen before.
    QVERIFY(QSet<QString>(seen.begin(), seen.end()).size() > 1);
}

// When the exercises finish, the dialog shrinks to the tips window, centres itself again and takes
// its buttons back from the exercise widget.
void tst_RestBreak::exercisesTurnIntoTips()
{
    startMachine(HbBreakEnforcement::MEDIUM_LOW);
    insist();
    RestBreak dialog(nullptr, m_machine.get());
    dialog.showInsisting();
    QVERIFY(dialog.exercises());
    auto *postpone = dialog.findChild<QPushButton *>(QStringLiteral("ButtonPostpone"));
    // While exercises are shown, the postpone button lives in their button box and not in the
    // dialog's own.
    QCOMPARE(postpone->parentWidget(), dialog.exercises()->buttonBox());

    // Kept because exercises() returns null afterwards. The checks below still read this widget,
    // so it must not be deleted while its own signal is being handled.
    const QWidget *exercises = dialog.exercises();
    emit dialog.exercises()->exercisesFinished();
    QVERIFY(!dialog.exercises());
    QVERIFY(!dialog.isExerciseDisplay());
    QCOMPARE(dialog.size(), QSize(800, 600));
    auto *tips = dialog.findChild<gui::widget::Tips *>();
    QVERIFY(!tips->isHidden());
    // Where the button went is found through its new parent, which must be the dialog's ButtonBox
    // and lie outside the old exercise widget.
    auto *ownBox = qobject_cast<HbButtonBox *>(postpone->parentWidget());
    QVERIFY(ownBox);
    QCOMPARE(ownBox->objectName(), QStringLiteral("ButtonBox"));
    QVERIFY(!exercises->isAncestorOf(ownBox));
    QVERIFY(exercises->isHidden());
    QCOMPARE(dialog.frameGeometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
}

void tst_RestBreak::minuteOfUseActs_data()
{
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<int>("action");
    QTest::newRow("postpone allowed") << int(HbBreakEnforcement::MEDIUM_LOW) << int(HbAction::DOVETREL_RESTBREAK_POSTPONE);
}

// Use during the break adds up to one minute before anything happens, and then the permitted
// action is triggered once.
void tst_RestBreak::minuteOfUseActs()
{
    QFETCH(int, enforcement);
    QFETCH(int, action);

    startMachine(enforcement);
    insist();
    RestBreak dialog(nullptr, m_machine.get());
    dialog.showInsisting();
    // The arithmetic below holds only for this interval: 59960 / 40 is 1499 pulses, and one more
    // makes 60000 ms.
    QCOMPARE(m_machine->pulseInterval(), kPulse);
    m_driver->pulses(59960 / kPulse, true);
    // Triggers come from the clock, so it is moved on before checking for 0: one already waiting
    // would show up here.
    m_clock->advance(1);
    QCOMPARE(dialog.activeTime(), 59960);
    QCOMPARE(m_actions->triggered(action), 0);
    m_driver->pulse(true);
    QCOMPARE(dialog.activeTime(), 60000);
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(action), 1);
}

void tst_RestBreak::blurOnceWhenNothingElseIsAllowed_data()
{
    QTest::addColumn<int>("effect");
    QTest::addColumn<bool>("blurs");
    QTest::newRow("fade") << int(HbScreenBlackoutEffect::FADE) << true;
    QTest::newRow("none") << int(HbScreenBlackoutEffect::NONE) << true;
    QTest::newRow("blur already") << int(HbScreenBlackoutEffect::BLUR) << false;
}

// At HIGH neither postponing nor ignoring is open, so after a minute of use the dialog blurs the
// screen instead. Where blur is already the effect, nothing changes and no message appears.
void tst_RestBreak::blurOnceWhenNothingElseIsAllowed()
{
    QFETCH(int, effect);
    QFETCH(bool, blurs);

    HbDataStore_::instance()->setSetting(HbSetting::SCREEN_EFFECT_RESTBREAK, effect);
    startMachine(HbBreakEnforcement::HIGH);
    insist();
    QVERIFY(!m_machine->canPostpone());
    QVERIFY(!m_machine->canIgnore());
    RestBreak dialog(nullptr, m_machine.get());
    dialog.showInsisting();
    auto *message = dialog.findChild<QLabel *>(QStringLiteral("LabelAlertMessage"));
    HbScreenBlackout_ *blackout = HbScreenBlackout_::instance();
    // Installed after showInsisting, so that only a later, repeated show is counted.
    ShowCounter shows(&dialog);

    // 60000 / 40 gives 1500 pulses, exactly the minute.
    m_driver->pulses(60000 / kPulse, true);
    QCOMPARE(dialog.activeTime(), 60000);
    QCOMPARE(blackout->isActive(), true);
    QCOMPARE(blackout->effect(), HbScreenBlackoutEffect::BLUR);
    QCOMPARE(!message->isHidden(), blurs);
    if (blurs)
        QCOMPARE(message->text(),
                 QStringLiteral("Screen has been blurred to enforce break. Please take overdue break now."));
    QCOMPARE(shows.count, blurs ? 1 : 0);   // shown again above the blur, once
    // Another 25 pulses, one more second of use, must neither blur nor show the dialog a second
    // time.
    m_driver->pulses(25, true);
    QCOMPARE(shows.count, blurs ? 1 : 0);
    QCOMPARE(blackout->effect(), HbScreenBlackoutEffect::BLUR);
    QCOMPARE(m_actions->triggered(HbAction::DOVETREL_RESTBREAK_POSTPONE), 0);
    QCOMPARE(m_actions->triggered(HbAction::DOVETREL_RESTBREAK_IGNORE), 0);
}

void tst_RestBreak::hotkeyKeysLetThrough_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("beeps");
    QTest::newRow("hotkey on") << true << 0;
    QTest::newRow("hotkey off") << false << 3;
}

// With the hotkey on, its own keys can be pressed during the break without a beep, 0 in all; with
// it off each of the three beeps, 3 in all. The local beeps hides the method, hence this->beeps().
void tst_RestBreak::hotkeyKeysLetThrough()
{
    QFETCH(bool, enabled);
    QFETCH(int, beeps);

    HbDataStore_::instance()->setSetting(HbSetting::HOTKEY_ENABLED, enabled);
    HbDataStore_::instance()->setSetting(HbSetting::HOTKEY, QStringLiteral("Ctrl+Alt+S"));
    startMachine(HbBreakEnforcement::MEDIUM_LOW);
    insist();
    RestBreak dialog(nullptr, m_machine.get());
    dialog.showInsisting();
    HbInputScripted *input = test::scriptedRecorder();
    for (const QString &name : {QStringLiteral("Ctrl"), QStringLiteral("Alt"), QStringLiteral("S")}) {
        const int key = HbRecorderListenerDevice::virtualKeyFromName(name);
        // 0 stands for a name that could not be turned into a key; the message tells which one.
        QVERIFY2(key != 0, qPrintable(name));
        input->sendKey(key, false);
        input->sendKey(key, true);
    }
    QCOMPARE(this->beeps(), beeps);
    // Any other key still beeps.
    input->sendKey(0x42, false);
    input->sendKey(0x42, true);
    QCOMPARE(this->beeps(), beeps + 1);
}

// Where postponing is allowed, the close button postpones and does not ignore. The dialog
// disappears at once, while the action follows on the clock.
void tst_RestBreak::closeButtonPostponesOrIgnores()
{
    startMachine(HbBreakEnforcement::MEDIUM_LOW);
    insist();
    RestBreak dialog(nullptr, m_machine.get());
    dialog.showInsisting();
    QVERIFY(m_machine->canPostpone());
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.closeClickedEvent();
    QVERIFY(!dialog.isVisible());
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::DOVETREL_RESTBREAK_POSTPONE), 1);
    QCOMPARE(m_actions->triggered(HbAction::DOVETREL_RESTBREAK_IGNORE), 0);
}

void tst_RestBreak::builtInLook()
{
    // Declared before the dialog and so destroyed after it: the theme stays in place as long as
    // the dialog lives.
    const test::CompleteTheme theme(QStringLiteral(QM_TEST_COMPLETE_BUNDLE));
    QVERIFY(theme.isLoaded());
    HbDataStore_::instance()->setSetting(HbSetting::EXERCISE_DISPLAY, false);
    startMachine(HbBreakEnforcement::MEDIUM_LOW);
    insist();
    RestBreak dialog(nullptr, m_machine.get());
    dialog.showInsisting();
    // The time left in large bold figures.
    const QFont timer = dialog.findChild<QLabel *>(QStringLiteral("LabelTimer"))->font();
    QCOMPARE(timer.pixelSize(), 30);
    QVERIFY(timer.bold());
    // Flashing while insisting, the track under the progress turns to the alert colour.
    const auto *track = dialog.findChild<QWidget *>(QStringLiteral("Progress"));
    QCOMPARE(track->palette().color(track->backgroundRole()), theme.colour(QStringLiteral("progress-background-color")));
    // Calls the handler directly with the value 1, the lit half of the flash, so no animation has
    // to run.
    dialog.onAlertAnimationValueChanged(1);
    QCOMPARE(track->palette().color(track->backgroundRole()),
             theme.colour(QStringLiteral("progress-background-color-alert")));
}

// As the test class carries Q_OBJECT in a source file, the moc output is included below it.
QM_TEST_WIDGETS_MAIN(tst_RestBreak)
#include "tst_RestBreak.moc"
