// SPDX-License-Identifier: MIT
#include "common/AnimationClock.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbNotification.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/framework/HbNotificationWindow.h"
#include "gui/framework/detail/HbNotificationDialog.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsBlurEffect>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {
// Log messages are read back by this category, so other parts of the program can log without
// upsetting the exact comparisons.
const QString kCategory = QStringLiteral("gui.NotificationManager");
// The placeholder takes the type's key name, for example BREAK_POSTPONED. Whole messages are
// compared, so a change of wording in the manager must be repeated here.
const QString kDuplicate = QStringLiteral("A notification (%1) was discarded because a duplicate type was already displayed or in queue.");
const QString kInterval = QStringLiteral("A notification (%1) was discarded because another notification of the same type was shown within the past 1000 milliseconds.");
const QString kNoScreen = QStringLiteral("A notification (%1) was discarded because no screen is available.");
const QString kTooLarge = QStringLiteral("A notification (%1) was discarded because it was larger than the available screen space.");
// Tests that wait for an animated exit advance by this plus 100 ms, so they end safely past it.
constexpr int kExitMs = 500;

using Type = HbNotificationType::Flag;

void setSetting(HbSetting::Flag id, const QVariant &value)
{
    HbDataStore_::instance()->setSetting(id, value);
}

// Works on a copied list of the top-level widgets, so deleting does not disturb the loop. Dialogs
// are included because the manager can forward notices to them.
void deleteLeftWindows()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if (qobject_cast<HbNotificationWindow *>(widget) || qobject_cast<detail::HbNotificationDialog *>(widget))
            delete widget;
    }
}

QPoint topLeft(const HbNotificationWindow *window)
{
    return window->pos();
}
} // namespace

// The manager's rules on the test clock, on the offscreen platform's four screens (the
// primary one 1920 x 1080 at the origin).
class tst_HbNotificationManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void discardRules_data();
    void discardRules();
    void repeatAllowedOnceTheFirstHasClosed();
    void fourthIsQueuedAndTheOldestLeaves();
    void stacking_data();
    void stacking();
    void tooLargeIsClosedAtOnce_data();
    void tooLargeIsClosedAtOnce();
    void nestedPause();
    void closeWhilePausedKeepsTheQueue();
    void timestamps_data();
    void timestamps();
    void agesRefreshOnlyWhileShown();
    void dismissAllWithAQueue();
    void dismissByTypeDropsQueuedNotices();
    void soundFollowsTheSetting();
    void dialogModeForwards();
    void noScreenNoNotice();

private:
    HbNotificationWindow *show(Type type, const QString &text = QStringLiteral("Notice"));

    // Members are destroyed in reverse order, so the manager goes before the two clocks, just as
    // in cleanup().
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::AnimationClock> m_animations;
    std::unique_ptr<HbNotificationManager_> m_manager;
};

void tst_HbNotificationManager::init()
{
    // Both clocks exist before the manager is built, so that whatever it times runs on test time
    // from the start.
    m_clock = std::make_unique<test::ManualClock>();
    m_animations = std::make_unique<test::AnimationClock>();
    setSetting(HbSetting::USE_NEW_NOTIFICATION_SYSTEM, true);
    // With animations off, a dismissed window is gone at once. Tests that look at a window while
    // it leaves turn them on themselves.
    setSetting(HbSetting::NOTIFICATION_ANIMATIONS_ENABLED, false);
    setSetting(HbSetting::NOTIFICATION_SOUNDS_ENABLED, false);
    setSetting(HbSetting::NOTIFICATION_ALERT_POSITION, 8);
    setSetting(HbSetting::NOTIFICATION_SCREEN_POLICY, 2);
    // Puts the pointer on the primary screen, so that a policy following the pointer gives the
    // same result on every run.
    QCursor::setPos(QPoint(100, 100));
    m_manager = std::make_unique<HbNotificationManager_>();
}

