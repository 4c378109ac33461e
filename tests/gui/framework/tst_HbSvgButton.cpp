// SPDX-License-Identifier: MIT
#include "common/ManualClock.h"
#include "common/RegisteredActions.h"
#include "common/TemporaryProfile.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbSvgButtonState.h"
#include "gui/framework/HbSvgButtonStateSetId.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSvgWidget>
#include <QTest>

namespace {
// Must not be 0, which is what actionId() returns for a button without an action.
constexpr int kActionId = 31;

using State = HbSvgButtonState;

// Pointer and enable events as the button receives them, without a window system in
// between that would add enter and leave events of its own.
enum class Event { Enter, Leave, PressLeft, PressRight, ReleaseLeftInside, ReleaseLeftOutside, ReleaseRight, Disable, Enable };

// Delivers one event directly to the button and returns once it has been handled, so the caller
// can check the state at once. Disable and Enable go through setEnabled(), from which Qt makes the
// change event.
void send(HbSvgButton &button, Event event)
{
    // The centre depends on the size, so callers resize the button first: 20 by 20 gives (10, 10).
    // The outside point has negative coordinates and so misses the button at any size.
    const QPointF inside(button.width() / 2.0, button.height() / 2.0);
    const QPointF outside(-5, -5);
    const auto mouse = [&button](QEvent::Type type, Qt::MouseButton which, const QPointF &at) {
        // Qt reports the buttons held after the event: a press includes the button just pressed, a
        // release no longer does.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(which) : Qt::NoButton;
        QMouseEvent mouseEvent(type, at, button.mapToGlobal(at), which, held, Qt::NoModifier);
        QApplication::sendEvent(&button, &mouseEvent);
    };
    switch (event) {
    case Event::Enter: {
        QEnterEvent enter(inside, inside, button.mapToGlobal(inside));
        QApplication::sendEvent(&button, &enter);
        break;
    }
    case Event::Leave: {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
        break;
    }
    case Event::PressLeft: mouse(QEvent::MouseButtonPress, Qt::LeftButton, inside); break;
    case Event::PressRight: mouse(QEvent::MouseButtonPress, Qt::RightButton, inside); break;
    case Event::ReleaseLeftInside: mouse(QEvent::MouseButtonRelease, Qt::LeftButton, inside); break;
    case Event::ReleaseLeftOutside: mouse(QEvent::MouseButtonRelease, Qt::LeftButton, outside); break;
    case Event::ReleaseRight: mouse(QEvent::MouseButtonRelease, Qt::RightButton, inside); break;
    case Event::Disable: button.setEnabled(false); break;
    case Event::Enable: button.setEnabled(true); break;
    }
}
} // namespace

// Lets the enum be stored in a QVariant, which the Event column and QFETCH need. It specialises a
// Qt template and therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Event)

class tst_HbSvgButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stateTable_data();
    void stateTable();
    void picturesFollowTheState();
    void stateWithoutPictureKeepsThePrevious();
    void resetTiming_data();
    void resetTiming();
    void resetShowsTheDefaultPicture();
    void lockedButtonKeepsItsPicture();
    void rightClickEmitsOnlyPressed();
    void leftClickTriggersTheBoundAction();
    void unknownActionLeavesTheButtonUnbound();
    void actionDrivesVisibilityEnabledAndTips();
    void checkedSetSwitching();
    void firstCheckedSetBecomesCurrent();
    void marginAndResizeSizeTheView();

private:
    QString svg(const QColor &color);
    HbSvgButton::StatePictures allPictures();
    static QColor shown(HbSvgButton &button);
    // Buttons look for their action at construction, so a test that wants a bound button calls
    // this first.
    QAction *registerAction() { return m_actions->add(kActionId, QStringLiteral("Synchronize")); }
    int triggered() const { return m_actions->triggered(kActionId); }

    test::RegisteredActions *m_actions = nullptr;
    // Colour to file path. It is kept across tests, so each picture is written once per run.
    QMap<QRgb, QString> m_svgFiles;
};

