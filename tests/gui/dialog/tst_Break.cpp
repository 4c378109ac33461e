// SPDX-License-Identifier: MIT
// The break dialog base on an X server of the test's own with openbox: looks, progress,
// the alert animation, the beep and the focus taken back while insisting.
#include "common/CompleteTheme.h"
#include "common/ManualClock.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "common/WindowManager.h"
#include "common/WindowMaps.h"
#include "common/XServer.h"
#include "core/HbDuration.h"
#include "gui/dialog/Break.h"
#include "gui/dialog/Micropause.h"
#include "gui/framework/HbDoubleProgressBar.h"
#include "gui/framework/HbProgressBar.h"
#include "gui/framework/HbSoundEffect.h"
#include "gui/framework/HbSoundManager.h"
#include "gui/widget/Tips.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/SitStandMachine.h"
#include "state/MachineMicropause.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {
// The base with the subclasses' operations in reach.
class Probe : public gui::dialog::Break
{
public:
    // The base stays without a parent, so the probe is a top-level window that the window manager
    // can place and activate.
    Probe()
        : Break(QStringLiteral("DialogProbe"), nullptr)
    {
    }
    using Break::invertAlertKeyValues;
    using Break::setAlertDuration;
    using Break::setAlertKeyValues;
    using Break::setAlertMessage;
    using Break::setAlertMessageVisible;
    using Break::setProgressBackEnabled;
    using Break::setTimerText;
    using Break::showProgress;
    using Break::showTimer;
    using Break::startAlertAnimation;
    using Break::updateProgress;

    // Hands out the base's own animation object, so a case can seek it by hand and then see how
    // startAlertAnimation() reacts to that position.
    QVariantAnimation *animation() const { return m_alertAnimation; }
    // Finds the label by object name on each call. The result is null if no child has that name,
    // and the cases use it without a check, so renaming the label crashes them.
    QLabel *timer() const { return findChild<QLabel *>(QStringLiteral("LabelTimer")); }
};

// Activation on X11 is a request that the window manager answers later, so the call has to be
// followed by a wait that runs the event loop. Returns false if the window has not become active
// before the wait times out.
bool activate(QWidget *widget)
{
    widget->activateWindow();
    return QTest::qWaitForWindowActive(widget);
}
} // namespace

// Two kinds of time run side by side here. The two-second focus check moves with m_clock, so its
// limits can be hit to the millisecond, while mapping and activating windows takes real time on
// the X server and is waited for with the QTRY macros. Computer use comes from the scripted
// recorder and not from the focused window. The dialogs are locals of their cases, so they are
// gone before cleanup() resets the clock.
class tst_Break : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construction();
    void looks_data();
    void looks();
    void insistingPlacement();
    void shownAgainWhereItGoes_data();
    void shownAgainWhereItGoes();
    void progress_data();
    void progress();
    void timerText();
    void alertExtendedOnlyFromTheSecondHalf();
    void alertFollowsTheAnimatedValue();
    void invertedKeyValues();
    void beepPlaysTheActivitySound();
    void focusTakenBackAfterComputerUse();
    void noFocusWithoutComputerUse();
    void noFocusWhileSitStandIsTaking();
    void builtInLook();

private:
    // The user's window, shown and active.
    bool showWork();

    std::unique_ptr<test::ManualClock> m_clock;
    // Null until a case calls showWork(); cleanup() drops it, also after a failed case.
    std::unique_ptr<QWidget> m_work;
};

void tst_Break::initTestCase()
{
    // Placement and focus are decided by the window manager, so a run on another platform plugin
    // would prove nothing here.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(test::scriptedRecorder());
    // The sit-stand machine is one shared instance. It is initialized once for the whole run, and
    // init() then puts its state back before each case.
    state::SitStandMachine_::instance()->initialize();
}

void tst_Break::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    // noFocusWhileSitStandIsTaking() leaves the shared machine in STANDING, and a failure inside
    // it could leave it in TAKING, which holds back the focus in later cases.
    state::SitStandMachine_::instance()->setCurrentStateId(HbSitStandState::SITTING);
}

