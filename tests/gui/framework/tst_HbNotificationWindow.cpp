// SPDX-License-Identifier: MIT
#include "common/AnimationClock.h"
#include "common/ManualClock.h"
#include "common/RegisteredActions.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbNotificationWindow.h"
#include "gui/framework/HbProgressBar.h"
#include "gui/framework/HbSvgButton.h"

#include <QBoxLayout>
#include <QCursor>
#include <QGraphicsBlurEffect>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
using Option = HbNotificationCustom::Option;

// Writes to the one shared data store, so a value set by a test stays in force until something
// sets it again; init() therefore renews the settings that the tests depend on.
void setSetting(HbSetting::Flag id, const QVariant &value)
{
    HbDataStore_::instance()->setSetting(id, value);
}

// Finds the inner frame whose position, width and graphics effect the tests inspect. The slides
// move this frame, while the window itself stays put. The result is null if no child has that
// name.
QFrame *content(const HbNotificationWindow *window)
{
    return window->findChild<QFrame *>(QStringLiteral("HbNotificationWidget"));
}

// Object names (or texts, for buttons without one) of the buttons row, left to right.
QStringList buttonRow(const HbNotificationWindow *window)
{
    QStringList names;
    // Walks the layout by index instead of calling findChildren(), because it is the layout's
    // order that places the buttons on screen.
    const QLayout *row = window->findChild<QFrame *>(QStringLiteral("NotificationButtonsFrame"))->layout();
    for (int i = 0; i < row->count(); ++i) {
        // Spacer items have no widget; the cast then yields null and they are skipped, so only
        // real buttons count.
        if (const auto *button = qobject_cast<QPushButton *>(row->itemAt(i)->widget()))
            names.append(button->objectName() + QLatin1Char(':') + button->text());
    }
    return names;
}
} // namespace

// One toast on its own, its time driven by the test clock (animations included).
class tst_HbNotificationWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowAndTree();
    void messagesArePlainText();
    void buttonOrder_data();
    void buttonOrder();
    void buttons();
    void autoTimeout_data();
    void autoTimeout();
    void pauseStopsTheCountdown();
    void withoutTimeoutItStaysAndNudges();
    void animationsOff();
    void entrySlidesInAndPauseWaitsForIt();
    void exitSlidesOut();

private:
    // Builds the window and stores it in m_window. The raw pointer returned is for convenience and
    // must not be used after the window is deleted.
    HbNotificationWindow *make(HbNotificationCustom::Options options);

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::AnimationClock> m_animations;
    // Becomes null by itself when the window is destroyed, which lets tests check for
    // self-deletion and turns the delete in cleanup() into a no-op.
    QPointer<HbNotificationWindow> m_window;
};

// Runs before each test and each data row, so none depends on what the previous one left in the
// store or where it left the pointer.
void tst_HbNotificationWindow::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_animations = std::make_unique<test::AnimationClock>();
    // Tests that need instant behaviour switch this off themselves, before they build or show a
    // window.
    setSetting(HbSetting::NOTIFICATION_ANIMATIONS_ENABLED, true);
    // The slide tests rely on this position: they expect the content to enter from the right and
    // leave to the right.
    setSetting(HbSetting::NOTIFICATION_ALERT_POSITION, 8);
    // Parks the pointer away from the window's test positions, since a pointer resting on the
    // window suppresses its nudge.
    QCursor::setPos(QPoint(5, 5));
}

// Takes things down in the reverse order of init(): the window first, then the animation clock,
// then the manual clock.
void tst_HbNotificationWindow::cleanup()
{
    delete m_window;
    // Deferred deletions wait for an event loop that the tests don't run, so they are forced here
    // while both clocks still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_animations.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// Gives each test the same toast with one plain message, so only the options differ. It overwrites
// m_window without deleting the earlier window, so a test that calls it repeatedly must delete
// each window first.
HbNotificationWindow *tst_HbNotificationWindow::make(HbNotificationCustom::Options options)
{
    m_window = new HbNotificationWindow;
    m_window->setLevel(HbNotificationLevel::INFORMATION);
    m_window->addMessage(QStringLiteral("Something happened."), true);
    m_window->addOptions(options);
    return m_window;
}

void tst_HbNotificationWindow::windowAndTree()
{
    HbNotificationWindow *window = make(HbNotificationCustom::CLOSE_BUTTON);
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::Tool));
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(window->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(window->testAttribute(Qt::WA_ShowWithoutActivating));
    // Passes the name as the failure message, because the line number alone would not tell which
    // frame of the loop is absent.
    for (const char *name : {"HbNotificationWidget", "NotificationInfoFrame", "NotificationMessagesFrame",
                             "NotificationButtonsFrame", "NotificationProgressBarFrame"})
        QVERIFY2(window->findChild<QFrame *>(name), name);
    QCOMPARE(window->findChild<QLabel *>("NotificationTimestampLabel")->text(), QStringLiteral("Just now"));
    QVERIFY(window->findChild<QWidget *>("NotificationIcon"));
    // The free 12 pixels at the top and right are the strip into which the close button reaches
    // beyond the content frame.
    QCOMPARE(window->layout()->contentsMargins(), QMargins(0, 12, 12, 0));
    auto *close = window->findChild<HbSvgButton *>("NotificationCloseButton");
    QVERIFY(close);
    // As a child of the window and not of the content frame, the button can lie in the margin, but
    // it also doesn't follow the frame's slide or opacity.
    QCOMPARE(close->parentWidget(), window);
    window->show();
    // Called after show(), when the layout has given the content its width. With a content width
    // of 300 the button's left edge lands at x = 288, at the very top of the margin.
    window->placeCloseButton();
    QCOMPARE(close->pos(), QPoint(content(window)->width() - 12, 0));
    QVERIFY(content(window)->width() >= 300);
}

