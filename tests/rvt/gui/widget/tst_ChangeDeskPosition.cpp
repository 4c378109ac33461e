// SPDX-License-Identifier: MIT
// The sit-stand picture button: each state's picture with hover and press, the flash
// pattern on the test clock, clicks, and the manual desk's pair of buttons.
#include "common/AnimationClock.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "gui/framework/HbImage.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "rvt/gui/widget/ChangeDeskPosition.h"
#include "rvt/gui/widget/ManualChangeDeskPosition.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using rvt::gui::widget::ChangeDeskPosition;
using State = HbWidgetChangeDeskPositionState;

namespace {

// Gives the resource path that currentPicture() is compared with: "button-sitstand-sit" becomes
// ":/images/button-sitstand-sit.svg".
QString picture(const char *name)
{
    return QStringLiteral(":/images/%1.svg").arg(QLatin1String(name));
}

// Delivers the event straight to the widget and returns once its handler has run, so hovering
// needs neither a shown window nor a real mouse pointer. The hover lasts until leave() is called.
void enter(QWidget *widget)
{
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(widget, &event);
}

void leave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

// Puts the button into the state through its own operation.
void enterState(ChangeDeskPosition &button, int state)
{
    // A value without a case leaves the button as it was; pictureOfEachState() would notice, since
    // it compares button.state() with the wanted state right afterwards.
    switch (state) {
    // Both moving states go through setDeskMoving(); its argument tells whether the pause button
    // is disabled.
    case State::DESK_MOVING:
        button.setDeskMoving(false);
        break;
    case State::DESK_MOVING_DISABLED:
        button.setDeskMoving(true);
        break;
    case State::DESK_RESET:
        button.setDeskReset();
        break;
    case State::FINISHED_DESK_MOVE:
        button.setFinishedDeskMove();
        break;
    case State::STATIC_STANDING:
        button.setStaticStanding();
        break;
    case State::FLASHING_STANDING:
        button.setFlashingStanding();
        break;
    case State::STATIC_SITTING:
        button.setStaticSitting();
        break;
    case State::FLASHING_SITTING:
        button.setFlashingSitting();
        break;
    default:
        break;
    }
}

} // namespace

// Each test makes its own button, and only the theme manager is shared. Tests that look at timed
// pictures create the two clocks before the button and move time on with
// AnimationClock::advance(), so a phase is reached by an exact number of milliseconds and not by
// waiting.
class tst_ChangeDeskPosition : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void pictureOfEachState_data();
    void pictureOfEachState();
    void startsFlashingStand();
    void flashPattern_data();
    void flashPattern();
    void sameStateKeepsTheFlashing();
    void hoveredAlertPhase();
    void clickIsPressThenRelease();
    void disabledPauseIsNoButton();
    void pressReachesTheParent();
    void manualPanelDisablesAfterAClick();
    void manualPanelFlashesThePostureToTake();

private:
    QTemporaryDir m_overrides;
    // Set in initTestCase() and kept for all tests. It is declared after m_overrides, so it is
    // destroyed before the folder whose path it was given.
    std::unique_ptr<HbThemeManager_> m_themes;
};

void tst_ChangeDeskPosition::initTestCase()
{
    // The overrides folder is a new, empty temporary directory, so the themes come from the
    // client's own folder.
    m_themes = std::make_unique<HbThemeManager_>(QStringLiteral(QM_CLIENT_THEMES_FOLDER), m_overrides.path());
    QVERIFY(m_themes->setTheme(HbTheme::LIGHT));
}

// Qt Test calls this after each test function, and for data-driven tests after each row.
void tst_ChangeDeskPosition::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