void tst_HbNotificationManager::cleanup()
{
    // The manager goes first, then any windows it left behind, then objects awaiting deferred
    // deletion. The clocks go last, since the others may still use them while being destroyed.
    m_manager.reset();
    deleteLeftWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_animations.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// Shows a notice and returns the newest displayed window, or null if the notice was discarded. A
// queued notice also raises the total, and the pointer is then that of a window shown earlier, not
// of the new notice; it is null if none is displayed.
HbNotificationWindow *tst_HbNotificationManager::show(Type type, const QString &text)
{
    // -1 counts the displayed windows of all types. Adding the queue tells a discarded notice,
    // which leaves the sum unchanged, from one that is held back.
    const int before = m_manager->countDisplayed(-1) + m_manager->queuedCount();
    m_manager->showInformation(type, text, HbNotificationCustom::NONE);
    const QList<HbNotificationWindow *> windows = m_manager->displayedWindows();
    if (m_manager->countDisplayed(-1) + m_manager->queuedCount() == before || windows.isEmpty())
        return nullptr;
    return windows.constLast();
}

void tst_HbNotificationManager::discardRules_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<int>>("delays");      // ms before each notice
    QTest::addColumn<int>("displayed");
    QTest::addColumn<QString>("message");       // logged discard, empty for none

    const int postponed = HbNotificationType::BREAK_POSTPONED;
    const int tessaron = HbNotificationType::TESSARON_ERROR;
    const int none = HbNotificationType::NONE;
    // The first notice is still displayed after 5 seconds, so the second is a duplicate however
    // late it comes.
    QTest::newRow("same type twice") << QList<int>{postponed, postponed} << QList<int>{0, 5000} << 1
                                     << kDuplicate.arg("BREAK_POSTPONED");
    QTest::newRow("different types") << QList<int>{postponed, int(HbNotificationType::BREAK_IGNORED)} << QList<int>{0, 0}
                                     << 2 << QString();
    // NONE is exempt from both rules: three at the same moment are all displayed.
    QTest::newRow("NONE at once, many") << QList<int>{none, none, none} << QList<int>{0, 0, 0} << 3 << QString();
    // TESSARON_ERROR may appear twice at the same time, but not in quick succession, hence the
    // interval message and not the duplicate one.
    QTest::newRow("repeatable 500 ms apart") << QList<int>{tessaron, tessaron} << QList<int>{0, 500} << 1
                                             << kInterval.arg("TESSARON_ERROR");
    // The limit is inclusive: a gap of exactly 1000 ms is still discarded, and 1001 ms in the next
    // row is the first that passes.
    QTest::newRow("repeatable 1000 ms apart") << QList<int>{tessaron, tessaron} << QList<int>{0, 1000} << 1
                                              << kInterval.arg("TESSARON_ERROR");
    QTest::newRow("repeatable 1001 ms apart") << QList<int>{tessaron, tessaron} << QList<int>{0, 1001} << 2 << QString();
    QTest::newRow("repeatable 1500 ms apart") << QList<int>{tessaron, tessaron} << QList<int>{0, 1500} << 2 << QString();
}

void tst_HbNotificationManager::discardRules()
{
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, delays);
    QFETCH(int, displayed);
    QFETCH(QString, message);

    test::LogReader log;
    for (int i = 0; i < types.size(); ++i) {
        // Each delay comes before its own notice, so delays of 0 and 1001 show the notices at 0 ms
        // and 1001 ms.
        m_clock->advance(delays.at(i));
        show(Type(types.at(i)));
    }
    QCOMPARE(m_manager->countDisplayed(-1), displayed);
    // A discarded notice is dropped for good and does not wait in the queue.
    QCOMPARE(m_manager->queuedCount(), 0);
    const QStringList logged = log.newMessages(kCategory);
    // The whole list is compared, so a message logged twice, or an unexpected extra one, fails as
    // well.
    QCOMPARE(logged, message.isEmpty() ? QStringList() : QStringList(message));
}