void tst_Break::cleanup()
{
    m_work.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// The result is returned instead of being verified here, because a QVERIFY in a helper leaves just
// the helper and the case would run on. Callers wrap the call in their own QVERIFY.
bool tst_Break::showWork()
{
    m_work = std::make_unique<QWidget>();
    m_work->resize(200, 100);
    m_work->show();
    return activate(m_work.get());
}

void tst_Break::construction()
{
    Probe dialog;
    // Before the first look the property is not set at all, which differs from an empty string;
    // "alert" on the other hand exists from the start and is false.
    QVERIFY(!dialog.property("state").isValid());
    QCOMPARE(dialog.property("alert"), QVariant(false));
    QCOMPARE(dialog.width(), 320);
    // Minimum and maximum are equal, so the width is fixed. shownAgainWhereItGoes() passes the
    // same 320 when it asks for the mapped windows, so the two have to change together.
    QCOMPARE(dialog.minimumWidth(), 320);
    QCOMPARE(dialog.maximumWidth(), 320);
    QCOMPARE(dialog.positionCorrectionPolicy(), HbDialogPositionCorrectionPolicy::NEAREST_EDGE);
    QVERIFY(dialog.hasCustomTitleBar());
    for (const char *name : {"LabelTimer", "Progress", "LabelAlertMessage"}) {
        QWidget *widget = dialog.findChild<QWidget *>(QLatin1String(name));
        // The dialog itself is not shown, so isVisible() would be false for every child.
        // isHidden() tells whether the child was hidden explicitly. The null test comes first, and
        // the name in the message shows which of the three failed.
        QVERIFY2(widget && widget->isHidden(), name);
    }
    QVERIFY(dialog.findChild<gui::widget::Tips *>()->isHidden());
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("BreakContent")));
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("ProgressContent")));
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("Icon")));
    QVERIFY(!dialog.isComputerUsed());
    // One loop is the resting value that alertExtendedOnlyFromTheSecondHalf() counts up from.
    QCOMPARE(dialog.animation()->loopCount(), 1);
}

// The number in "look" is an index into the array of calls in looks(), so the rows and that array
// must keep the same order.
void tst_Break::looks_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("alertCleared");

    QTest::newRow("prewarning") << 0 << "prewarning" << false;
    QTest::newRow("warning") << 1 << "warning" << false;
    QTest::newRow("taking") << 2 << "taking" << true;
    QTest::newRow("insisting") << 3 << "insisting" << true;
}

// "alert" is set before the look is chosen, which separates the looks that clear it (taking,
// insisting) from those that leave it alone (prewarning, warning).
void tst_Break::looks()
{
    QFETCH(int, look);
    QFETCH(QString, state);
    QFETCH(bool, alertCleared);

    Probe dialog;
    dialog.setProperty("alert", true);
    // Each lambda has a type of its own, so std::function is what lets them share one array that
    // the row's number can index.
    const std::function<void()> looks[] = {[&] { dialog.showPrewarning(); }, [&] { dialog.showWarning(); },
                                           [&] { dialog.showTaking(); }, [&] { dialog.showInsisting(); }};
    looks[look]();
    QCOMPARE(dialog.property("state").toString(), state);
    // This has to be read before another look runs: after the warning row the next look is taking,
    // which would clear the property and hide the difference.
    QCOMPARE(dialog.property("alert").toBool(), !alertCleared);
    QVERIFY(dialog.isVisible());
    // A look may come again and in any order.
    looks[(look + 1) % 4]();
    // Back to the row's look after its neighbour. For row 3 the neighbour is (3 + 1) % 4 = 0, so
    // the sequence is insisting, prewarning, insisting.
    looks[look]();
    QCOMPARE(dialog.property("state").toString(), state);
}

void tst_Break::insistingPlacement()
{
    Probe dialog;
    dialog.showInsisting();
    QCOMPARE(dialog.screenPolicy(), HbDialogScreenPolicy::CURRENT);
    QCOMPARE(dialog.positionPolicy(), HbDialogPositionPolicy::CENTER);
    // The constructor sets NEAREST_EDGE, as construction() checks, so this value shows that
    // showInsisting() itself changes the policy.
    QCOMPARE(dialog.positionCorrectionPolicy(), HbDialogPositionCorrectionPolicy::FORCE_POSITION_AND_SCREEN_POLICIES);
}

void tst_Break::shownAgainWhereItGoes_data()
{
    QTest::addColumn<bool>("micropause");

    QTest::newRow("base, hidden and shown insisting") << false;
    // It hides and shows itself again around the blackout.
    QTest::newRow("micro-break prompt insisting") << true;
}

