// SPDX-License-Identifier: MIT
// The desk height adjuster on a desk driver of the test's own, loaded into the client's desk
// controller: moving while a button or arrow key is held, what stops the desk, the height in
// both units, and the forms with their pictures and texts.
#include "common/FakeDeskDriver.h"
#include "common/ManualClock.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbClickableLabel.h"
#include "gui/framework/HbClickableLabelState.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "rvt/desk/Controller.h"
#include "rvt/gui/Controller.h"
#include "rvt/gui/widget/DeskHeightAdjuster.h"
#include "rvt/gui/widget/PushButton.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using rvt::gui::widget::DeskHeightAdjuster;
using Reason = desk::HbSitStandSaveReason;
using LabelState = HbClickableLabelState;

namespace {

// Counts the key presses that reach it from the adjuster inside.
class Parent : public QWidget
{
public:
    // Counts presses only; releases are not counted.
    int keyPresses = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        ++keyPresses;
        // An accepted event goes no further up, so one press sent to the adjuster counts here once
        // at most.
        event->accept();
    }
};

// Sends the event straight to the widget, which therefore needs no focus and no shown window. With
// autoRepeat set, the event looks like one the system makes while a key is held down.
void key(QWidget *widget, QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(widget, &event);
}

// The tests rely on the order of the children: the sitting picture is at index 0 and the standing
// picture at index 1.
QList<HbClickableLabel *> pictures(const DeskHeightAdjuster &adjuster)
{
    return adjuster.findChildren<HbClickableLabel *>();
}

// Finds the label by its object name, so the adjuster must keep a QLabel called "Title".
QString titleOf(const DeskHeightAdjuster &adjuster)
{
    return adjuster.findChild<QLabel *>(QStringLiteral("Title"))->text();
}

} // namespace

// The desk controller and the data store are singletons that outlive each test, so init() puts a
// new clock and a new fake desk in place and cleanup() takes them away again. A test holds a
// button or key, moves m_clock on and then reads from m_desk->commands what the adjuster asked of
// the desk.
class tst_DeskHeightAdjuster : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void holdingUpForOneSecond();
    void holdingDownMovesDown();
    void autoRepeatNeitherRestartsNorPassesOn();
    void releasingSpaceStops();
    void losingFocusStops();
    void goingAwayWhileHeldStops_data();
    void goingAwayWhileHeldStops();
    void heightInBothUnits_data();
    void heightInBothUnits();
    void valueWithoutDesk();
    void choosingForm_data();
    void choosingForm();
    void clickingAPictureSwaps();
    void singleForms_data();
    void singleForms();
    void withoutConnectedDesk();
    void withoutPositionControl();

private:
    // Counts entries that equal the name exactly, from the end of init() or from the test's last
    // clear().
    int count(const QString &command) const { return m_desk->commands.count(command); }

    QTemporaryDir m_overrides;
    std::unique_ptr<HbThemeManager_> m_themes;
    std::unique_ptr<test::ManualClock> m_clock;
    // Shared with the controller, which is given the same driver in init(); the tests use this
    // pointer to set heights and to read commands.
    QSharedPointer<test::FakeDeskDriver> m_desk;
};

void tst_DeskHeightAdjuster::initTestCase()
{
    QVERIFY(test::scriptedRecorder());
    // The GUI controller registers the client's drivers and the pictures; ours replaces the manual driver.
    rvt::gui::Controller_::instance();
    m_themes = std::make_unique<HbThemeManager_>(QStringLiteral(QM_CLIENT_THEMES_FOLDER), m_overrides.path());
    QVERIFY(m_themes->setTheme(HbTheme::LIGHT));
}