void tst_HbNotificationManager::repeatAllowedOnceTheFirstHasClosed()
{
    HbNotificationWindow *first = show(HbNotificationType::TESSARON_ERROR);
    QVERIFY(first);
    first->dismiss();   // animations off: gone at once
    QCOMPARE(m_manager->countDisplayed(-1), 0);
    // 100 ms is well inside the 1000 ms interval, yet the notice is accepted: the interval counts
    // only while the earlier one is still displayed.
    m_clock->advance(100);
    QVERIFY(show(HbNotificationType::TESSARON_ERROR));
    QCOMPARE(m_manager->countDisplayed(HbNotificationType::TESSARON_ERROR), 1);
}

void tst_HbNotificationManager::fourthIsQueuedAndTheOldestLeaves()
{
    // Animations keep a leaving window alive for a while, so the state between dismissal and
    // removal can be checked.
    setSetting(HbSetting::NOTIFICATION_ANIMATIONS_ENABLED, true);
    QList<QPointer<HbNotificationWindow>> windows;
    for (int i = 0; i < 3; ++i)
        windows.append(show(HbNotificationType::NONE, QStringLiteral("Notice %1").arg(i)));
    m_animations->advance(600);   // the entries end
    QCOMPARE(m_manager->countDisplayed(-1), 3);

    // Called directly, because show() would return the third window here and not the queued
    // notice.
    m_manager->showInformation(HbNotificationType::NONE, QStringLiteral("Fourth"), HbNotificationCustom::NONE);
    QCOMPARE(m_manager->queuedCount(), 1);
    // The leaving window still counts as displayed, so the fourth notice has to wait until its
    // exit is over.
    QCOMPARE(m_manager->countDisplayed(-1), 3);
    QVERIFY(windows.at(0)->isDismissing());
    QVERIFY(!windows.at(1)->isDismissing());

    // Takes the clock past the exit of the oldest window; its removal frees a place and the queue
    // moves on.
    m_animations->advance(kExitMs + 100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!windows.at(0));
    QCOMPARE(m_manager->queuedCount(), 0);
    // The list runs from oldest to newest, so the second and third windows move to places 0 and 1
    // and the fourth notice comes last.
    const QList<HbNotificationWindow *> displayed = m_manager->displayedWindows();
    QCOMPARE(displayed.size(), 3);
    QCOMPARE(displayed.at(0), windows.at(1).data());
    QCOMPARE(displayed.at(1), windows.at(2).data());
    QVERIFY(displayed.at(2)->isVisible());
}

void tst_HbNotificationManager::stacking_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("screenPolicy");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QRect>("area");            // the chosen screen's available geometry

    const QRect primary(0, 0, 1920, 1080);
    // Covers x from 3200 to 4565 and y from 0 to 649, so the pointer position (3300, 100) used
    // below lies on this screen.
    const QRect small(3200, 0, 1366, 650);
    // The pointer is on the small screen while the primary one is expected, which shows that
    // policy 2 ignores the pointer.
    QTest::newRow("bottom right, primary") << 8 << 2 << QPoint(3300, 100) << primary;
    QTest::newRow("top left, primary") << 3 << 2 << QPoint(3300, 100) << primary;
    QTest::newRow("top centre, primary") << 4 << 2 << QPoint(100, 100) << primary;
    // Policy 1 follows the pointer, so the small screen's area applies.
    QTest::newRow("bottom left, screen under the pointer") << 6 << 1 << QPoint(3300, 100) << small;
    QTest::newRow("top right, screen under the pointer") << 5 << 1 << QPoint(3300, 100) << small;
}