void tst_HbSvgButton::initTestCase()
{
    qRegisterMetaType<Event>();
}

void tst_HbSvgButton::init()
{
    // A fresh set for each test: no action is registered and no trigger counted yet, which
    // unknownActionLeavesTheButtonUnbound() needs.
    m_actions = new test::RegisteredActions;
}

void tst_HbSvgButton::cleanup()
{
    // Runs after the test function has returned, when its local buttons are already destroyed.
    delete m_actions;
    m_actions = nullptr;
    test::TemporaryProfile::current()->noteTestResult();
}

// A one-colour picture, so that the pixels tell which one is shown.
QString tst_HbSvgButton::svg(const QColor &color)
{
    // A reference into the map: operator[] adds an empty entry for a new colour, and assigning the
    // path below fills that entry.
    QString &path = m_svgFiles[color.rgb()];
    if (path.isEmpty()) {
        // The hash sign is cut from the colour name, so white, "#ffffff", is written to
        // ffffff.svg.
        path = test::TemporaryProfile::current()->filePath(QStringLiteral("%1.svg").arg(color.name().mid(1)));
        QFile file(path);
        // QVERIFY cannot be used in a function that returns a value, so a failure ends the program
        // here.
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        // The data is on disk before the path is returned, because the QFile is closed at the end
        // of this block.
        file.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                                  "<rect width=\"10\" height=\"10\" fill=\"%1\"/></svg>")
                       .arg(color.name())
                       .toUtf8());
    }
    return path;
}

// One colour for each of these seven states, no two alike, so a pixel names the state. BREAK_TAKEN
// and BREAK_IGNORED have no picture here.
HbSvgButton::StatePictures tst_HbSvgButton::allPictures()
{
    return {{State::DEFAULT, svg(Qt::white)},   {State::HOVER, svg(Qt::yellow)},
            {State::DOWN, svg(Qt::darkYellow)}, {State::DISABLED, svg(Qt::gray)},
            {State::BUSY, svg(Qt::blue)},       {State::SUCCESS, svg(Qt::green)},
            {State::FAIL, svg(Qt::red)}};
}

// Renders the button into an image and reads the pixel in the middle, away from the edges. The
// picture must fill the button with one colour for this to mean anything.
QColor tst_HbSvgButton::shown(HbSvgButton &button)
{
    return button.grab().toImage().pixelColor(button.width() / 2, button.height() / 2);
}