// One row for each state, with the picture expected at rest, under the mouse and while pressed. A
// row that names the same picture three times says that the state reacts to neither hover nor
// press.
void tst_ChangeDeskPosition::pictureOfEachState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("hovered");
    QTest::addColumn<QString>("pressed");
    QTest::newRow("moving") << int(State::DESK_MOVING) << picture("button-sitstand-pause")
                            << picture("button-sitstand-pause") << picture("button-sitstand-pause");
    QTest::newRow("moving, disabled") << int(State::DESK_MOVING_DISABLED) << picture("button-sitstand-pause-disabled")
                                      << picture("button-sitstand-pause-disabled")
                                      << picture("button-sitstand-pause-disabled");   // no press
    QTest::newRow("reset") << int(State::DESK_RESET) << picture("button-sitstand-reset")
                           << picture("button-sitstand-reset") << picture("button-sitstand-reset");
    QTest::newRow("finished") << int(State::FINISHED_DESK_MOVE) << picture("sitstand-success-animation")
                              << picture("sitstand-success-animation") << picture("sitstand-success-animation");
    // The two static states are the ones with a hover and a pressed picture of their own; the
    // flashing states share these pictures while in their off phase.
    QTest::newRow("standing") << int(State::STATIC_STANDING) << picture("button-sitstand-stand")
                              << picture("button-sitstand-stand-hover") << picture("button-sitstand-stand-pressed");
    QTest::newRow("sitting") << int(State::STATIC_SITTING) << picture("button-sitstand-sit")
                             << picture("button-sitstand-sit-hover") << picture("button-sitstand-sit-pressed");
    // The flashing states start in their off phase.
    QTest::newRow("flashing standing") << int(State::FLASHING_STANDING) << picture("button-sitstand-stand")
                                       << picture("button-sitstand-stand-hover")
                                       << picture("button-sitstand-stand-pressed");
    QTest::newRow("flashing sitting") << int(State::FLASHING_SITTING) << picture("button-sitstand-sit")
                                      << picture("button-sitstand-sit-hover") << picture("button-sitstand-sit-pressed");
}

void tst_ChangeDeskPosition::pictureOfEachState()
{
    QFETCH(int, state);
    QFETCH(QString, normal);
    QFETCH(QString, hovered);
    QFETCH(QString, pressed);
    // Neither clock is moved on in this test, so the flashing rows are checked at the very start
    // of their pattern, before the first alert.
    const test::ManualClock clock;
    test::AnimationClock frames;
    ChangeDeskPosition button(nullptr, 142, 142);
    // Starts from a different state, so that entering the wanted one is a real change. A new
    // button is already FLASHING_STANDING, so the row for that state first goes to STATIC_SITTING;
    // without this detour its setter would have nothing to do.
    enterState(button, state == State::FLASHING_STANDING ? State::STATIC_SITTING : State::FLASHING_STANDING);
    enterState(button, state);
    QCOMPARE(int(button.state()), state);
    QCOMPARE(button.currentPicture(), normal);
    auto *image = button.findChild<HbImage *>();
    QVERIFY(image->renderer()->isValid());   // the bundle holds it
    enter(&button);
    QCOMPARE(button.currentPicture(), hovered);
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(button.currentPicture(), pressed);   // pressed wins over hovered
    // Checked a second time because the pressed picture can be another file than the normal one;
    // currentPicture() gives only a path, which says nothing about whether the file loads.
    QVERIFY(image->renderer()->isValid());
    QTest::mouseRelease(&button, Qt::LeftButton);
    // The hover has to end as well as the press: in the standing row, for example, a button still
    // hovered would show its hover picture and not the normal one.
    leave(&button);
    QCOMPARE(button.currentPicture(), normal);
    QCOMPARE(image->size(), QSize(142, 142));
}

void tst_ChangeDeskPosition::startsFlashingStand()
{
    const test::ManualClock clock;
    test::AnimationClock frames;
    ChangeDeskPosition button(nullptr, 100, 80);
    QCOMPARE(button.state(), State::FLASHING_STANDING);
    QCOMPARE(button.size(), QSize(100, 80));
    QCOMPARE(button.objectName(), QStringLiteral("SitStandChangeDeskPosition"));
    // 1.5 s lies inside the first alert phase; flashPattern_data() has the button off at 0.5 s and
    // 2.5 s.
    frames.advance(1500);
    QCOMPARE(button.currentPicture(), picture("button-sitstand-stand-alert"));
}