void tst_HbNotificationWindow::messagesArePlainText()
{
    // The message added by make() has no angle bracket, so the loop below passes over it.
    HbNotificationWindow *window = make(HbNotificationCustom::NONE);
    window->addMessage(QStringLiteral("<b>bold</b>"), false);
    window->addMessageRow(QStringLiteral("<i>Name</i>"), QStringLiteral("<a href='x'>value</a>"), true);
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    // Counts the labels actually tested; without it the loop would pass even if no label contained
    // the markup.
    int checked = 0;
    for (const QLabel *label : labels) {
        if (label->text().contains(QLatin1Char('<'))) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
            ++checked;
        }
    }
    // One label comes from addMessage() and two from addMessageRow(), its name and its value.
    QCOMPARE(checked, 3);
}

// The options travel as int and are turned back into flags by the test. Each expected entry is
// "objectName:text", as buttonRow() builds it.
void tst_HbNotificationWindow::buttonOrder_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<QStringList>("buttons");

    QTest::newRow("all") << int(Option::OK_BUTTON | Option::VIEW_ACCOUNT_BUTTON | Option::SYNC_BUTTON
                                | Option::VIEW_DASHBOARD_BUTTON)
                         << QStringList{"NotificationOkButton:OK", "ButtonViewAccount:View Account",
                                        "ButtonSyncNow:Try synchronize now", "ButtonViewDashboard:View Dashboard"};
    // Flags carry no order: the dashboard is named first here, yet OK is expected on the left.
    QTest::newRow("dashboard and OK") << int(Option::VIEW_DASHBOARD_BUTTON | Option::OK_BUTTON)
                                      << QStringList{"NotificationOkButton:OK", "ButtonViewDashboard:View Dashboard"};
    // Neither of these options belongs to the buttons row, so the row must be empty and its frame
    // hidden.
    QTest::newRow("none") << int(Option::AUTO_TIMEOUT | Option::CLOSE_BUTTON) << QStringList();
}

void tst_HbNotificationWindow::buttonOrder()
{
    QFETCH(int, options);
    QFETCH(QStringList, buttons);

    HbNotificationWindow *window = make(HbNotificationCustom::Options(options));
    window->addOptions(HbNotificationCustom::Options(options));   // a second request adds nothing
    QCOMPARE(buttonRow(window), buttons);
    // isHidden() tells the frame's own state. isVisible() would be false in every row, as the
    // window is never shown here.
    QCOMPARE(window->findChild<QFrame *>("NotificationButtonsFrame")->isHidden(), buttons.isEmpty());
}

// Clicks each button on a fresh window and checks which action it triggers and whether it closes
// the window. Viewing the account is the one case that leaves it open; OK closes it without any
// action.
void tst_HbNotificationWindow::buttons()
{
    test::RegisteredActions actions;
    for (const int id : {int(HbAction::SHOW_ACCOUNT), int(HbAction::SYNCHRONIZE), int(HbAction::VIEW_WELLBEING_REPORT_ONLINE)})
        actions.add(id);
    // An action of 0 means that there is no trigger to count.
    const struct {
        const char *name;
        int action;
        bool closes;
    } cases[] = {
        {"ButtonViewAccount", HbAction::SHOW_ACCOUNT, false},
        {"NotificationOkButton", 0, true},
        {"ButtonSyncNow", HbAction::SYNCHRONIZE, true},
        {"ButtonViewDashboard", HbAction::VIEW_WELLBEING_REPORT_ONLINE, true},
    };
    // With animations off, closed() is emitted without a slide, so a short advance of the clock is
    // enough.
    setSetting(HbSetting::NOTIFICATION_ANIMATIONS_ENABLED, false);
    for (const auto &row : cases) {
        HbNotificationWindow *window = make(Option::OK_BUTTON | Option::VIEW_ACCOUNT_BUTTON | Option::SYNC_BUTTON
                                            | Option::VIEW_DASHBOARD_BUTTON);
        window->show();
        QSignalSpy acknowledged(window, &HbNotificationWindow::acknowledged);
        QSignalSpy closed(window, &HbNotificationWindow::closed);
        window->findChild<QPushButton *>(row.name)->click();
        // Lets a trigger that is put off by a few milliseconds run before the counts are read.
        m_clock->advance(10);
        if (row.action)
            QCOMPARE(actions.triggered(row.action), 1);
        QCOMPARE(acknowledged.size(), row.closes ? 1 : 0);
        QCOMPARE(closed.size(), row.closes ? 1 : 0);
        // The account case leaves its window open, and the next make() would lose track of it. If
        // the window is already gone, the pointer is null and nothing happens.
        delete m_window;
    }
}