// Runs before each test and each data row. If the check for a connected desk fails here, Qt Test
// skips the test function itself.
void tst_DeskHeightAdjuster::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_desk = QSharedPointer<test::FakeDeskDriver>::create();
    m_desk->setHeights(700, 1100);
    m_desk->setHeight(720, desk::HbPosition::SITTING);
    desk::Controller_ *controller = desk::Controller_::instance();
    // An earlier test may have left the controller active. It is stopped before the driver is
    // exchanged, so that activate() starts with the new one.
    controller->deactivate();
    controller->addDriver(desk::HbDeskDrivers::MANUAL, m_desk);
    controller->activate();
    QVERIFY(controller->isConnected());
    // Goes back to metric, because the imperial rows of heightInBothUnits() leave 1 in the data
    // store, which lasts from test to test.
    HbDataStore_::instance()->setSetting(HbSetting::DISPLAY_UNIT, 0);
    // Comes last, so that commands sent while the controller was being activated are not counted
    // by the test.
    m_desk->commands.clear();
}

void tst_DeskHeightAdjuster::cleanup()
{
    // Undoes init() in reverse order: the controller stops using the desk first, then the desk is
    // dropped, and the clock goes last.
    desk::Controller_::instance()->deactivate();
    m_desk.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_DeskHeightAdjuster::holdingUpForOneSecond()
{
    DeskHeightAdjuster adjuster(DeskHeightAdjuster::Sitting, true);
    auto *up = adjuster.findChild<rvt::gui::widget::PushButton *>(QStringLiteral("ButtonUp"));
    QVERIFY(up);
    QTest::mousePress(up, Qt::LeftButton);
    m_clock->advance(1000);
    QTest::mouseRelease(up, Qt::LeftButton);
    // While the button is held, a move is sent every 20 ms, so one second gives 1000 / 20 = 50.
    // One more or less is allowed for the moves at either end.
    QVERIFY2(count(QStringLiteral("moveUp")) >= 49 && count(QStringLiteral("moveUp")) <= 51,
             qPrintable(QString::number(count(QStringLiteral("moveUp")))));
    QCOMPARE(count(QStringLiteral("stop")), 1);
    QCOMPARE(m_desk->commands.constLast(), QStringLiteral("stop"));
    QCOMPARE(m_desk->moveMethod(), desk::HbMoveMethod::SOFTWARE);
    // A timer still running would send ten more moves in this time, and the last command would no
    // longer be the stop.
    m_clock->advance(200);   // nothing after the stop
    QCOMPARE(m_desk->commands.constLast(), QStringLiteral("stop"));
}

void tst_DeskHeightAdjuster::holdingDownMovesDown()
{
    // The form is for standing, yet the desk goes down: the key alone gives the direction.
    DeskHeightAdjuster adjuster(DeskHeightAdjuster::Standing, true);
    key(&adjuster, QEvent::KeyPress, Qt::Key_Down);
    // Moves come at 20, 40, 60, 80 and 100 ms, which makes five; the one due at exactly 100 ms is
    // included, and the press itself sends none.
    m_clock->advance(100);
    key(&adjuster, QEvent::KeyRelease, Qt::Key_Down);
    QCOMPARE(count(QStringLiteral("moveDown")), 5);
    QCOMPARE(count(QStringLiteral("moveUp")), 0);
    QCOMPARE(m_desk->commands.constLast(), QStringLiteral("stop"));
}

// A held key reaches the widget as a stream of release and press pairs. Taken at face value, each
// pair would stop the desk and start it again, so the movement would stutter for as long as the
// key is down.
void tst_DeskHeightAdjuster::autoRepeatNeitherRestartsNorPassesOn()
{
    Parent parent;
    auto *adjuster = new DeskHeightAdjuster(DeskHeightAdjuster::Sitting, true, &parent);
    key(adjuster, QEvent::KeyPress, Qt::Key_Up);
    QCOMPARE(parent.keyPresses, 1);   // a first press goes on to the parent
    // Only the move at 20 ms has come by now; the next is due at 40 ms.
    m_clock->advance(30);
    QCOMPARE(count(QStringLiteral("moveUp")), 1);
    key(adjuster, QEvent::KeyRelease, Qt::Key_Up, true);   // the system's repeat: release, press
    key(adjuster, QEvent::KeyPress, Qt::Key_Up, true);
    QCOMPARE(parent.keyPresses, 1);
    QVERIFY(!m_desk->commands.contains(QStringLiteral("stop")));
    // Had the repeat restarted the timer at 30 ms, the next move would be due at 50 ms and the
    // count would still be 1 here.
    m_clock->advance(10);   // 40 ms: on the first press's beat, not 20 ms after the repeat
    QCOMPARE(count(QStringLiteral("moveUp")), 2);
    // The first release without the repeat flag is the one that stops the desk.
    key(adjuster, QEvent::KeyRelease, Qt::Key_Up);
    QCOMPARE(count(QStringLiteral("stop")), 1);
}

void tst_DeskHeightAdjuster::releasingSpaceStops()
{
    DeskHeightAdjuster adjuster(DeskHeightAdjuster::Sitting, true);
    key(&adjuster, QEvent::KeyPress, Qt::Key_Space);
    m_clock->advance(100);
    QVERIFY(m_desk->commands.isEmpty());   // Space does not move the desk
    key(&adjuster, QEvent::KeyRelease, Qt::Key_Space);
    // The whole list is compared, so this also shows that no move was sent at any time.
    QCOMPARE(m_desk->commands, QStringList{QStringLiteral("stop")});
    // Releasing a key that has nothing to do with the desk sends no further stop.
    key(&adjuster, QEvent::KeyRelease, Qt::Key_A);
    QCOMPARE(count(QStringLiteral("stop")), 1);
}

void tst_DeskHeightAdjuster::losingFocusStops()
{
    DeskHeightAdjuster adjuster(DeskHeightAdjuster::Sitting, true);
    QCOMPARE(adjuster.focusPolicy(), Qt::StrongFocus);
    auto *up = adjuster.findChild<rvt::gui::widget::PushButton *>(QStringLiteral("ButtonUp"));
    QTest::mousePress(up, Qt::LeftButton);
    m_clock->advance(100);
    // The mouse button is still down at this point, so the stop can only come from the lost focus
    // and not from a release.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&adjuster, &focusOut);
    QCOMPARE(m_desk->commands.constLast(), QStringLiteral("stop"));
    // Remembers the count and does not expect a fixed number, since all that matters here is that
    // it no longer grows.
    const int moves = count(QStringLiteral("moveUp"));
    m_clock->advance(200);
    QCOMPARE(count(QStringLiteral("moveUp")), moves);
}

void tst_DeskHeightAdjuster::goingAwayWhileHeldStops_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("active");   // the adjuster's window is the active one, so it has the focus
    QTest::newRow("hidden") << "hidden" << true;
    // Without the focus there is no focus loss that could stop the desk when the adjuster is
    // hidden, so being hidden has to be enough by itself.
    QTest::newRow("hidden, another window active") << "hidden" << false;
    // Here hide() is called on the window and not on the adjuster, which disappears only as its
    // child.
    QTest::newRow("its window hidden, another window active") << "window hidden" << false;
    // Deleting the adjuster has to send the stop before the object is gone, as nothing is left
    // afterwards to do so.
    QTest::newRow("destroyed") << "destroyed" << true;
}