// Samples lie inside the phases and not on the moment of a switch, so a row does not depend on
// which side of a switch the exact millisecond falls.
void tst_ChangeDeskPosition::flashPattern_data()
{
    // The opening pattern is uneven, and some rows are there to tell it from plain one-second
    // flashing. That would be on at 5000 ms and off at 8500 ms, while the table expects the
    // opposite. After 28 s the plain rhythm holds: 40500 ms is 12.5 s into it, an even second and
    // so off, and 41500 ms is on.
    QTest::addColumn<int>("atMs");
    QTest::addColumn<bool>("alert");
    // The 28 s pattern, then one second off, one second on.
    const QList<std::pair<int, bool>> rows = {
        {500, false},   {1500, true},   {2500, false},  {3500, true},   {5000, false},  {8500, true},
        {9500, false},  {10500, true},  {12000, false}, {15500, true},  {16500, false}, {17500, true},
        {19000, false}, {20500, true},  {21500, false}, {22500, true},  {24000, false}, {25500, true},
        {26500, false}, {27500, true},  {28500, false}, {29500, true},  {30500, false}, {31500, true},
        {40500, false}, {41500, true},
    };
    // The time is part of the row's name, so a failure shows which moment of the pattern is wrong.
    for (const auto &[at, alert] : rows)
        QTest::addRow("%d ms", at) << at << alert;
}

void tst_ChangeDeskPosition::flashPattern()
{
    QFETCH(int, atMs);
    QFETCH(bool, alert);
    const test::ManualClock clock;
    test::AnimationClock frames;
    ChangeDeskPosition button(nullptr, 142, 142);
    // A new button flashes for standing; this change of state begins the sitting pattern at time
    // zero, from which atMs counts.
    button.setFlashingSitting();
    frames.advance(atMs);
    QCOMPARE(button.currentPicture(), alert ? picture("button-sitstand-sit-alert") : picture("button-sitstand-sit"));
}

void tst_ChangeDeskPosition::sameStateKeepsTheFlashing()
{
    const test::ManualClock clock;
    test::AnimationClock frames;
    ChangeDeskPosition button(nullptr, 142, 142);
    button.setFlashingSitting();
    frames.advance(1500);
    QCOMPARE(button.currentPicture(), picture("button-sitstand-sit-alert"));
    // A restart would show at once, because the pattern begins with its off phase and the picture
    // would fall back to the plain one.
    button.setFlashingSitting();   // no restart: still in the first flash
    QCOMPARE(button.currentPicture(), picture("button-sitstand-sit-alert"));
    frames.advance(2000);          // 3.5 s into the pattern
    QCOMPARE(button.currentPicture(), picture("button-sitstand-sit-alert"));
    button.setStaticSitting();
    QCOMPARE(button.currentPicture(), picture("button-sitstand-sit"));
    // 3.5 s plus 5 s is 8.5 s, a moment at which flashPattern_data() expects the alert. Flashing
    // that went on behind the static state would therefore be seen here.
    frames.advance(5000);
    QCOMPARE(button.currentPicture(), picture("button-sitstand-sit"));
}

void tst_ChangeDeskPosition::hoveredAlertPhase()
{
    const test::ManualClock clock;
    test::AnimationClock frames;
    ChangeDeskPosition button(nullptr, 142, 142);
    // The hover begins in the off phase and is still on when the alert phase comes, so the change
    // of phase has to keep it.
    enter(&button);
    frames.advance(1500);
    QCOMPARE(button.currentPicture(), picture("button-sitstand-stand-alert-hover"));
    // The mouse is still over the button: a press wins over the hover in the alert phase too, with
    // an alert picture of its own.
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(button.currentPicture(), picture("button-sitstand-stand-pressed-alert"));
    QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
}