void tst_HbNotificationWindow::autoTimeout_data()
{
    QTest::addColumn<bool>("animations");
    QTest::newRow("animated") << true;
    QTest::newRow("animations off") << false;
}

void tst_HbNotificationWindow::autoTimeout()
{
    QFETCH(bool, animations);
    setSetting(HbSetting::NOTIFICATION_ANIMATIONS_ENABLED, animations);

    HbNotificationWindow *window = make(Option::AUTO_TIMEOUT);
    // Asking for the timeout option is enough to get the 15 seconds; the test sets no duration
    // itself.
    QCOMPARE(window->timeout(), 15000);
    auto *bar = window->findChild<HbProgressBar *>("NotificationProgressBar");
    QVERIFY(bar);
    QCOMPARE(bar->maximum(), 999999);
    QSignalSpy closed(window, &HbNotificationWindow::closed);
    window->show();
    window->startEntry();

    // The bar fills in 15 s, stays full for one more, then the window leaves.
    m_animations->advance(7500);
    // Half of 15 s gives about 500000 of 999999. The tolerance of 20000 equals roughly 300 ms of
    // filling.
    QVERIFY(qAbs(bar->value() - 500000) < 20000);
    // Now at 15250 ms, inside the second in which the full bar still holds the window.
    m_animations->advance(15250 - 7500);
    QCOMPARE(bar->value(), 999999);
    QVERIFY(!window->isDismissing());
    // Now at 16250 ms, past the limit of 15000 + 1000.
    m_animations->advance(16250 - 15250);
    // Without animations the window closes at once and may already be gone.
    if (animations)
        QVERIFY(m_window && m_window->isDismissing());
    // An animated window is still sliding out at this point, and closed() comes only at the end of
    // the slide.
    QCOMPARE(closed.size(), animations ? 0 : 1);
    m_animations->advance(600);
    QCOMPARE(closed.size(), 1);
    // Closing only queues the deletion; it must be delivered by hand before m_window can turn
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_window);
}

void tst_HbNotificationWindow::pauseStopsTheCountdown()
{
    HbNotificationWindow *window = make(Option::AUTO_TIMEOUT);
    window->show();
    window->startEntry();
    m_animations->advance(8000);
    auto *bar = window->findChild<HbProgressBar *>("NotificationProgressBar");
    const int reached = bar->value();

    // The entry is long over after 8 s, so the blur and the disabling take effect at once instead
    // of waiting for a slide.
    window->pause();
    QVERIFY(qobject_cast<QGraphicsBlurEffect *>(content(window)->graphicsEffect()));
    QVERIFY(!window->isEnabled());
    // Four times the whole countdown, so a timer that kept running would certainly have dismissed
    // the window.
    m_animations->advance(60000);
    QVERIFY(!window->isDismissing());
    // The bar may drift by less than 5000, about 75 ms of filling.
    QVERIFY(qAbs(bar->value() - reached) < 5000);

    window->unpause();
    QVERIFY(!content(window)->graphicsEffect());
    QVERIFY(window->isEnabled());
    m_animations->advance(7700);   // 15 700 ms of countdown so far
    QVERIFY(!window->isDismissing());
    // Brings the countdown to 16300 ms, past the 16000 ms limit. The minute spent paused doesn't
    // count.
    m_animations->advance(600);
    QVERIFY(window->isDismissing());
}