void tst_HbSvgButton::stateTable_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<Event>("event");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("signalCounts");   // pressed, released, clicked

    // A row sends a single event, so a release comes without its press and a click counts 0, 1, 1,
    // not 1, 1, 1.
    const QList<int> none{0, 0, 0};
    const QList<int> pressed{1, 0, 0};
    const QList<int> click{0, 1, 1};

    QTest::newRow("enter") << int(State::DEFAULT) << false << Event::Enter << int(State::HOVER) << none;
    QTest::newRow("leave") << int(State::HOVER) << false << Event::Leave << int(State::DEFAULT) << none;
    QTest::newRow("press") << int(State::HOVER) << false << Event::PressLeft << int(State::DOWN) << pressed;
    QTest::newRow("release inside") << int(State::DOWN) << false << Event::ReleaseLeftInside << int(State::HOVER) << click;
    // Letting go outside still counts as a click; only the state differs, DEFAULT instead of
    // HOVER.
    QTest::newRow("release outside") << int(State::DOWN) << false << Event::ReleaseLeftOutside << int(State::DEFAULT) << click;
    QTest::newRow("right press") << int(State::HOVER) << false << Event::PressRight << int(State::DOWN) << pressed;
    // The right button moves the state as the left one does, but its release emits neither
    // released nor clicked.
    QTest::newRow("right release") << int(State::DOWN) << false << Event::ReleaseRight << int(State::HOVER) << none;
    QTest::newRow("disable") << int(State::HOVER) << false << Event::Disable << int(State::DISABLED) << none;
    QTest::newRow("disable in BUSY") << int(State::BUSY) << false << Event::Disable << int(State::DISABLED) << none;
    // Enabling ends in DEFAULT whatever the state was, so even BUSY is given up, as it is on
    // disabling.
    QTest::newRow("enable in BUSY") << int(State::BUSY) << false << Event::Enable << int(State::DEFAULT) << none;
    // From here on the states show progress or a result: pointer events change nothing and emit
    // nothing while one of them is set.
    QTest::newRow("enter in BUSY") << int(State::BUSY) << false << Event::Enter << int(State::BUSY) << none;
    QTest::newRow("press in BUSY") << int(State::BUSY) << false << Event::PressLeft << int(State::BUSY) << none;
    QTest::newRow("release in BUSY") << int(State::BUSY) << false << Event::ReleaseLeftInside << int(State::BUSY) << none;
    QTest::newRow("leave in SUCCESS") << int(State::SUCCESS) << false << Event::Leave << int(State::SUCCESS) << none;
    QTest::newRow("press in BREAK_TAKEN") << int(State::BREAK_TAKEN) << false << Event::PressLeft << int(State::BREAK_TAKEN) << none;
    QTest::newRow("click in BREAK_IGNORED") << int(State::BREAK_IGNORED) << false << Event::ReleaseLeftInside << int(State::BREAK_IGNORED) << none;
    // A lock holds only the state. Presses and clicks are still signalled, and disabling leaves
    // the picture state alone.
    QTest::newRow("locked leave") << int(State::HOVER) << true << Event::Leave << int(State::HOVER) << none;
    QTest::newRow("locked press") << int(State::HOVER) << true << Event::PressLeft << int(State::HOVER) << pressed;
    QTest::newRow("locked click") << int(State::HOVER) << true << Event::ReleaseLeftInside << int(State::HOVER) << click;
    QTest::newRow("locked disable") << int(State::HOVER) << true << Event::Disable << int(State::HOVER) << none;
}

void tst_HbSvgButton::stateTable()
{
    QFETCH(int, from);
    QFETCH(bool, locked);
    QFETCH(Event, event);
    QFETCH(int, to);
    QFETCH(QList<int>, signalCounts);

    HbSvgButton button;
    button.resize(20, 20);
    // Has to come before the state is set: disabling afterwards would turn the BUSY of the row
    // into DISABLED.
    if (event == Event::Enable)
        button.setEnabled(false);
    // State and lock are set in one call, because a locked button ignores setState().
    if (locked)
        button.setLockedState(from);
    else
        button.setState(from);
    // The spies are attached after the preparation, so they count only what the sent event causes.
    QSignalSpy pressed(&button, &HbSvgButton::pressed);
    QSignalSpy released(&button, &HbSvgButton::released);
    QSignalSpy clicked(&button, &HbSvgButton::clicked);

    send(button, event);

    // Compares the names of the states, so that a failure prints these instead of two numbers.
    QCOMPARE(QMetaEnum::fromType<State::Flag>().valueToKey(button.state()),
             QMetaEnum::fromType<State::Flag>().valueToKey(to));
    QCOMPARE((QList<int>{int(pressed.count()), int(released.count()), int(clicked.count())}), signalCounts);
}

void tst_HbSvgButton::picturesFollowTheState()
{
    HbSvgButton button;
    button.resize(20, 20);
    button.setDefaultStateSet(allPictures());
    button.show();
    QCOMPARE(shown(button), QColor(Qt::white));
    send(button, Event::Enter);
    QCOMPARE(shown(button), QColor(Qt::yellow));
    send(button, Event::PressLeft);
    QCOMPARE(shown(button), QColor(Qt::darkYellow));
    send(button, Event::Disable);
    QCOMPARE(shown(button), QColor(Qt::gray));
    // The button was hovered and pressed before it was disabled, but it comes back as DEFAULT, not
    // in its former state.
    send(button, Event::Enable);
    QCOMPARE(shown(button), QColor(Qt::white));
    button.setState(State::BUSY);
    QCOMPARE(shown(button), QColor(Qt::blue));
}