void tst_ChangeDeskPosition::clickIsPressThenRelease()
{
    ChangeDeskPosition button(nullptr, 142, 142);
    button.setStaticStanding();
    // All three signals write to one list, which shows their order among each other; separate
    // spies would only give counts.
    QStringList order;
    connect(&button, &ChangeDeskPosition::mousePressed, this, [&order] { order << "pressed"; });
    connect(&button, &ChangeDeskPosition::clicked, this, [&order] { order << "clicked"; });
    connect(&button, &ChangeDeskPosition::mouseReleased, this, [&order] { order << "released"; });
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(order, QStringList({"pressed", "clicked", "released"}));
    // The list keeps its three entries, so a release that no press came before sends neither
    // clicked nor released.
    QTest::mouseRelease(&button, Qt::LeftButton);   // a release without a press
    QCOMPARE(order.size(), 3);
}

void tst_ChangeDeskPosition::disabledPauseIsNoButton()
{
    ChangeDeskPosition button(nullptr, 142, 142);
    button.setDeskMoving(true);
    QSignalSpy pressed(&button, &ChangeDeskPosition::mousePressed);
    QSignalSpy clicked(&button, &ChangeDeskPosition::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(pressed.size(), 0);
    QCOMPARE(clicked.size(), 0);
    // The disabled pause shows the plain arrow, where hoveredAlertPhase() expects the pointing
    // hand.
    enter(&button);
    QCOMPARE(button.cursor().shape(), Qt::ArrowCursor);
    // The same button works again once it is enabled. The count of one also shows that the click
    // made while disabled was dropped and not kept for later.
    button.setDeskMoving(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
}

void tst_ChangeDeskPosition::pressReachesTheParent()
{
    // Counts the presses that come up from the button. Qt offers a mouse press to the parent
    // widget when the child ignores it.
    class Parent : public QWidget
    {
    public:
        int presses = 0;

    protected:
        void mousePressEvent(QMouseEvent *) override { ++presses; }
    } parent;
    // The parent owns the button and deletes it when it goes out of scope.
    auto *button = new ChangeDeskPosition(&parent, 50, 50);
    parent.resize(60, 60);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // Exactly one: the press must reach the parent, but not twice.
    QCOMPARE(parent.presses, 1);
}

void tst_ChangeDeskPosition::manualPanelDisablesAfterAClick()
{
    rvt::gui::widget::ManualChangeDeskPosition panel;
    QSignalSpy sit(&panel, &rvt::gui::widget::ManualChangeDeskPosition::buttonSitClicked);
    QSignalSpy stand(&panel, &rvt::gui::widget::ManualChangeDeskPosition::buttonStandClicked);
    QCOMPARE(panel.sitButton()->state(), State::STATIC_SITTING);
    QCOMPARE(panel.standButton()->state(), State::STATIC_STANDING);
    QCOMPARE(panel.sitButton()->size(), QSize(142, 142));
    QCOMPARE(panel.sitButton()->toolTip(), QStringLiteral("Click to sit"));
    // One click on either side ends the choice: both buttons are disabled, the clicked one shows
    // the success picture, and only its own signal is sent.
    QTest::mouseClick(panel.sitButton(), Qt::LeftButton);
    QCOMPARE(sit.size(), 1);
    QCOMPARE(stand.size(), 0);
    QVERIFY(!panel.sitButton()->isEnabled());
    QVERIFY(!panel.standButton()->isEnabled());
    QCOMPARE(panel.sitButton()->state(), State::FINISHED_DESK_MOVE);
    QCOMPARE(panel.sitButton()->currentPicture(), picture("sitstand-success-animation"));
}

void tst_ChangeDeskPosition::manualPanelFlashesThePostureToTake()
{
    rvt::gui::widget::ManualChangeDeskPosition panel;
    // The call names the posture the user is in, so the other button flashes. Each call sets both
    // buttons, which is why setSitting() below also ends the flashing that this one started.
    panel.setStanding();
    QCOMPARE(panel.standButton()->state(), State::STATIC_STANDING);
    QCOMPARE(panel.sitButton()->state(), State::FLASHING_SITTING);
    panel.setSitting();
    QCOMPARE(panel.standButton()->state(), State::FLASHING_STANDING);
    QCOMPARE(panel.sitButton()->state(), State::STATIC_SITTING);
}

QM_TEST_WIDGETS_MAIN(tst_ChangeDeskPosition)
#include "tst_ChangeDeskPosition.moc"