void tst_HbNotificationManager::stacking()
{
    QFETCH(int, position);
    QFETCH(int, screenPolicy);
    QFETCH(QPoint, cursor);
    QFETCH(QRect, area);

    setSetting(HbSetting::NOTIFICATION_ALERT_POSITION, position);
    setSetting(HbSetting::NOTIFICATION_SCREEN_POLICY, screenPolicy);
    QCursor::setPos(cursor);
    // The two types differ, otherwise the second notice would be discarded as a duplicate.
    HbNotificationWindow *older = show(HbNotificationType::BREAK_POSTPONED, QStringLiteral("Short"));
    HbNotificationWindow *newer = show(HbNotificationType::BREAK_IGNORED,
                                       QStringLiteral("A longer notice\nover two lines, so the heights differ"));
    QVERIFY(older && newer);
    // With equal heights, mixing up h1 and h2 in the manager would go unnoticed.
    QVERIFY(newer->height() != older->height());

    // Right and bottom are the last pixel inside the area, as in QRect::right(): a width of 1920
    // from 0 gives 1919.
    const int right = area.left() + area.width() - 1;
    const int bottom = area.top() + area.height() - 1;
    // Integer division rounds down: for the primary screen 1919 / 2 gives 959.
    const int centre = area.left() + (right - area.left()) / 2;
    const int h1 = newer->height();
    const int h2 = older->height();
    const int w1 = newer->width();
    const int w2 = older->width();
    // In the positions used here, 3 to 5 are at the top edge and 6 and above at the bottom.
    const bool top = position <= 5;
    // Each window is aligned by its own width. On the primary screen a window 300 wide starts at 0
    // on the left, at 959 - 150 = 809 in the centre and at 1919 - 300 = 1619 on the right.
    const auto x = [&](int width) {
        switch (position) {
        case 3: case 6: return area.left();
        case 4: case 7: return centre - width / 2;
        default: return right - width;
        }
    };
    if (top) {
        // The newest notice sits at the edge and pushes the older one away from it. At the top
        // there is no gap to the edge, only 3 pixels between the windows.
        QCOMPARE(topLeft(newer), QPoint(x(w1), area.top()));
        QCOMPARE(topLeft(older), QPoint(x(w2), area.top() + h1 + 3));
    } else {
        // At the bottom there is a gap below the newest window too. With heights 100 and 80 on the
        // primary screen, the newer one is at 1079 - 100 - 3 = 976 and the older one at 976 - 80 -
        // 3 = 893.
        QCOMPARE(topLeft(newer), QPoint(x(w1), bottom - h1 - 3));
        QCOMPARE(topLeft(older), QPoint(x(w2), bottom - h1 - 3 - h2 - 3));
    }
    // Each window uses up its height plus 3, at the top as well as at the bottom: heights 100 and
    // 80 leave 1080 - 186 = 894.
    QCOMPARE(m_manager->remainingHeight(), area.height() - (h1 + 3 + h2 + 3));
    // With animations off the window is already where it is meant to end up.
    QCOMPARE(newer->targetPosition(), newer->pos());

}

void tst_HbNotificationManager::tooLargeIsClosedAtOnce_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lines");

    // Exactly the screen's width is already too much; the notice does not have to be wider.
    QTest::newRow("as wide as the screen") << 1920 << 1;
    // A width of 0 keeps the window's own width, so only the 80 lines make it too large.
    QTest::newRow("taller than the screen") << 0 << 80;
}

void tst_HbNotificationManager::tooLargeIsClosedAtOnce()
{
    QFETCH(int, width);
    QFETCH(int, lines);

    test::LogReader log;
    // The window is built by hand because show() has no way to set a width or add many lines.
    QPointer<HbNotificationWindow> window = m_manager->createNotificationWindow();
    QVERIFY(window);
    window->setType(HbNotificationType::SYNC_SERVER_CHANGE);
    if (width > 0)
        window->setContentWidth(width);
    for (int i = 0; i < lines; ++i)
        window->addMessage(QStringLiteral("Line %1").arg(i), false);
    m_manager->showNotificationWindow(window);
    // The rejected window is deleted through the event queue, so the pointer is checked only after
    // this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    QCOMPARE(m_manager->countDisplayed(-1), 0);
    QCOMPARE(m_manager->queuedCount(), 0);
    QCOMPARE(log.newMessages(kCategory), QStringList(kTooLarge.arg("SYNC_SERVER_CHANGE")));
}