void tst_HbSvgButton::stateWithoutPictureKeepsThePrevious()
{
    HbSvgButton button;
    button.resize(20, 20);
    // DEFAULT has a picture of its own, so white in the checks below would give away a fallback to
    // it.
    button.setDefaultStateSet({{State::DEFAULT, svg(Qt::white)}, {State::HOVER, QString()}, {State::BUSY, svg(Qt::blue)}});
    button.show();
    button.setState(State::BUSY);
    button.setState(State::HOVER);   // empty path
    QCOMPARE(shown(button), QColor(Qt::blue));
    button.setState(State::FAIL);    // no entry
    QCOMPARE(shown(button), QColor(Qt::blue));
    // Only the picture stays behind; the state itself moves on, even without anything to show for
    // it.
    QCOMPARE(button.state(), int(State::FAIL));
}

void tst_HbSvgButton::resetTiming_data()
{
    QTest::addColumn<int>("first");              // set at 0 ms
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("second");             // set at 1500 ms unless INVALID_VALUE
    QTest::addColumn<QList<int>>("states");      // at 1999, 2000, 3499 and 3500 ms

    // Marks the rows in which no second state is set.
    const int none = State::INVALID_VALUE;
    // A result is shown for 2000 ms: still SUCCESS at 1999, back to DEFAULT at 2000.
    QTest::newRow("SUCCESS") << int(State::SUCCESS) << false << none
                             << QList<int>{State::SUCCESS, State::DEFAULT, State::DEFAULT, State::DEFAULT};
    QTest::newRow("FAIL") << int(State::FAIL) << false << none
                          << QList<int>{State::FAIL, State::DEFAULT, State::DEFAULT, State::DEFAULT};
    // A new run started within two seconds of the last result stays BUSY.
    QTest::newRow("BUSY after SUCCESS") << int(State::SUCCESS) << false << int(State::BUSY)
                                        << QList<int>{State::BUSY, State::BUSY, State::BUSY, State::BUSY};
    // The second result starts the time again: set at 1500 ms, it lasts until 3500 ms and is not
    // cut short at 2000 ms by the wait of the first.
    QTest::newRow("FAIL after SUCCESS") << int(State::SUCCESS) << false << int(State::FAIL)
                                        << QList<int>{State::FAIL, State::FAIL, State::FAIL, State::DEFAULT};
    // A locked result does not run out.
    QTest::newRow("locked SUCCESS") << int(State::SUCCESS) << true << none
                                    << QList<int>{State::SUCCESS, State::SUCCESS, State::SUCCESS, State::SUCCESS};
}

void tst_HbSvgButton::resetTiming()
{
    QFETCH(int, first);
    QFETCH(bool, locked);
    QFETCH(int, second);
    QFETCH(QList<int>, states);

    // Declared before the button, so that it is in place when the button is made and is still
    // there when the button is destroyed.
    test::ManualClock clock;
    HbSvgButton button;
    if (locked)
        button.setLockedState(first);
    else
        button.setState(first);
    clock.advance(1500);
    if (second != State::INVALID_VALUE)
        button.setState(second);
    QList<int> seen;
    // Added to the 1500 ms already passed, these steps stop at 1999, 2000, 3499 and 3500 ms, just
    // before and at each possible reset.
    for (const qint64 step : {499, 1, 1499, 1}) {
        clock.advance(step);
        seen.append(button.state());
    }
    QCOMPARE(seen, states);
}

void tst_HbSvgButton::resetShowsTheDefaultPicture()
{
    test::ManualClock clock;
    HbSvgButton button;
    button.resize(20, 20);
    button.setDefaultStateSet(allPictures());
    button.show();
    button.setState(State::SUCCESS);
    QCOMPARE(shown(button), QColor(Qt::green));
    // The reset by time must change the picture too, which resetTiming() cannot see because its
    // button has no pictures.
    clock.advance(2000);
    QCOMPARE(shown(button), QColor(Qt::white));
}