void tst_DeskHeightAdjuster::goingAwayWhileHeldStops()
{
    QFETCH(QString, how);
    QFETCH(bool, active);
    QWidget window;
    auto *adjuster = new DeskHeightAdjuster(DeskHeightAdjuster::Sitting, true, &window);
    window.show();
    QWidget other;
    // Waits until the right window is really active, since the focus follows the active window and
    // the window system may take a while to switch.
    if (!active) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    } else {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    m_desk->commands.clear();   // the focus it lost to the other window stopped the desk
    auto *up = adjuster->findChild<rvt::gui::widget::PushButton *>(QStringLiteral("ButtonUp"));
    QTest::mousePress(up, Qt::LeftButton);
    m_clock->advance(100);
    // Makes sure that the row tests what it says: the press on the button must not have changed
    // whether the adjuster has the focus.
    QCOMPARE(adjuster->hasFocus(), active);
    QCOMPARE(count(QStringLiteral("moveUp")), 5);

    // The mouse button is never released. After the delete, adjuster and up point to destroyed
    // objects, so the checks below use only m_desk and the clock.
    if (how == QLatin1String("hidden"))
        adjuster->hide();
    else if (how == QLatin1String("window hidden"))
        window.hide();
    else
        delete adjuster;
    QCOMPARE(m_desk->commands.constLast(), QStringLiteral("stop"));
    m_clock->advance(200);   // and nothing after it
    QCOMPARE(count(QStringLiteral("moveUp")), 5);
    // Exactly one stop, although hiding a widget that has the focus can bring both a focus loss
    // and a hide event.
    QCOMPARE(count(QStringLiteral("stop")), 1);
}