void tst_HbNotificationManager::nestedPause()
{
    HbNotificationWindow *shown = show(HbNotificationType::BREAK_POSTPONED);
    QVERIFY(shown);
    m_manager->resumeNotifications();   // no matching pause: ignored
    QCOMPARE(m_manager->pauseCount(), 0);

    // Pauses are counted, so two of them need two resumes.
    m_manager->pauseNotifications();
    m_manager->pauseNotifications();
    QVERIFY(shown->isPaused());
    QVERIFY(!shown->isEnabled());
    // The blur is set on the inner frame, not on the window, so the frame is looked up by its
    // name.
    QVERIFY(qobject_cast<QGraphicsBlurEffect *>(shown->findChild<QFrame *>("HbNotificationWidget")->graphicsEffect()));
    // This is a different type and only one window is displayed, so the pause alone is what sends
    // it to the queue.
    m_manager->showInformation(HbNotificationType::BREAK_IGNORED, QStringLiteral("Held back"), HbNotificationCustom::NONE);
    QCOMPARE(m_manager->queuedCount(), 1);
    QCOMPARE(m_manager->countDisplayed(-1), 1);

    // The count falls from 2 to 1, and as long as it is above 0 nothing is released.
    m_manager->resumeNotifications();
    QCOMPARE(m_manager->pauseCount(), 1);
    QVERIFY(shown->isPaused());
    QCOMPARE(m_manager->queuedCount(), 1);

    // At 0 the windows are enabled again and the queue is shown within this call, before the clock
    // moves.
    m_manager->resumeNotifications();
    QCOMPARE(m_manager->pauseCount(), 0);
    QVERIFY(!shown->isPaused());
    QVERIFY(shown->isEnabled());
    QCOMPARE(m_manager->queuedCount(), 0);
    QCOMPARE(m_manager->countDisplayed(-1), 2);
    m_clock->advance(5000);   // the later run of the queue finds nothing left
    QCOMPARE(m_manager->countDisplayed(-1), 2);
}

void tst_HbNotificationManager::closeWhilePausedKeepsTheQueue()
{
    HbNotificationWindow *shown = show(HbNotificationType::BREAK_POSTPONED);
    m_manager->pauseNotifications();
    show(HbNotificationType::BREAK_IGNORED);
    show(HbNotificationType::DND_ACTIVATED);
    QCOMPARE(m_manager->queuedCount(), 2);

    // The close runs the queue; paused, it must leave it as it is (and return).
    shown->close();
    // With animations off the closed window stops counting at once, so there would be room for
    // both queued notices; only the pause holds them back.
    QCOMPARE(m_manager->countDisplayed(-1), 0);
    QCOMPARE(m_manager->queuedCount(), 2);

    // A single resume brings the count to 0 and shows both notices, not just the first in the
    // queue.
    m_manager->resumeNotifications();
    QCOMPARE(m_manager->queuedCount(), 0);
    QCOMPARE(m_manager->countDisplayed(-1), 2);
}

// The rows sit on either side of each change of unit, and ages are rounded down: 3599999 / 60000
// gives 59 minutes, and one millisecond more gives an hour.
void tst_HbNotificationManager::timestamps_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("text");

    QTest::newRow("new") << 0 << "Just now";
    QTest::newRow("59 999 ms") << 59999 << "Just now";
    QTest::newRow("one minute") << 60000 << "1m ago";
    QTest::newRow("59 minutes") << 3599999 << "59m ago";
    QTest::newRow("one hour") << 3600000 << "1h ago";
    QTest::newRow("two hours") << 7200000 << "2h ago";
}

void tst_HbNotificationManager::timestamps()
{
    QFETCH(int, age);
    QFETCH(QString, text);

    HbNotificationWindow *window = show(HbNotificationType::NONE);
    QVERIFY(window);
    // Nothing is called on the window after this, so the label has to be brought up to date by
    // itself as test time passes.
    m_clock->advance(age);
    QCOMPARE(window->findChild<QLabel *>("NotificationTimestampLabel")->text(), text);
}