void tst_HbSvgButton::lockedButtonKeepsItsPicture()
{
    HbSvgButton button;
    button.resize(20, 20);
    button.setDefaultStateSet(allPictures());
    button.show();
    button.setLockedState(State::HOVER);
    QVERIFY(button.isLocked());
    send(button, Event::Leave);
    // Neither the pointer leaving nor a direct setState() gets past the lock.
    button.setState(State::BUSY);
    QCOMPARE(shown(button), QColor(Qt::yellow));
    // Unlocking returns to DEFAULT: the locked HOVER is dropped, and the BUSY asked for in the
    // meantime is not made up for.
    button.setLocked(false);
    QCOMPARE(button.state(), int(State::DEFAULT));
    QCOMPARE(shown(button), QColor(Qt::white));
}

void tst_HbSvgButton::rightClickEmitsOnlyPressed()
{
    test::ManualClock clock;
    // The button is bound to an action, so that a wrong trigger by the right button would show in
    // the count.
    registerAction();
    HbSvgButton button(kActionId, nullptr, QStringLiteral("ButtonSynchronize"));
    button.resize(20, 20);
    QSignalSpy pressed(&button, &HbSvgButton::pressed);
    QSignalSpy released(&button, &HbSvgButton::released);
    QSignalSpy clicked(&button, &HbSvgButton::clicked);
    send(button, Event::PressRight);
    QCOMPARE(button.state(), int(State::DOWN));
    send(button, Event::ReleaseRight);
    QCOMPARE(button.state(), int(State::HOVER));
    // The action is triggered with a delay, so time has to pass before its count of 0 means
    // anything.
    clock.advance(100);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(released.count(), 0);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(triggered(), 0);
}

void tst_HbSvgButton::leftClickTriggersTheBoundAction()
{
    test::ManualClock clock;
    registerAction();
    // The last argument is the delay in milliseconds between click and trigger: nothing at 249,
    // the action at 250.
    HbSvgButton button(kActionId, nullptr, QStringLiteral("ButtonSynchronize"), 250);
    QCOMPARE(button.objectName(), QStringLiteral("ButtonSynchronize"));
    QCOMPARE(button.actionId(), kActionId);
    button.resize(20, 20);
    send(button, Event::PressLeft);
    send(button, Event::ReleaseLeftInside);
    clock.advance(249);
    QCOMPARE(triggered(), 0);
    clock.advance(1);
    QCOMPARE(triggered(), 1);
}

void tst_HbSvgButton::unknownActionLeavesTheButtonUnbound()
{
    test::ManualClock clock;
    // No action has this id yet, so the button stays unbound and reports 0 instead of the id it
    // was given.
    HbSvgButton button(kActionId, nullptr, QString());
    QCOMPARE(button.actionId(), 0);
    button.resize(20, 20);
    QSignalSpy clicked(&button, &HbSvgButton::clicked);
    registerAction();   // too late: binding happens at construction
    send(button, Event::PressLeft);
    send(button, Event::ReleaseLeftInside);
    clock.advance(100);
    // An unbound button still signals its clicks; only the action is missing.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(triggered(), 0);
}

void tst_HbSvgButton::actionDrivesVisibilityEnabledAndTips()
{
    QAction *action = registerAction();
    // Set before the button exists, so the checks below show that the tips are taken over at
    // construction.
    action->setToolTip(QStringLiteral("Synchronize now"));
    action->setStatusTip(QStringLiteral("Sends today's data"));
    QWidget window;
    // Owned and deleted by the window. The button is not shown by itself: it appears with its
    // parent as long as the action is visible.
    auto *button = new HbSvgButton(kActionId, &window, QStringLiteral("ButtonSynchronize"));
    button->resize(20, 20);
    button->setDefaultStateSet(allPictures());
    window.show();
    QVERIFY(button->isVisible());
    QCOMPARE(button->toolTip(), QStringLiteral("Synchronize now"));
    QCOMPARE(button->statusTip(), QStringLiteral("Sends today's data"));

    // The button follows changes of the action at once, with no event loop in between.
    action->setVisible(false);
    QVERIFY(!button->isVisible());
    action->setVisible(true);
    QVERIFY(button->isVisible());

    action->setEnabled(false);
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->state(), int(State::DISABLED));
    QCOMPARE(shown(*button), QColor(Qt::gray));
    action->setEnabled(true);
    QCOMPARE(button->state(), int(State::DEFAULT));
}