// Centimetres are cut off and inches are rounded to one decimal. 1239 mm is 123.9 cm and shows as
// 123cm; 1234 / 25.4 is 48.58 and shows as 48.6", and 650 / 25.4 is 25.59 and shows as 25.6".
void tst_DeskHeightAdjuster::heightInBothUnits_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("millimetres");
    QTest::addColumn<QString>("text");
    QTest::newRow("metric") << 0 << 1234 << "123cm";
    QTest::newRow("imperial") << 1 << 1234 << "48.6\"";
    QTest::newRow("metric, truncated") << 0 << 1239 << "123cm";
    QTest::newRow("imperial, low") << 1 << 650 << "25.6\"";
}

void tst_DeskHeightAdjuster::heightInBothUnits()
{
    QFETCH(int, unit);
    QFETCH(int, millimetres);
    QFETCH(QString, text);
    HbDataStore_::instance()->setSetting(HbSetting::DISPLAY_UNIT, unit);
    DeskHeightAdjuster adjuster(DeskHeightAdjuster::Sitting, true);
    // Each row's height differs from the 720 mm set in init(), so this is a real change. The test
    // never calls refresh(): the label has to follow the desk without it.
    m_desk->setHeight(millimetres, desk::HbPosition::SITTING);   // a height change refreshes
    QCOMPARE(adjuster.findChild<QLabel *>(QStringLiteral("LabelPosition"))->text(), text);
    // value() stays in millimetres whatever the display unit is; only the label is converted.
    QCOMPARE(adjuster.value(), millimetres);
}

void tst_DeskHeightAdjuster::valueWithoutDesk()
{
    desk::Controller_::instance()->deactivate();
    DeskHeightAdjuster adjuster(DeskHeightAdjuster::Sitting, true);
    // With no active desk there is no height to give, and -1 cannot be mistaken for one.
    QCOMPARE(adjuster.value(), -1);
}

// In before and after, 1 is sitting, 2 is standing and 0 is neither; state1 and tip1 belong to the
// sitting picture, state2 and tip2 to the standing one. If both heights can be saved, the user's
// choice stays and the other picture offers the swap. If only one can be saved, it is selected
// whatever was chosen before.
void tst_DeskHeightAdjuster::choosingForm_data()
{
    QTest::addColumn<bool>("sittingSavable");
    QTest::addColumn<bool>("standingSavable");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("state1");
    QTest::addColumn<QString>("tip1");
    QTest::addColumn<int>("state2");
    QTest::addColumn<QString>("tip2");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("after");
    const QString swap = QStringLiteral("Click to swap");
    const QString toSitting = QStringLiteral("Move your workstation to a valid sitting height to enable");
    const QString toStanding = QStringLiteral("Move your workstation to a valid standing height to enable");
    QTest::newRow("both, standing chosen") << true << true << 2 << int(LabelState::ENABLED) << swap
                                           << int(LabelState::SELECTED) << QString() << "Set standing height" << 2;
    QTest::newRow("both, sitting chosen") << true << true << 1 << int(LabelState::SELECTED) << QString()
                                          << int(LabelState::ENABLED) << swap << "Set sitting height" << 1;
    // Standing was chosen but can no longer be saved, so the choice moves from 2 to 1 without a
    // click.
    QTest::newRow("sitting only") << true << false << 2 << int(LabelState::SELECTED) << QString()
                                  << int(LabelState::DISABLED) << toStanding << "Set sitting height" << 1;
    QTest::newRow("standing only") << false << true << 1 << int(LabelState::DISABLED) << toSitting
                                   << int(LabelState::SELECTED) << QString() << "Set standing height" << 2;
    // With nothing to save the choice becomes 0, and the title reads as for standing even though
    // sitting was chosen before.
    QTest::newRow("neither") << false << false << 1 << int(LabelState::DISABLED) << toSitting
                             << int(LabelState::DISABLED) << toStanding << "Set standing height" << 0;
}