void tst_HbNotificationManager::agesRefreshOnlyWhileShown()
{
    // No notice on screen: nothing to refresh, no timer waking the process.
    auto *timer = m_manager->findChild<HbSignal *>(QStringLiteral("TimestampTimer"));
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    QVERIFY(show(HbNotificationType::NONE));
    QVERIFY(timer->isActive());
    m_manager->dismissAll();
    m_clock->advance(5000);
    // QTRY_COMPARE keeps handling events while it waits, so a removal that needs the event loop
    // can finish before the timer is checked.
    QTRY_COMPARE(m_manager->countDisplayed(-1), 0);
    QVERIFY(!timer->isActive());
}

void tst_HbNotificationManager::dismissAllWithAQueue()
{
    setSetting(HbSetting::NOTIFICATION_ANIMATIONS_ENABLED, true);
    QList<QPointer<HbNotificationWindow>> first;
    for (int i = 0; i < 3; ++i)
        first.append(show(HbNotificationType::NONE));
    m_animations->advance(600);
    // Three windows fill the display, so this one is queued and the oldest already starts to
    // leave; dismissAll() then meets a window that is on its way out.
    m_manager->showInformation(HbNotificationType::NONE, QStringLiteral("Queued"), HbNotificationCustom::NONE);
    QCOMPARE(m_manager->queuedCount(), 1);

    m_manager->dismissAll();
    for (const QPointer<HbNotificationWindow> &window : std::as_const(first))
        QVERIFY(window->isDismissing());
    QCOMPARE(m_manager->queuedCount(), 1);   // queued notices stay

    // Once the exits are over, the queued notice takes the free place.
    m_animations->advance(kExitMs + 100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<HbNotificationWindow> &window : std::as_const(first))
        QVERIFY(!window);
    QCOMPARE(m_manager->queuedCount(), 0);
    QCOMPARE(m_manager->countDisplayed(-1), 1);
    // The notice was still in the queue when dismissAll() was called, so it must not come up
    // already leaving.
    QVERIFY(!m_manager->displayedWindows().constFirst()->isDismissing());
}

void tst_HbNotificationManager::dismissByTypeDropsQueuedNotices()
{
    QPointer<HbNotificationWindow> shown = show(HbNotificationType::SYNCHRONIZE_ERROR);
    // The pause keeps the next three notices in the queue, where dismissByType() has to find them.
    m_manager->pauseNotifications();
    m_manager->showInformation(HbNotificationType::TESSARON_ERROR, QStringLiteral("a"), HbNotificationCustom::NONE);
    // Two of the same type can wait together, even without any time between them, since neither is
    // displayed yet.
    m_manager->showInformation(HbNotificationType::TESSARON_ERROR, QStringLiteral("b"), HbNotificationCustom::NONE);
    m_manager->showInformation(HbNotificationType::DND_ACTIVATED, QStringLiteral("c"), HbNotificationCustom::NONE);
    QCOMPARE(m_manager->queuedCount(), 3);

    // Removes every queued notice of the type, not just the first: 3 become 1, and the displayed
    // window of another type stays.
    m_manager->dismissByType(HbNotificationType::TESSARON_ERROR);
    QCOMPARE(m_manager->queuedCount(), 1);
    QVERIFY(shown);
    m_manager->resumeNotifications();
    QCOMPARE(m_manager->countDisplayed(HbNotificationType::TESSARON_ERROR), 0);
    QCOMPARE(m_manager->countDisplayed(HbNotificationType::DND_ACTIVATED), 1);

    // The same call also closes a window that is displayed; the DND_ACTIVATED notice is the one
    // left.
    m_manager->dismissByType(HbNotificationType::SYNCHRONIZE_ERROR);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!shown);
    QCOMPARE(m_manager->countDisplayed(-1), 1);
}