void tst_HbSvgButton::checkedSetSwitching()
{
    HbSvgButton button;
    button.resize(20, 20);
    button.setDefaultStateSet(allPictures());
    button.show();
    // The button remembers that it is checked, but with nothing to switch to it stays on the
    // DEFAULT set.
    button.setChecked(true);   // no CHECKED set yet
    QVERIFY(button.isChecked());
    QCOMPARE(button.currentStateSet(), int(HbSvgButtonStateSetId::DEFAULT));

    // Adding the set later does not switch to it either, although the button is checked already.
    button.setCheckedStateSet({{State::DEFAULT, svg(Qt::black)}, {State::HOVER, svg(Qt::cyan)}});
    QCOMPARE(button.currentStateSet(), int(HbSvgButtonStateSetId::DEFAULT));
    button.setState(State::HOVER);
    // The button is already checked, yet the call is not a no-op: it looks for the CHECKED set
    // again and now finds it.
    button.setChecked(true);
    QCOMPARE(button.currentStateSet(), int(HbSvgButtonStateSetId::CHECKED));
    QCOMPARE(button.state(), int(State::HOVER));
    // Switching sets keeps the state and shows the new set's picture for it: HOVER goes from
    // yellow to cyan.
    QCOMPARE(shown(button), QColor(Qt::cyan));

    // An unknown id is ignored, and the current set stays.
    button.setCurrentStateSet(7);   // no such set
    QCOMPARE(button.currentStateSet(), int(HbSvgButtonStateSetId::CHECKED));
    // The set can be chosen apart from the checked flag, which is still true here.
    button.setCurrentStateSet(HbSvgButtonStateSetId::DEFAULT);
    QCOMPARE(shown(button), QColor(Qt::yellow));
    button.setChecked(false);
    QCOMPARE(button.currentStateSet(), int(HbSvgButtonStateSetId::DEFAULT));
}

void tst_HbSvgButton::firstCheckedSetBecomesCurrent()
{
    HbSvgButton button;
    button.resize(20, 20);
    button.show();
    // Unlike in checkedSetSwitching(), there is no current set yet. The first one added is
    // therefore taken, though the button is not checked.
    button.setCheckedStateSet({{State::DEFAULT, svg(Qt::black)}});
    QCOMPARE(button.currentStateSet(), int(HbSvgButtonStateSetId::CHECKED));
    QCOMPARE(shown(button), QColor(Qt::black));
}

void tst_HbSvgButton::marginAndResizeSizeTheView()
{
    HbSvgButton button;
    // The button shows its pictures through a child widget, whose size is what the margin acts on.
    auto *view = button.findChild<QSvgWidget *>();
    QVERIFY(view);
    button.resize(40, 30);
    // Qt holds back the resize event of a hidden widget until it is shown, so the sizes are
    // compared only after this.
    button.show();
    QCOMPARE(view->size(), QSize(40, 30));
    button.setMargin(5);
    // The margin is taken off on each side: 40 - 2 * 5 = 30 and 30 - 2 * 5 = 20.
    QCOMPARE(view->size(), QSize(30, 20));
    button.resize(60, 50);
    // A later resize keeps the margin: 60 by 50 leaves 50 by 40.
    QCOMPARE(view->size(), QSize(50, 40));
}

QM_TEST_WIDGETS_MAIN(tst_HbSvgButton)
#include "tst_HbSvgButton.moc"