void tst_DeskHeightAdjuster::choosingForm()
{
    QFETCH(bool, sittingSavable);
    QFETCH(bool, standingSavable);
    QFETCH(int, before);
    QFETCH(int, state1);
    QFETCH(QString, tip1);
    QFETCH(int, state2);
    QFETCH(QString, tip2);
    QFETCH(QString, title);
    QFETCH(int, after);
    DeskHeightAdjuster adjuster(DeskHeightAdjuster::Choosing, true);
    QCOMPARE(adjuster.selectedPosition(), 1);
    if (before == 2) {   // the user picked standing while both could be saved
        // This refresh comes before the reasons are set below, so it still sees a desk on which
        // both heights can be saved; only then can the standing picture be picked.
        adjuster.refresh();
        adjuster.onLabelImage2Clicked();
        QCOMPARE(adjuster.selectedPosition(), 2);
    }
    // Any reason other than NONE means that the height cannot be saved.
    m_desk->sittingReason = sittingSavable ? Reason::NONE : Reason::ABOVE_MAX;
    m_desk->standingReason = standingSavable ? Reason::NONE : Reason::BELOW_MIN;
    // The spies are made only now, so that they miss the signal from picking standing above and
    // count just what the refresh sends.
    QSignalSpy sitting(&adjuster, &DeskHeightAdjuster::sittingSelected);
    QSignalSpy standing(&adjuster, &DeskHeightAdjuster::standingSelected);
    QSignalSpy unknown(&adjuster, &DeskHeightAdjuster::unknownSelected);
    adjuster.refresh();
    const QList<HbClickableLabel *> images = pictures(adjuster);
    QCOMPARE(images.size(), 2);
    QCOMPARE(images.at(0)->state(), state1);
    QCOMPARE(images.at(0)->toolTip(), tip1);
    QCOMPARE(images.at(1)->state(), state2);
    QCOMPARE(images.at(1)->toolTip(), tip2);
    QCOMPARE(adjuster.selectedPosition(), after);
    QCOMPARE(titleOf(adjuster), title);
    // One refresh sends exactly one of the three signals, also when the choice stays what it was.
    QCOMPARE(sitting.size(), after == 1 ? 1 : 0);
    QCOMPARE(standing.size(), after == 2 ? 1 : 0);
    QCOMPARE(unknown.size(), after == 0 ? 1 : 0);
    if (after == 0) {
        QCOMPARE(adjuster.accessibleName(),
                 QStringLiteral("Current workstation height cannot be saved.\n\nMove your workstation to a valid "
                                "height.\n\n"));
    }
}

void tst_DeskHeightAdjuster::clickingAPictureSwaps()
{
    // The second argument chooses the wording of the title: false gives "Edit", true gives the
    // "Set" seen in the other tests.
    DeskHeightAdjuster adjuster(DeskHeightAdjuster::Choosing, false);
    adjuster.refresh();
    QCOMPARE(titleOf(adjuster), QStringLiteral("Edit sitting height"));
    QSignalSpy standing(&adjuster, &DeskHeightAdjuster::standingSelected);
    QTest::mouseClick(pictures(adjuster).at(1), Qt::LeftButton);
    QCOMPARE(standing.size(), 1);
    QCOMPARE(adjuster.selectedPosition(), 2);
    QCOMPARE(titleOf(adjuster), QStringLiteral("Edit standing height"));
    // The sitting picture is no longer selected but stays enabled, so the user can swap back.
    QCOMPARE(pictures(adjuster).at(0)->state(), int(LabelState::ENABLED));
}