void tst_HbNotificationWindow::withoutTimeoutItStaysAndNudges()
{
    HbNotificationWindow *window = make(HbNotificationCustom::NONE);
    window->show();
    window->moveToTarget(QPoint(1500, 900));
    window->startEntry();
    m_animations->advance(600);
    QCOMPARE(window->pos(), QPoint(1500, 900));

    // A minute on, it moves towards the middle and back.
    m_animations->advance(60000 - 600 + 60);
    QVERIFY(window->pos().x() < 1500);
    QCOMPARE(window->pos().y(), 900);
    m_animations->advance(400);
    QCOMPARE(window->pos(), QPoint(1500, 900));

    // Not while the pointer rests on it.
    QCursor::setPos(window->geometry().center());
    // Lands at 120060 ms, the same 60 ms into the second minute at which the first nudge had
    // already moved the window.
    m_animations->advance(60000 - 400);
    QCOMPARE(window->pos(), QPoint(1500, 900));
    m_animations->advance(100);
    QCOMPARE(window->pos(), QPoint(1500, 900));

    // Without the timeout option no amount of waiting dismisses the window.
    m_animations->advance(10 * 60000);
    QVERIFY(!window->isDismissing());
    QVERIFY(window->isVisible());
}

void tst_HbNotificationWindow::animationsOff()
{
    setSetting(HbSetting::NOTIFICATION_ANIMATIONS_ENABLED, false);
    HbNotificationWindow *window = make(Option::CLOSE_BUTTON);
    window->show();
    window->startEntry();
    // The clock has not moved since startEntry(), so the final opacity must have been set within
    // that call.
    auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(content(window)->graphicsEffect());
    QVERIFY(opacity);
    QCOMPARE(opacity->opacity(), 1.0);
    // The button has an effect of its own, as the content's opacity doesn't reach a sibling
    // widget.
    auto *closeOpacity = qobject_cast<QGraphicsOpacityEffect *>(
        window->findChild<HbSvgButton *>("NotificationCloseButton")->graphicsEffect());
    QCOMPARE(closeOpacity->opacity(), 1.0);   // the close button is seen without its fade
    window->moveToTarget(QPoint(400, 300));
    QCOMPARE(window->pos(), QPoint(400, 300));

    QSignalSpy dismissed(window, &HbNotificationWindow::dismissed);
    QSignalSpy closed(window, &HbNotificationWindow::closed);
    window->dismiss();
    QCOMPARE(closed.size(), 1);
    QVERIFY(!window->isVisible());
    // The window pointer can still be used here: deletion on close is deferred, and no deferred
    // events have been delivered yet.
    window->dismiss();   // acts once
    QCOMPARE(dismissed.size(), 1);
    QCOMPARE(closed.size(), 1);
}

void tst_HbNotificationWindow::entrySlidesInAndPauseWaitsForIt()
{
    HbNotificationWindow *window = make(Option::CLOSE_BUTTON);
    window->show();
    window->moveToTarget(QPoint(1500, 800));
    // The resting place of the content, taken before the entry starts to shift it.
    const QPoint laidOut = content(window)->pos();
    window->startEntry();
    m_animations->advance(40);
    // Bottom right: it comes from the right.
    QVERIFY(content(window)->pos().x() > laidOut.x());

    // Pausing in mid-slide is recorded at once, but the blur has to wait: a widget holds one
    // graphics effect at a time, and setting another deletes the current one.
    window->pause();
    QVERIFY(window->isPaused());
    QVERIFY(!qobject_cast<QGraphicsBlurEffect *>(content(window)->graphicsEffect()));
    m_animations->advance(600);
    QCOMPARE(content(window)->pos(), laidOut);
    QCOMPARE(window->pos(), QPoint(1500, 800));
    QVERIFY(qobject_cast<QGraphicsBlurEffect *>(content(window)->graphicsEffect()));
    QVERIFY(!window->isEnabled());
}

void tst_HbNotificationWindow::exitSlidesOut()
{
    HbNotificationWindow *window = make(Option::CLOSE_BUTTON);
    window->show();
    window->startEntry();
    // Lets the entry finish, so that the position read next is the resting place and not a point
    // on the way in.
    m_animations->advance(600);
    const QPoint laidOut = content(window)->pos();
    QSignalSpy closed(window, &HbNotificationWindow::closed);
    window->dismiss();
    // The button would not travel with the sliding content, so it disappears as soon as the exit
    // starts.
    QVERIFY(window->findChild<HbSvgButton *>("NotificationCloseButton")->isHidden());
    QVERIFY(!window->isEnabled());
    m_animations->advance(250);
    QVERIFY(content(window)->pos().x() > laidOut.x());
    QCOMPARE(closed.size(), 0);
    window->dismiss();   // a second click during the slide changes nothing
    // Now 550 ms after the first dismiss(): the slide has ended on its original schedule, and
    // closed() was emitted once.
    m_animations->advance(300);
    QCOMPARE(closed.size(), 1);
}

QM_TEST_WIDGETS_MAIN(tst_HbNotificationWindow)
#include "tst_HbNotificationWindow.moc"