// A prompt that insists goes from its corner to the centre of the screen. Shown again for it,
// it is in the centre from the moment the X server maps it: never seen in the corner first.
void tst_Break::shownAgainWhereItGoes()
{
    QFETCH(bool, micropause);

    // Recording starts before the dialog exists, so its first map is counted too.
    test::WindowMaps maps;
    QVERIFY(maps.isValid());
    std::unique_ptr<gui::dialog::Break> dialog;
    if (micropause)
        dialog = std::make_unique<gui::dialog::Micropause>(nullptr, state::MachineMicropause_::instance());
    else
        dialog = std::make_unique<Probe>();
    // The corner is set by hand so that both kinds of dialog start from a place clearly different
    // from the centre.
    dialog->setPositionPolicy(HbDialogPositionPolicy::BOTTOM_RIGHT);
    dialog->showWarning();
    const QRect screen = dialog->screen()->availableGeometry();
    // The list is fetched anew on each call, because QTRY_COMPARE evaluates its expression again
    // and again until it matches or the time is up.
    const auto mapped = [&maps] { return maps.maps(QStringLiteral("tst_Break"), 320); };
    QTRY_COMPARE_WITH_TIMEOUT(mapped().size(), 1, 10000);
    // Makes sure the warning really was in the corner. Without this the check for the centre could
    // pass for a dialog that had been there all along.
    QCOMPARE(mapped().constFirst().frame.right(), screen.right());

    // The base is hidden by hand to get a second map; the micro-break prompt does this on its own.
    if (!micropause)
        dialog->hide();
    dialog->showInsisting();
    QTRY_COMPARE_WITH_TIMEOUT(mapped().size(), 2, 10000);
    // The frame recorded at the second map is used and not the dialog's present geometry. A window
    // mapped in the corner and moved afterwards would end in the centre as well, and the present
    // geometry would not show the jump.
    const QRect shown = mapped().constLast().frame;
    // One pixel of tolerance covers whole-number halving: a window 101 high on a screen 1024 high
    // would need its top at 461.5.
    QVERIFY2(qAbs(shown.center().x() - screen.center().x()) <= 1 && qAbs(shown.center().y() - screen.center().y()) <= 1,
             qPrintable(QStringLiteral("mapped at %1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width())
                            .arg(shown.height())));
}

void tst_Break::progress_data()
{
    QTest::addColumn<int>("front");
    QTest::addColumn<bool>("alert");

    QTest::newRow("front empty") << 0 << true;
    QTest::newRow("front running") << 3 << false;
}

// The back values stay at 1 and 2 in both rows, so the front value alone decides: 0 puts the timer
// in alert, 3 does not.
void tst_Break::progress()
{
    QFETCH(int, front);
    QFETCH(bool, alert);

    Probe dialog;
    dialog.updateProgress(front, 10, 1, 2);
    QCOMPARE(dialog.timer()->property("alert").toBool(), alert);
}

void tst_Break::timerText()
{
    Probe dialog;
    dialog.showTimer();
    // The samples lie below a minute, in the minutes and at two hours. The expected text comes
    // from formatDuration() too, so this checks that the label uses it, not how it words a
    // duration.
    for (const int seconds : {42, 150, 7200}) {
        dialog.setTimerText(seconds);
        QCOMPARE(dialog.timer()->text(), formatDuration(seconds));
    }
    // showTimer() has undone the explicit hiding that construction() finds, although the dialog
    // itself is still not on screen.
    QVERIFY(!dialog.timer()->isHidden());
}

void tst_Break::alertExtendedOnlyFromTheSecondHalf()
{
    Probe dialog;
    // Long loops: the test moves the animation by hand, real time hardly counts.
    dialog.setAlertDuration(1000000);
    // The value reaches 1 at the middle and stays there, so a finished run ends with the alert on,
    // which is checked further down.
    dialog.setAlertKeyValues({{0.0, 0}, {0.5, 1}, {1.0, 1}});
    QVariantAnimation *animation = dialog.animation();

    dialog.startAlertAnimation();
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    QCOMPARE(animation->loopCount(), 1);
    // 100000 of 1000000 ms is 10% of the loop. Two more starts in this half leave the loop count
    // at 1, so a quick series of alerts does not pile up loops.
    animation->setCurrentTime(100000);
    dialog.startAlertAnimation();
    dialog.startAlertAnimation();
    QCOMPARE(animation->loopCount(), 1);
    // At 60% the current loop is in its second half, so another start appends a loop instead of
    // beginning again.
    animation->setCurrentTime(600000);
    dialog.startAlertAnimation();
    QCOMPARE(animation->loopCount(), 2);
    // In the first half of the added loop nothing changes; its second half adds one more.
    animation->setCurrentTime(1000000 + 200000);
    // setCurrentTime() counts over all loops, and loops are numbered from 0: 1200000 ms is 20%
    // into loop 1.
    QCOMPARE(animation->currentLoop(), 1);
    dialog.startAlertAnimation();
    QCOMPARE(animation->loopCount(), 2);
    // 70% into the last loop, so one more is added and the whole run becomes 3 x 1000000 ms.
    animation->setCurrentTime(1000000 + 700000);
    dialog.startAlertAnimation();
    QCOMPARE(animation->loopCount(), 3);

    // Finished: one loop again, "alert" as last animated.
    animation->setCurrentTime(3000000);
    // Seeking to the full 3000000 ms ends the animation by itself, without stop(), so the handling
    // of a normal finish is what gets checked.
    QCOMPARE(animation->state(), QAbstractAnimation::Stopped);
    // Without this reset the loops added for one alert would lengthen the next one.
    QCOMPARE(animation->loopCount(), 1);
    QCOMPARE(dialog.property("alert"), QVariant(true));
    // Stopped: the next call starts it from the beginning.
    dialog.startAlertAnimation();
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    // A few real milliseconds may have passed since the start, so an exact 0 would be too strict.
    QVERIFY(animation->currentTime() < 100000);
    animation->stop();
}

// The slot is called directly, without a running animation. Any of the tried non-zero values, 2
// included, turns the alert on.
void tst_Break::alertFollowsTheAnimatedValue()
{
    Probe dialog;
    dialog.onAlertAnimationValueChanged(QVariant(1));
    QCOMPARE(dialog.property("alert"), QVariant(true));
    dialog.onAlertAnimationValueChanged(QVariant(0));
    QCOMPARE(dialog.property("alert"), QVariant(false));
    dialog.onAlertAnimationValueChanged(QVariant(2));
    QCOMPARE(dialog.property("alert"), QVariant(true));
}

// The steps stay and the values are swapped: 1 becomes 0 and 0 becomes 1. The last value, 2,
// becomes 1 as well, so here it does not count as "on", unlike in onAlertAnimationValueChanged().
void tst_Break::invertedKeyValues()
{
    Probe dialog;
    dialog.setAlertKeyValues({{0.0, 1.0}, {0.3, 1.0}, {0.301, 0.0}, {1.0, 2}});
    dialog.invertAlertKeyValues();
    const QVariantAnimation::KeyValues inverted = dialog.animation()->keyValues();
    QCOMPARE(inverted.size(), 4);
    const QList<qreal> steps{0.0, 0.3, 0.301, 1.0};
    const QList<int> values{0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(inverted.at(i).first, steps.at(i));
        QCOMPARE(inverted.at(i).second.toInt(), values.at(i));
    }
}

void tst_Break::beepPlaysTheActivitySound()
{
    Probe dialog;
    // The request to the sound manager is what is observed, so the case needs no audio output. A
    // count of exactly one also shows that the signal is not connected twice.
    QSignalSpy sounds(HbSoundManager_::instance(), &HbSoundManager_::effectRequested);
    emit dialog.beepRequest();
    QCOMPARE(sounds.count(), 1);
    QCOMPARE(sounds.first().first().toInt(), int(HbSoundEffect::RESTBREAK_INSIST_ACTIVITY));
}

void tst_Break::focusTakenBackAfterComputerUse()
{
    Probe dialog;
    dialog.showInsisting();
    // The dialog has to be on screen before the work window is opened; otherwise it could still
    // take the focus after showWork() had returned.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(showWork());

    test::scriptedRecorder()->sendKey(0x41, false);
    QVERIFY(dialog.isComputerUsed());
    // 1999 + 1 ms meets the two-second check exactly: with 1 ms to go the user's window still has
    // the focus.
    m_clock->advance(1999);
    QVERIFY(m_work->isActiveWindow());
    m_clock->advance(1);
    // The tick asks for the focus, but the window manager grants it in real time, hence the retry.
    QTRY_VERIFY(dialog.isActiveWindow());
    // Taking the focus uses up the noted computer use, so the next tick needs new input before it
    // acts.
    QVERIFY(!dialog.isComputerUsed());
}

// The first round, with a key, shows that the check is working and uses up the noted input. The
// second round has no input, so two more ticks must leave the user's window alone.
void tst_Break::noFocusWithoutComputerUse()
{
    Probe dialog;
    dialog.showInsisting();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    test::scriptedRecorder()->sendKey(0x42, false);
    m_clock->advance(2000);
    QTRY_VERIFY(dialog.isActiveWindow());

    QVERIFY(showWork());
    m_clock->advance(4000);
    QTest::qWait(200);   // room for the window manager to hand the focus over, if it would
    QVERIFY(m_work->isActiveWindow());
}

void tst_Break::noFocusWhileSitStandIsTaking()
{
    Probe dialog;
    dialog.showInsisting();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(showWork());

    state::SitStandMachine_::instance()->setCurrentStateId(HbSitStandState::TAKING);
    // Five ticks, each after fresh input, so the focus is held back every time and not just at the
    // first check.
    for (int i = 0; i < 5; ++i) {
        test::scriptedRecorder()->sendKey(0x43, (i % 2) != 0);
        m_clock->advance(2000);
    }
    QTest::qWait(200);
    QVERIFY(m_work->isActiveWindow());
    // A tick that is held back keeps the noted use. That is why a single tick without new input is
    // enough after the change of position.
    QVERIFY(dialog.isComputerUsed());

    // Once the change of position is over, the next tick takes the focus.
    state::SitStandMachine_::instance()->setCurrentStateId(HbSitStandState::STANDING);
    m_clock->advance(2000);
    QTRY_VERIFY(dialog.isActiveWindow());
}

void tst_Break::builtInLook()
{
    // The theme is declared before the dialog, so it is in place when the dialog is built and is
    // destroyed after it.
    const test::CompleteTheme theme(QStringLiteral(QM_TEST_COMPLETE_BUNDLE));
    QVERIFY(theme.isLoaded());
    Probe dialog;
    dialog.showProgress();
    dialog.showTimer();
    dialog.setProgressBackEnabled(true);
    // The front value is above zero, so the timer starts without the alert and its normal colour
    // can be checked first.
    dialog.updateProgress(30, 100, 60, 100);
    dialog.setTimerText(90);
    dialog.setAlertMessage(QStringLiteral("Overdue"));
    dialog.setAlertMessageVisible(true);
    dialog.showWarning();

    // A bar 26 px high that paints itself: rounded, in the theme's front and back colours.
    const auto *progress = dialog.findChild<HbDoubleProgressBar *>(QStringLiteral("Progress"));
    QCOMPARE(progress->height(), 26);
    // The double bar is made of two bars, and each has its own painting settings, so both are
    // checked.
    for (const char *name : {"Front", "Back"}) {
        const auto *bar = progress->findChild<HbProgressBar *>(QLatin1String(name));
        QVERIFY2(bar->useCustomPainting(), name);
        QCOMPARE(bar->customPaintingBorderRadius(), 4);
    }
    QCOMPARE(progress->findChild<HbProgressBar *>(QStringLiteral("Front"))->customPaintingChunkColor(),
             theme.colour(QStringLiteral("progress-front-background-color")));
    QCOMPARE(progress->findChild<HbProgressBar *>(QStringLiteral("Back"))->customPaintingChunkColor(),
             theme.colour(QStringLiteral("progress-back-background-color")));
    QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("Icon"))->size(), QSize(28, 28));

    // The timer in the action colour, in the alert colour once the time is up; so the message.
    QCOMPARE(dialog.timer()->palette().color(QPalette::WindowText), theme.colour(QStringLiteral("action")));
    // With the front at 0 the timer's "alert" property turns on, and the new colour has to apply
    // at once, without showing the dialog again.
    dialog.updateProgress(0, 100, 60, 100);
    QCOMPARE(dialog.timer()->palette().color(QPalette::WindowText), theme.colour(QStringLiteral("alert-color")));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("LabelAlertMessage"))->palette().color(QPalette::WindowText),
             theme.colour(QStringLiteral("alert-color")));
}

QM_TEST_WINDOW_MANAGER_MAIN(tst_Break)
#include "tst_Break.moc"