void tst_HbNotificationManager::soundFollowsTheSetting()
{
    test::LogReader log;
    show(HbNotificationType::NONE);
    // The sound is recognised by this text in the log, so the test needs no audio device.
    QVERIFY(!log.contains(QStringLiteral("NOTIFICATION_SHOWN")));

    setSetting(HbSetting::NOTIFICATION_SOUNDS_ENABLED, true);
    log.mark();
    // NONE is used again because another type could be discarded as a duplicate while the first
    // notice is still displayed.
    show(HbNotificationType::NONE);
    QVERIFY(log.contains(QStringLiteral("NOTIFICATION_SHOWN")));
}

void tst_HbNotificationManager::dialogModeForwards()
{
    // The manager was built in init() with the setting on, so it has to look at the setting on
    // each call, not just once.
    setSetting(HbSetting::USE_NEW_NOTIFICATION_SYSTEM, false);
    HbNotification_ *dialogs = HbNotification_::instance();
    QVERIFY(!m_manager->createNotificationWindow());

    m_manager->showWarning(HbNotificationType::SYNC_SERVER_CHANGE, QStringLiteral("Moved"), HbNotificationCustom::NONE);
    QVERIFY(dialogs->current());
    QCOMPARE(dialogs->current()->type(), HbNotificationType::SYNC_SERVER_CHANGE);
    QCOMPARE(dialogs->current()->message(), QStringLiteral("Moved"));
    // The notice went to the dialogs, so the manager keeps no window of its own for it.
    QCOMPARE(m_manager->countDisplayed(-1), 0);
    // The dialogs show one notice at a time, so this one waits behind the first, even though it
    // comes through showCritical().
    m_manager->showCritical(HbNotificationType::BREAK_POSTPONED, QStringLiteral("Later"), HbNotificationCustom::NONE);
    QCOMPARE(dialogs->waitingTypes(), QList<int>{HbNotificationType::BREAK_POSTPONED});

    // Toast-only operations do nothing.
    m_manager->pauseNotifications();
    // The count stays at 0 in this mode, so no pause is left over that would need a resume.
    QCOMPARE(m_manager->pauseCount(), 0);
    m_manager->dismissAll();
    QVERIFY(dialogs->current());

    // Unlike the two calls above, dismissByType() is forwarded: the dialog on screen closes and
    // the waiting one follows.
    m_manager->dismissByType(HbNotificationType::SYNC_SERVER_CHANGE);
    QVERIFY(dialogs->current());
    QCOMPARE(dialogs->current()->type(), HbNotificationType::BREAK_POSTPONED);
    // The dialogs belong to a shared instance that outlives this test, so it is left with nothing
    // shown and nothing waiting.
    m_manager->dismissByType(HbNotificationType::BREAK_POSTPONED);
    QVERIFY(!dialogs->current());
    QVERIFY(dialogs->waitingTypes().isEmpty());
}

// Run once more on its own with no screen connected (a test of its own in CMake): then
// nothing is shown and the discard is logged once; with screens the notice shows.
void tst_HbNotificationManager::noScreenNoNotice()
{
    // Decides which set of results is expected, so the same test serves for runs with and without
    // a screen.
    const bool screens = !QGuiApplication::screens().isEmpty();
    test::LogReader log;
    m_manager->showInformation(HbNotificationType::NONE, QStringLiteral("Notice"), HbNotificationCustom::NONE);
    QCOMPARE(m_manager->countDisplayed(-1), screens ? 1 : 0);
    // Without a screen the notice is dropped and does not wait for one to be connected.
    QCOMPARE(m_manager->queuedCount(), 0);
    QCOMPARE(log.newMessages(kCategory).count(kNoScreen.arg(QStringLiteral("NONE"))), screens ? 0 : 1);
    // Counts warnings from the whole log, not just from the manager, so no other part may warn
    // either.
    QCOMPARE(log.newLines().filter(QStringLiteral("[WARNING]")).size(), screens ? 0 : 1);
}

QM_TEST_WIDGETS_MAIN(tst_HbNotificationManager)
#include "tst_HbNotificationManager.moc"