// A single form keeps its title when the height cannot be saved; the picture turns disabled and
// the description says why.
void tst_DeskHeightAdjuster::singleForms_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("savable");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("descriptionStart");
    QTest::newRow("sitting") << int(DeskHeightAdjuster::Sitting) << true << int(LabelState::SELECTED)
                             << "Set sitting height" << "Adjust your seat height";
    QTest::newRow("sitting, not savable") << int(DeskHeightAdjuster::Sitting) << false << int(LabelState::DISABLED)
                                          << "Set sitting height" << "Current workstation height cannot be saved.";
    QTest::newRow("standing") << int(DeskHeightAdjuster::Standing) << true << int(LabelState::SELECTED)
                              << "Set standing height" << "Stand with your feet";
    QTest::newRow("standing, not savable") << int(DeskHeightAdjuster::Standing) << false << int(LabelState::DISABLED)
                                           << "Set standing height" << "Current workstation height cannot be saved.";
}

void tst_DeskHeightAdjuster::singleForms()
{
    QFETCH(int, form);
    QFETCH(bool, savable);
    QFETCH(int, state);
    QFETCH(QString, title);
    QFETCH(QString, descriptionStart);
    // These are other reasons than in choosingForm(), and the expected text is the same: the
    // description does not depend on which reason it is.
    m_desk->sittingReason = savable ? Reason::NONE : Reason::WRONG_SIDE;
    m_desk->standingReason = savable ? Reason::NONE : Reason::TOO_CLOSE;
    DeskHeightAdjuster adjuster(form, true);
    QSignalSpy sitting(&adjuster, &DeskHeightAdjuster::sittingSelected);
    adjuster.refresh();
    const QList<HbClickableLabel *> images = pictures(adjuster);
    QCOMPARE(images.at(0)->state(), state);
    // isHidden() asks whether the widget itself is hidden and not whether it can be seen, so it
    // works here although the adjuster is never shown.
    QVERIFY(images.at(1)->isHidden());
    QVERIFY(!images.at(0)->pixmap().isNull());   // 313 or 314 of the bundle
    QCOMPARE(titleOf(adjuster), title);
    QVERIFY2(adjuster.accessibleName().startsWith(descriptionStart), qPrintable(adjuster.accessibleName()));
    QCOMPARE(sitting.size(), 0);   // only the choosing form tells
    adjuster.onLabelImage1Clicked();   // the single forms choose nothing
    // The position of a single form is the value of the form itself and stays so after the click.
    QCOMPARE(adjuster.selectedPosition(), form);
}

void tst_DeskHeightAdjuster::withoutConnectedDesk()
{
    m_desk->unload();   // lost, before the controller's next tick lets it go
    QVERIFY(!desk::Controller_::instance()->isConnected());
    DeskHeightAdjuster adjuster(DeskHeightAdjuster::Sitting, true);
    adjuster.refresh();
    // The label's parent is what gets hidden, so everything placed with the height goes with it.
    QVERIFY(adjuster.findChild<QLabel *>(QStringLiteral("LabelPosition"))->parentWidget()->isHidden());
    // Without a desk to move, the description turns into steps for the user to follow.
    QVERIFY2(adjuster.accessibleName().startsWith(
                 QStringLiteral("Follow the steps below to set your workstation at the correct sitting height.")),
             qPrintable(adjuster.accessibleName()));
}

void tst_DeskHeightAdjuster::withoutPositionControl()
{
    // Replaces the desk's features with the display of the height alone. It is set before the
    // adjuster is made, so both the constructor and refresh() see a desk that can be read but not
    // moved.
    m_desk->setFeatures(desk::HbFeature::POSITION_DISPLAY);
    DeskHeightAdjuster adjuster(DeskHeightAdjuster::Standing, true);
    adjuster.refresh();
    QVERIFY(adjuster.findChild<QWidget *>(QStringLiteral("ButtonUp"))->isHidden());
    QVERIFY(adjuster.findChild<QWidget *>(QStringLiteral("ButtonDown"))->isHidden());
    // Only the buttons go: the height can still be read, so it stays, unlike in
    // withoutConnectedDesk().
    QVERIFY(!adjuster.findChild<QLabel *>(QStringLiteral("LabelPosition"))->parentWidget()->isHidden());
}

QM_TEST_WIDGETS_MAIN(tst_DeskHeightAdjuster)
#include "tst_DeskHeightAdjuster.moc"
