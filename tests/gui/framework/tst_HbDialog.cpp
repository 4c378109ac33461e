// SPDX-License-Identifier: MIT
#include "common/ManualClock.h"
#include "common/Screens.h"
#include "common/TemporaryProfile.h"
#include "data/HbDataStore.h"
#include "data/HbWidgetGeometryRecord.h"
#include "gui/framework/HbButtonBox.h"
#include "gui/framework/HbDialog.h"
#include "gui/framework/HbScreenBlackout.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCursor>
#include <QDataStream>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWindow>

#include <limits>

#include <memory>

namespace {
// The tests advance the manual clock by this much to let a requested pass run.
constexpr int kCorrection = 50;   // ms from a request to the correction pass

// Counts what the hooks are asked.
class Probe : public HbDialog
{
public:
    Probe(const QString &name, bool customTitleBar)
        : HbDialog(name, customTitleBar, nullptr)
    {
        // The positions expected in the placement and sticky edge tables are worked out from this
        // size.
        setFixedSize(400, 300);
    }
    // Counts and then passes the call on, so the dialog still closes as it would without the
    // probe.
    void closeClickedEvent() override
    {
        ++closeClicks;
        HbDialog::closeClickedEvent();
    }
    // Records the argument and does not call the base class, unlike the other two hooks.
    void movedEvent(bool byUser) override { moves.append(byUser); }
    // Counts requests, not finished passes: the pass itself runs later, on the clock. The call to
    // the base class is what starts it.
    void scheduleSizeAndPositionCorrection() override
    {
        ++corrections;
        HbDialog::scheduleSizeAndPositionCorrection();
    }
    // Sets the member directly, to test dragging by the body of a window that has no custom title
    // bar.
    void setFrameless() { m_frameless = true; }

    int closeClicks = 0;
    int corrections = 0;
    QList<bool> moves;
};

// Delivers a close request as the window system would, which a plain close() does not. It goes
// through notify() because sendEvent() would clear the spontaneous mark. Handing over the event
// does not hide a widget by itself, so if the dialog disappears, its own handler did it.
void closeSpontaneously(QWidget *widget)
{
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(widget, &event);
}

// Returns the geometry rows stored under one dialog name. A failed query and a query without hits
// both give an empty list.
QList<QSharedPointer<HbWidgetGeometryRecord>> geometryRows(const QString &name)
{
    const auto rows = HbDataStore_::instance()->selectRecords<HbWidgetGeometryRecord>(
        QStringLiteral("Name = :Name"), {{QStringLiteral(":Name"), name}});
    return rows ? *rows : QList<QSharedPointer<HbWidgetGeometryRecord>>();
}

// A blob in the dialog's own layout, by default stuck to the bottom edge (which moves the
// frame).
QByteArray geometryBlob(const QRect &frame, qint32 screenWidth, float xRatio, float yRatio, bool topStuck = false,
                        bool bottomStuck = true)
{
    QByteArray blob;
    QDataStream stream(&blob, QIODevice::WriteOnly);
    // The stream version is part of the format: at Qt_4_0 a float takes four bytes, while later
    // versions write it as a double by default.
    stream.setVersion(QDataStream::Qt_4_0);
    // The order is fixed: frame, screen width, the two ratios, four edge flags, screen name. The
    // flags start with the top edge, then right, then bottom.
    stream << frame << screenWidth << xRatio << yRatio << topStuck << false << bottomStuck << false
           << QStringLiteral("Left");
    return blob;
}

// A window placed as the status panel is: where it was left, else top centre.
std::unique_ptr<Probe> makePanel(const QString &name)
{
    auto dialog = std::make_unique<Probe>(name, true);
    dialog->setPositionPolicy(HbDialogPositionPolicy::RESTORE);
    // Has to follow setPositionPolicy(), which puts the fallback back to AUTO, see
    // fallbackPolicyOnlyAfterRestore().
    dialog->setFallbackPositionPolicy(HbDialogPositionPolicy::TOP_CENTER);
    dialog->setStickyEdgePolicy(HbDialogStickyEdgePolicy::ENABLE);
    return dialog;
}

// Stores a blob as if an earlier run had saved it. It replaces the row of that name, and has to be
// called before the dialog is shown, because the place is restored during show().
void putGeometry(const QString &name, const QByteArray &blob)
{
    auto record = HbDataStore_::createRecord<HbWidgetGeometryRecord>();
    record->setName(name);
    record->setData(blob);
    HbDataStore_::instance()->replaceRecord<HbWidgetGeometryRecord>(
        QStringLiteral("Name = :Name"), {{QStringLiteral(":Name"), name}}, record);
}
} // namespace

// Tests HbDialog along its life: closing, dragging, giving back the native window, the screen
// blackout it may hold, and where it is placed, saved and restored. Delays run on a manual clock,
// so a test can stop 1 ms short of a timeout and then cross it. Dialogs share two things beyond
// their own lifetime, the geometry rows in the data store and the blackout singleton; init()
// clears the first and cleanup() checks the second.
class tst_HbDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void widgetTree_data();
    void widgetTree();
    void spontaneousClose_data();
    void spontaneousClose();
    void programCloseEmitsClosedOnce();
    void escape_data();
    void escape();
    void maximizeTogglesOnlyTheExactState();
    void dragStartsOnTitleBarOrFramelessBody_data();
    void dragStartsOnTitleBarOrFramelessBody();
    void dragMovesWithTheCursorAndSaves();
    void nativeMoveLeadsToACorrection();
    void releasedWindowComesBackOnShow();
    void windowKeptWhileShownOrHoldingAShownWindow();

    void blackoutHeldOnceAndGivenBack();
    void blackoutRefreshAfterScreenChange();
    void blackoutRefreshLeavesADialogHiddenMeanwhile();
    void blackoutGivenBackWhenDestroyed();
    void blackoutGivenBackWhenHiddenWhileShowing_data();
    void blackoutGivenBackWhenHiddenWhileShowing();
    void screenChangeShowsAgain();
    void screenChangeLeavesADialogHiddenMeanwhile_data();
    void screenChangeLeavesADialogHiddenMeanwhile();

    void placement_data();
    void placement();
    void stickyEdges_data();
    void stickyEdges();
    void sizeCorrection();
    void screenType_data();
    void screenType();
    void fallbackPolicyOnlyAfterRestore();
    void geometryRowAfterFirstShow();
    void savedBlobLayout();
    void restoreScalesAndKeepsTheStuckEdge();
    void unreadableBlobUsesTheFallback_data();
    void unreadableBlobUsesTheFallback();
    void fallbackPlaceKeptWhileTheSizeSettles();
    void fallbackPlaceLeftAfterAWindowManagerMove();
    void placeAfterARestart();
    void fallbackPlaceSavedByAnEarlierVersion_data();
    void fallbackPlaceSavedByAnEarlierVersion();
    void toolkitGeometryIsRead();

private:
    // Made anew for each test or data row. The dialogs are locals of the test functions, so they
    // are gone before cleanup() drops the clock.
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbDialog::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    // Dragging reads the real cursor position, so each test starts from a known one.
    QCursor::setPos(QPoint(100, 100));
    // Stored places outlive their dialogs, and several tests use the same dialog name.
    HbDataStore_::instance()->deleteRecords<HbWidgetGeometryRecord>(QString());
}

void tst_HbDialog::cleanup()
{
    m_clock.reset();
    // The blackout is shared by all tests here. Checking the count after each one pins a hold that
    // was not given back on the test that took it.
    QCOMPARE(HbScreenBlackout_::instance()->showCount(), 0);
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbDialog::widgetTree_data()
{
    QTest::addColumn<bool>("custom");
    QTest::newRow("custom title bar") << true;
    QTest::newRow("window manager's title bar") << false;
}

void tst_HbDialog::widgetTree()
{
    QFETCH(bool, custom);

    HbDialog dialog(QStringLiteral("DialogTree"), custom, nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("DialogTree"));
    QCOMPARE(dialog.minimumSize(), QSize(100, 100));
    auto *frame = dialog.findChild<QFrame *>(QStringLiteral("Frame"));
    QVERIFY(frame);
    QCOMPARE(dialog.layout()->itemAt(0)->widget(), frame);
    QStringList order;
    for (int i = 0; i < frame->layout()->count(); ++i)
        order << frame->layout()->itemAt(i)->widget()->objectName();
    QCOMPARE(order, custom ? QStringList({"TitleBar", "Content", "ButtonBox"}) : QStringList({"Content", "ButtonBox"}));
    // The dialog has not been shown, so isHidden() is used: it tells an explicit hide from a
    // parent that is not visible yet.
    QVERIFY(dialog.findChild<HbButtonBox *>(QStringLiteral("ButtonBox"))->isHidden());
    QCOMPARE(bool(dialog.findChild<QWidget *>(QStringLiteral("TitleBarText"))), custom);
    QCOMPARE(bool(dialog.findChild<QWidget *>(QStringLiteral("TitleBarIcon"))), custom);
    for (const char *name : {"windowsos-minimize", "windowsos-maximize", "windowsos-close"}) {
        QWidget *button = dialog.findChild<QWidget *>(QLatin1String(name));
        QCOMPARE(bool(button), custom);
        // Without a custom title bar the three buttons do not exist, and the pointer is null.
        if (button)
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
    if (custom) {
        // Compares the complete set of flags, so an extra one fails the test too.
        QCOMPARE(dialog.windowFlags(), Qt::Dialog | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
        // The minimize button is created but stays hidden by default, while the close button is
        // there from the start.
        QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("windowsos-minimize"))->isHidden());
        QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("windowsos-close"))->isHidden());
    } else {
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(dialog.windowFlags().testFlag(Qt::WindowTitleHint));
    }

    auto *extra = new QLabel(QStringLiteral("OK"));
    // The first widget added is what reveals the button box.
    dialog.addButtonBoxWidget(extra);
    QVERIFY(!dialog.findChild<HbButtonBox *>(QStringLiteral("ButtonBox"))->isHidden());
    auto *content = new QVBoxLayout;
    dialog.setContentLayout(content);
    QCOMPARE(dialog.findChild<QFrame *>(QStringLiteral("Content"))->layout(), content);
}

void tst_HbDialog::spontaneousClose_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<bool>("closeButton");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("closeClicks");
    // A close from the window manager takes the same path as a click on the custom button:
    // closeClickedEvent() is called once.
    QTest::newRow("window manager's title bar") << false << true << true << 1;
    QTest::newRow("custom, close button shown") << true << true << true << 1;
    // Hiding the close button also turns down a close request from the window system, and the hook
    // is not called.
    QTest::newRow("custom, close button hidden") << true << false << false << 0;
}

void tst_HbDialog::spontaneousClose()
{
    QFETCH(bool, custom);
    QFETCH(bool, closeButton);
    QFETCH(bool, closes);
    QFETCH(int, closeClicks);

    Probe dialog(QStringLiteral("DialogClose"), custom);
    dialog.setCloseButtonVisible(closeButton);
    dialog.show();
    QSignalSpy closed(&dialog, &HbDialog::closed);
    closeSpontaneously(&dialog);
    QCOMPARE(dialog.isVisible(), !closes);
    QCOMPARE(dialog.closeClicks, closeClicks);
    QCOMPARE(closed.count(), closes ? 1 : 0);
}

void tst_HbDialog::programCloseEmitsClosedOnce()
{
    Probe dialog(QStringLiteral("DialogClose"), true);
    int calls = 0;
    dialog.connectClosed([&calls] { ++calls; });
    dialog.show();
    dialog.close();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(calls, 1);
    // close() from the program does not go through closeClickedEvent(); that hook stands for the
    // user's request.
    QCOMPARE(dialog.closeClicks, 0);
}

void tst_HbDialog::escape_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<bool>("closeButton");
    QTest::addColumn<bool>("titleBar");
    QTest::addColumn<bool>("closes");
    // QDialog would reject on Escape by default. Here the key works only with a custom title bar
    // that is shown and has its close button.
    QTest::newRow("window manager's title bar") << false << true << true << false;
    QTest::newRow("custom, close button shown") << true << true << true << true;
    QTest::newRow("custom, close button hidden") << true << false << true << false;
    QTest::newRow("custom, title bar hidden") << true << true << false << false;
}

void tst_HbDialog::escape()
{
    QFETCH(bool, custom);
    QFETCH(bool, closeButton);
    QFETCH(bool, titleBar);
    QFETCH(bool, closes);

    Probe dialog(QStringLiteral("DialogEscape"), custom);
    dialog.setCloseButtonVisible(closeButton);
    dialog.setTitleBarVisible(titleBar);
    dialog.show();
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.isVisible(), !closes);
    QCOMPARE(dialog.closeClicks, closes ? 1 : 0);
    // If the dialog stays open, a rejected signal would mean that QDialog's own Escape handling
    // had run. The row that closes leaves open whether the signal is sent.
    if (!closes)
        QCOMPARE(rejected.count(), 0);
}

void tst_HbDialog::maximizeTogglesOnlyTheExactState()
{
    HbDialog dialog(QStringLiteral("DialogMax"), true, nullptr);
    // Both flags together are not equal to WindowMaximized, so the first click maximizes. A test
    // for the single flag would take the dialog as maximized and restore it instead.
    dialog.setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
    dialog.maximizeClickedEvent();
    QCOMPARE(dialog.windowState(), Qt::WindowMaximized);
    dialog.maximizeClickedEvent();
    QCOMPARE(dialog.windowState(), Qt::WindowNoState);
}

void tst_HbDialog::dragStartsOnTitleBarOrFramelessBody_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<bool>("frameless");
    QTest::addColumn<bool>("onTitleBar");
    QTest::addColumn<bool>("drags");
    QTest::newRow("custom, on the title bar") << true << false << true << true;
    QTest::newRow("custom, below the title bar") << true << false << false << false;
    QTest::newRow("frameless, anywhere") << false << true << false << true;
    QTest::newRow("window manager's title bar") << false << false << false << false;
}

void tst_HbDialog::dragStartsOnTitleBarOrFramelessBody()
{
    QFETCH(bool, custom);
    QFETCH(bool, frameless);
    QFETCH(bool, onTitleBar);
    QFETCH(bool, drags);

    Probe dialog(QStringLiteral("DialogDrag"), custom);
    if (frameless)
        dialog.setFrameless();
    dialog.show();
    // Null in the rows without a custom title bar. It is used only where onTitleBar is set, and
    // that row has one.
    const QWidget *titleBar = dialog.findChild<QWidget *>(QStringLiteral("TitleBar"));
    // 250 lies in the lower part of the 300 px high dialog, well below a title bar.
    const int y = onTitleBar ? titleBar->height() / 2 : 250;
    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(50, y));
    QCOMPARE(dialog.isDragging(), drags);
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(50, y));
    QVERIFY(!dialog.isDragging());
}

void tst_HbDialog::dragMovesWithTheCursorAndSaves()
{
    Probe dialog(QStringLiteral("DialogDragged"), true);
    dialog.show();
    // Lets the pass that follows the first show finish, so that it cannot disturb the drag.
    m_clock->advance(kCorrection);
    dialog.move(200, 200);
    // The point pressed inside the window, (50, 10), becomes the offset to the cursor for the
    // whole drag. It is taken from the event, as the real cursor is still at (100, 100).
    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(50, 10));
    QCursor::setPos(QPoint(600, 410));
    // No mouse move events are sent: the dialog reads the cursor on a timer, and 10 ms are enough
    // for one step. 600 - 50 = 550 and 410 - 10 = 400.
    m_clock->advance(10);
    QCOMPARE(dialog.pos(), QPoint(550, 400));
    QCursor::setPos(QPoint(700, 510));
    m_clock->advance(10);
    QCOMPARE(dialog.pos(), QPoint(650, 500));
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(50, 10));
    // Two steps were made, but one move is reported, marked as made by the user.
    QCOMPARE(dialog.moves, QList<bool>({true}));
    QCursor::setPos(QPoint(900, 900));
    m_clock->advance(kCorrection);
    QCOMPARE(dialog.pos(), QPoint(650, 500));   // the drag has ended
    const auto rows = geometryRows(QStringLiteral("DialogDragged"));
    QCOMPARE(rows.size(), 1);
    // The frame is the first field of the blob. A QRect is written the same way in the current
    // stream version as in Qt_4_0, so no version is set for it.
    QDataStream stream(rows.constFirst()->data());
    QRect saved;
    stream >> saved;
    QCOMPARE(saved.topLeft(), QPoint(650, 500));
}

void tst_HbDialog::nativeMoveLeadsToACorrection()
{
    Probe dialog(QStringLiteral("DialogNative"), false);
    dialog.show();
    m_clock->advance(kCorrection);
    const int before = dialog.corrections;
    dialog.move(300, 300);
    // Delivers pending window events, so that the move is known before the clock goes on.
    QCoreApplication::processEvents();
    // The correction is requested 250 ms after the move. The counter sees the request, so the
    // further 50 ms until the pass do not matter here.
    m_clock->advance(249);
    QCOMPARE(dialog.corrections, before);
    m_clock->advance(1);
    QCOMPARE(dialog.corrections, before + 1);
}

void tst_HbDialog::releasedWindowComesBackOnShow()
{
    Probe dialog(QStringLiteral("DialogReleased"), false);
    dialog.move(120, 140);
    dialog.show();
    m_clock->advance(kCorrection);
    const QPoint place = dialog.pos();
    dialog.hide();
    // Giving back the native window works on a hidden dialog. The widget lives on, and its place
    // has to be remembered without a window.
    QVERIFY(dialog.releaseWindow());
    QVERIFY(!dialog.windowHandle());
    QVERIFY(!dialog.releaseWindow());   // nothing left to give back

    dialog.show();
    QVERIFY(dialog.windowHandle());
    QVERIFY(dialog.windowHandle()->isVisible());
    QCOMPARE(dialog.pos(), place);
    // The new window is watched as the first was: a move by the window system is corrected.
    m_clock->advance(kCorrection);
    const int before = dialog.corrections;
    // Moves the native window and not the widget, the way a window manager would. If the dialog
    // still watched the old window, no correction would follow.
    dialog.windowHandle()->setPosition(300, 300);
    QCoreApplication::processEvents();
    m_clock->advance(250);
    QCOMPARE(dialog.corrections, before + 1);
}

void tst_HbDialog::windowKeptWhileShownOrHoldingAShownWindow()
{
    Probe neverShown(QStringLiteral("DialogNeverShown"), false);
    // No native window has been created before the first show, so there is none to give back.
    QVERIFY(!neverShown.releaseWindow());

    Probe dialog(QStringLiteral("DialogKept"), true);
    dialog.show();
    QVERIFY(!dialog.releaseWindow());
    QVERIFY(dialog.windowHandle());

    // Hidden, but a window of its own (a message box over it) is still shown.
    auto *box = new QWidget(&dialog, Qt::Dialog);
    box->resize(100, 80);
    // The box is a window of its own on top of the dialog's. Destroying the dialog's window now
    // would pull away the one that the box belongs to, so the release is refused until the box is
    // hidden as well.
    dialog.hide();
    box->show();
    QVERIFY(!dialog.releaseWindow());
    QVERIFY(dialog.windowHandle());
    box->hide();
    QVERIFY(dialog.releaseWindow());
    QVERIFY(!dialog.windowHandle());
}

void tst_HbDialog::blackoutHeldOnceAndGivenBack()
{
    HbScreenBlackout_ *blackout = HbScreenBlackout_::instance();
    Probe dialog(QStringLiteral("DialogBlackout"), true);
    dialog.show();
    // Neither NONE nor INVALID_VALUE takes a hold on the blackout.
    dialog.showBlackout(HbScreenBlackoutEffect::NONE, false);
    dialog.showBlackout(HbScreenBlackoutEffect::INVALID_VALUE, false);
    QCOMPARE(blackout->showCount(), 0);
    dialog.showBlackout(HbScreenBlackoutEffect::FADE, true);
    // A dialog holds the blackout at most once. Two calls count as 1, so the single hide below is
    // enough to bring the count back to 0.
    dialog.showBlackout(HbScreenBlackoutEffect::FADE, true);
    QCOMPARE(blackout->showCount(), 1);
    dialog.hide();
    QCOMPARE(blackout->showCount(), 0);

    dialog.show();
    dialog.showBlackout(HbScreenBlackoutEffect::FADE, true);
    dialog.closeClickedEvent();
    QCOMPARE(blackout->showCount(), 0);
    // The count drops at once, while the covering windows may stay for a fade. Within 1000 ms they
    // have to be gone.
    m_clock->advance(1000);
    QVERIFY(blackout->windows().isEmpty());
}

void tst_HbDialog::blackoutRefreshAfterScreenChange()
{
    HbScreenBlackout_ *blackout = HbScreenBlackout_::instance();
    Probe dialog(QStringLiteral("DialogRefresh"), true);
    dialog.show();
    dialog.showBlackout(HbScreenBlackoutEffect::FADE, true);
    // Called directly in place of the screen's signal. Two delays follow: after 100 ms the dialog
    // hides and drops its blackout, and 1500 ms later it shows again and takes a new one.
    dialog.onScreenGeometryChanged(QRect());
    m_clock->advance(99);
    QVERIFY(dialog.isVisible());
    m_clock->advance(1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(blackout->showCount(), 0);
    QVERIFY(blackout->windows().isEmpty());   // removed at once
    m_clock->advance(1499);
    QVERIFY(!dialog.isVisible());
    m_clock->advance(1);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.holdsBlackout());
    QCOMPARE(blackout->showCount(), 1);
    // Ends the first half without a hold, so that a blackout found after the second refresh could
    // only come from the refresh.
    dialog.hideBlackout(true);

    // Without a blackout: hidden and shown the same way, and none is taken.
    dialog.onScreenGeometryChanged(QRect());
    m_clock->advance(100);
    QVERIFY(!dialog.isVisible());
    m_clock->advance(1500);
    QVERIFY(dialog.isVisible());
    QCOMPARE(blackout->showCount(), 0);
}

void tst_HbDialog::blackoutRefreshLeavesADialogHiddenMeanwhile()
{
    HbScreenBlackout_ *blackout = HbScreenBlackout_::instance();
    Probe dialog(QStringLiteral("DialogRefresh"), true);
    dialog.show();
    dialog.showBlackout(HbScreenBlackoutEffect::FADE, true);
    dialog.onScreenGeometryChanged(QRect());
    m_clock->advance(100);
    // The dialog is already hidden by the refresh at this point. Closing it must still cancel the
    // planned show, or a finished dialog would come back.
    dialog.close();   // its owner is done with it meanwhile
    m_clock->advance(1500);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.holdsBlackout());
    QCOMPARE(blackout->showCount(), 0);

    // A blackout given back during the refresh is not taken again.
    dialog.show();
    dialog.showBlackout(HbScreenBlackoutEffect::FADE, true);
    dialog.onScreenGeometryChanged(QRect());
    m_clock->advance(100);
    // The refresh has already dropped the hold, so the count is 0 before this call. What the call
    // takes back is the plan to cover the screens again; the dialog itself still returns.
    dialog.hideBlackout(false);
    m_clock->advance(1500);
    QVERIFY(dialog.isVisible());
    QCOMPARE(blackout->showCount(), 0);
}

void tst_HbDialog::blackoutGivenBackWhenDestroyed()
{
    auto dialog = std::make_unique<Probe>(QStringLiteral("DialogGone"), true);
    dialog->show();
    dialog->showBlackout(HbScreenBlackoutEffect::FADE, true);
    QCOMPARE(HbScreenBlackout_::instance()->showCount(), 1);
    // The destructor has to return the hold, as nobody else would: the covers would stay over the
    // screens with no dialog left to remove them.
    dialog.reset();
    QCOMPARE(HbScreenBlackout_::instance()->showCount(), 0);
    m_clock->advance(1000);
    QVERIFY(HbScreenBlackout_::instance()->windows().isEmpty());
}

void tst_HbDialog::blackoutGivenBackWhenHiddenWhileShowing_data()
{
    QTest::addColumn<bool>("immediate");
    QTest::newRow("fading in") << false;
    QTest::newRow("immediate") << true;
}

void tst_HbDialog::blackoutGivenBackWhenHiddenWhileShowing()
{
    QFETCH(bool, immediate);

    // Covering the screens lets events run: one of them hides the dialog.
    HbScreenBlackout_ *blackout = HbScreenBlackout_::instance();
    Probe dialog(QStringLiteral("DialogHiddenMeanwhile"), true);
    dialog.show();
    // Queued, so the hide runs when showBlackout() lets events through, in the middle of taking
    // the hold. By the time that call returns, the dialog is hidden and must not keep a blackout.
    QMetaObject::invokeMethod(&dialog, &QWidget::hide, Qt::QueuedConnection);
    dialog.showBlackout(HbScreenBlackoutEffect::FADE, immediate);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.holdsBlackout());
    QCOMPARE(blackout->showCount(), 0);
    m_clock->advance(1000);
    QVERIFY(blackout->windows().isEmpty());
}

void tst_HbDialog::screenChangeShowsAgain()
{
    HbScreenBlackout_ *blackout = HbScreenBlackout_::instance();
    Probe dialog(QStringLiteral("DialogMoved"), true);
    dialog.show();
    dialog.showBlackout(HbScreenBlackoutEffect::FADE, true);
    // Moving to a screen hides the dialog at once and shows it again after 1 ms. In contrast to
    // the geometry refresh above, the hold is not given up in between, which spares the user a
    // flicker of the covers.
    dialog.onScreenChanged(dialog.screen());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(blackout->showCount(), 1);   // kept meanwhile
    m_clock->advance(1);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.holdsBlackout());
    dialog.hideBlackout(true);
}

void tst_HbDialog::screenChangeLeavesADialogHiddenMeanwhile_data()
{
    QTest::addColumn<bool>("close");
    QTest::newRow("hidden") << false;
    QTest::newRow("closed") << true;
}

void tst_HbDialog::screenChangeLeavesADialogHiddenMeanwhile()
{
    QFETCH(bool, close);

    // A break that ends right after a screen change: its dialog stays away, and so do the covers.
    HbScreenBlackout_ *blackout = HbScreenBlackout_::instance();
    Probe dialog(QStringLiteral("DialogMoved"), true);
    dialog.show();
    dialog.showBlackout(HbScreenBlackoutEffect::FADE, true);
    dialog.onScreenChanged(dialog.screen());
    // Both ways of hiding have to cancel the planned show, though the dialog is already invisible
    // when they are called.
    if (close)
        dialog.close();
    else
        dialog.hide();
    // Far beyond the 1 ms after which the dialog would have shown again.
    m_clock->advance(300);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.holdsBlackout());
    QCOMPARE(blackout->showCount(), 0);
    m_clock->advance(1000);
    QVERIFY(blackout->windows().isEmpty());
}

void tst_HbDialog::placement_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("expected");   // frame top-left on "Left" (1920 x 1080)
    const QPoint inside(200, 150);
    QTest::newRow("auto inside stays") << int(HbDialogPositionPolicy::AUTO) << inside << inside;
    // Each axis is pulled in by as much as needed: x to 1920 - 400 = 1520, and y from -40 to 0.
    QTest::newRow("auto outside snaps") << int(HbDialogPositionPolicy::AUTO) << QPoint(1700, -40) << QPoint(1520, 0);
    // (1920 - 400) / 2 = 760 and (1080 - 300) / 2 = 390.
    QTest::newRow("center") << int(HbDialogPositionPolicy::CENTER) << inside << QPoint(760, 390);
    QTest::newRow("top left") << int(HbDialogPositionPolicy::TOP_LEFT) << inside << QPoint(0, 0);
    QTest::newRow("top center") << int(HbDialogPositionPolicy::TOP_CENTER) << inside << QPoint(760, 0);
    QTest::newRow("top right") << int(HbDialogPositionPolicy::TOP_RIGHT) << inside << QPoint(1520, 0);
    // The bottom rows share y = 1080 - 300 = 780.
    QTest::newRow("bottom left") << int(HbDialogPositionPolicy::BOTTOM_LEFT) << inside << QPoint(0, 780);
    QTest::newRow("bottom center") << int(HbDialogPositionPolicy::BOTTOM_CENTER) << inside << QPoint(760, 780);
    QTest::newRow("bottom right") << int(HbDialogPositionPolicy::BOTTOM_RIGHT) << inside << QPoint(1520, 780);
}

void tst_HbDialog::placement()
{
    QFETCH(int, position);
    QFETCH(QPoint, start);
    QFETCH(QPoint, expected);

    Probe dialog(QStringLiteral("DialogPlaced"), true);
    dialog.setPositionPolicy(HbDialogPositionPolicy::Flag(position));
    // Set before show(), because the policy takes its starting point from here: AUTO keeps this
    // place if the dialog fits on the screen.
    dialog.move(start);
    dialog.show();
    QCOMPARE(dialog.targetRect(), QRect(0, 0, 1920, 1080));
    // The clock is not advanced: the dialog is placed within show() and not by the later
    // correction pass.
    QCOMPARE(dialog.frameGeometry().topLeft(), expected);
}

void tst_HbDialog::stickyEdges_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("expected");   // 400 x 300 on "Left" (1920 x 1080)
    QTest::newRow("left") << QPoint(20, 300) << QPoint(0, 300);
    // The right edge is at 1500 + 400 = 1900, which is 20 px from 1920, so it snaps.
    QTest::newRow("right") << QPoint(1500, 300) << QPoint(1520, 300);
    QTest::newRow("top") << QPoint(700, 20) << QPoint(700, 0);
    QTest::newRow("bottom") << QPoint(700, 760) << QPoint(700, 780);
    // The gaps are 1920 - 1895 = 25 and 1080 - 1055 = 25. Both are below 30, so both axes snap
    // independently.
    QTest::newRow("bottom right corner") << QPoint(1495, 755) << QPoint(1520, 780);
    QTest::newRow("29 px from the left") << QPoint(29, 300) << QPoint(0, 300);
    // The limit itself is outside: a gap of 29 snaps, one of 30 does not. The rows below repeat
    // this for the other edges, for example 1920 - (1490 + 400) = 30.
    QTest::newRow("30 px from the left") << QPoint(30, 300) << QPoint(30, 300);
    QTest::newRow("30 px from the right") << QPoint(1490, 300) << QPoint(1490, 300);
    QTest::newRow("30 px from the top") << QPoint(700, 30) << QPoint(700, 30);
    QTest::newRow("30 px from the bottom") << QPoint(700, 750) << QPoint(700, 750);
}

void tst_HbDialog::stickyEdges()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, expected);

    Probe dialog(QStringLiteral("DialogSticky"), true);
    dialog.move(start);
    dialog.show();
    m_clock->advance(kCorrection);
    // Sticky edges are off by default, so the first pass leaves the dialog where it was put.
    QCOMPARE(dialog.frameGeometry(), QRect(start, QSize(400, 300)));

    dialog.setStickyEdgePolicy(HbDialogStickyEdgePolicy::ENABLE);
    dialog.scheduleSizeAndPositionCorrection();
    m_clock->advance(kCorrection);
    QCOMPARE(dialog.frameGeometry(), QRect(expected, QSize(400, 300)));
}

void tst_HbDialog::sizeCorrection()
{
    // A plain HbDialog, because the fixed size of Probe would stand in the way.
    HbDialog dialog(QStringLiteral("DialogWide"), true, nullptr);
    dialog.setMinimumWidth(2500);
    dialog.resize(2500, 300);
    dialog.show();
    m_clock->advance(kCorrection);
    QCOMPARE(dialog.width(), 1920);
    // The minimum width has to come down too. With 2500 left in place, Qt would not let the dialog
    // shrink to the 1920 px of the screen.
    QCOMPARE(dialog.minimumWidth(), 1920);
    QCOMPARE(dialog.frameGeometry().left(), 0);
}

void tst_HbDialog::screenType_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("type");
    QTest::newRow("1920 x 1080") << "Left" << int(HbDialogScreenType::DEFAULT);
    QTest::newRow("1366 x 650 landscape") << "Small" << int(HbDialogScreenType::SMALL_LANDSCAPE);
    QTest::newRow("1080 x 1920 portrait") << "Tall" << int(HbDialogScreenType::PORTRAIT);
}

void tst_HbDialog::screenType()
{
    QFETCH(QString, screen);
    QFETCH(int, type);

    HbDialog dialog(QStringLiteral("DialogScreen"), true, nullptr);
    // The type follows the target screen and is known before the dialog is shown.
    dialog.setTargetScreen(test::screenNamed(screen));
    QCOMPARE(dialog.targetRect(), test::screenNamed(screen)->availableGeometry());
    QCOMPARE(int(dialog.screenType()), type);
}

void tst_HbDialog::fallbackPolicyOnlyAfterRestore()
{
    HbDialog dialog(QStringLiteral("DialogFallback"), true, nullptr);
    dialog.setFallbackPositionPolicy(HbDialogPositionPolicy::CENTER);
    dialog.setPositionPolicy(HbDialogPositionPolicy::RESTORE);
    // The fallback set before RESTORE is lost. It has a meaning only together with RESTORE, so
    // each change of policy made here leaves it at AUTO; set the policy first, then the fallback.
    QCOMPARE(dialog.fallbackPositionPolicy(), HbDialogPositionPolicy::AUTO);
    dialog.setFallbackPositionPolicy(HbDialogPositionPolicy::CENTER);
    QCOMPARE(dialog.fallbackPositionPolicy(), HbDialogPositionPolicy::CENTER);
    dialog.setPositionPolicy(HbDialogPositionPolicy::TOP_LEFT);
    QCOMPARE(dialog.fallbackPositionPolicy(), HbDialogPositionPolicy::AUTO);
}

void tst_HbDialog::geometryRowAfterFirstShow()
{
    Probe dialog(QStringLiteral("DialogFirst"), true);
    dialog.setPositionPolicy(HbDialogPositionPolicy::CENTER);
    dialog.show();
    // show() itself saves nothing. The row is written by the first correction pass, when the place
    // has been corrected.
    QVERIFY(geometryRows(QStringLiteral("DialogFirst")).isEmpty());
    m_clock->advance(kCorrection);
    QCOMPARE(geometryRows(QStringLiteral("DialogFirst")).size(), 1);

    // Later passes without a user move save nothing more.
    HbDataStore_::instance()->deleteRecords<HbWidgetGeometryRecord>(QString());
    dialog.scheduleSizeAndPositionCorrection();
    m_clock->advance(kCorrection);
    QVERIFY(geometryRows(QStringLiteral("DialogFirst")).isEmpty());
}

void tst_HbDialog::savedBlobLayout()
{
    Probe dialog(QStringLiteral("DialogBlob"), true);
    // The right edge is at 1900, 20 px from the screen's. Sticky edges are off, so the dialog
    // stays there, but the blob still records the edge as near.
    dialog.move(1500, 50);
    dialog.show();
    m_clock->advance(kCorrection);
    const auto rows = geometryRows(QStringLiteral("DialogBlob"));
    QCOMPARE(rows.size(), 1);
    // Frame 1500,50 .. 1899,349; screen width 1920; ratios 0.78125 and 50/1080; only the
    // right edge within 30 px; the screen's name.
    QCOMPARE(rows.constFirst()->data().toHex(),
             QByteArray("000005dc000000320000076b0000015d00000780"
                        "3f4800003d3da12f"
                        "00010000"
                        "00000008004c006500660074"));
}

void tst_HbDialog::restoreScalesAndKeepsTheStuckEdge()
{
    // Saved on a screen 1000 wide at ratios 0.5 and 0.25, touching the right edge.
    putGeometry(QStringLiteral("DialogRestored"),
                QByteArray::fromHex("0000006400000064000001f30000018f000003e8"
                                    "3f0000003e800000"
                                    "00010000"
                                    "0000000a00520069006700680074"));
    Probe dialog(QStringLiteral("DialogRestored"), true);
    dialog.setPositionPolicy(HbDialogPositionPolicy::RESTORE);
    dialog.show();
    // On "Right" (1920,0 1280 x 1024): y = 1024 * 0.25; the right edge at the screen's.
    QCOMPARE(dialog.targetRect(), QRect(1920, 0, 1280, 1024));
    // The ratio alone would give x = 1920 + 1280 * 0.5 = 2560. The stuck right edge takes
    // precedence: 3200 is the end of the screen, less the dialog's own width of 400, not the saved
    // one.
    QCOMPARE(dialog.frameGeometry(), QRect(3200 - 400, 256, 400, 300));
}

void tst_HbDialog::unreadableBlobUsesTheFallback_data()
{
    QTest::addColumn<QByteArray>("blob");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut short") << QByteArray::fromHex("0000006400000064000001f3");
    // Read in full, yet no screen gives such values: the placement arithmetic would overflow.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const QRect frame(100, 100, 400, 300);
    QTest::newRow("NaN ratio") << geometryBlob(frame, 1000, nan, 0.25f);
    QTest::newRow("infinite ratio") << geometryBlob(frame, 1000, 0.5f, -infinity);
    QTest::newRow("huge ratio") << geometryBlob(frame, 1000, 1e30f, 0.25f);
    // The accepted range of a ratio reaches to 4 on either side. This row and the next lie just
    // beyond it, one at each end and one for each axis.
    QTest::newRow("ratio beyond 4") << geometryBlob(frame, 1000, 0.5f, 4.5f);
    QTest::newRow("ratio beyond -4") << geometryBlob(frame, 1000, -4.01f, 0.5f);
    QTest::newRow("frame beyond 2^20") << geometryBlob(QRect(2000000, 0, 400, 300), 1920, 0.5f, 0.5f);
    // The rectangle itself still fits: its last row is the int limit less 21. Adding a further
    // offset while placing it could overflow.
    QTest::newRow("frame near the int limit")
        << geometryBlob(QRect(QPoint(0, std::numeric_limits<int>::max() - 100), QSize(400, 80)), 1920, 0.0f, 0.0f);
    // -(2^20) - 1 = -1048577, one pixel past the limit.
    QTest::newRow("frame below -2^20") << geometryBlob(QRect(0, -(1 << 20) - 1, 400, 300), 1920, 0.0f, 0.0f);
}

void tst_HbDialog::unreadableBlobUsesTheFallback()
{
    QFETCH(QByteArray, blob);

    putGeometry(QStringLiteral("DialogBroken"), blob);
    Probe dialog(QStringLiteral("DialogBroken"), true);
    dialog.setPositionPolicy(HbDialogPositionPolicy::RESTORE);
    dialog.setFallbackPositionPolicy(HbDialogPositionPolicy::CENTER);
    // A starting point different from the fallback's, so that a dialog simply left alone would
    // fail the check.
    dialog.move(10, 10);
    dialog.show();
    QCOMPARE(dialog.frameGeometry().topLeft(), QPoint(760, 390));
}

void tst_HbDialog::fallbackPlaceKeptWhileTheSizeSettles()
{
    // Nothing saved: placed top centre on the 1920 px wide screen, and kept there as its
    // width changes, until the user drags it; from then on its left edge stays.
    Probe dialog(QStringLiteral("DialogSettling"), true);
    dialog.setPositionPolicy(HbDialogPositionPolicy::RESTORE);
    dialog.setFallbackPositionPolicy(HbDialogPositionPolicy::TOP_CENTER);
    dialog.show();
    m_clock->advance(kCorrection);
    // (1920 - 400) / 2 = 760.
    QCOMPARE(dialog.frameGeometry(), QRect(760, 0, 400, 300));
    dialog.setFixedSize(600, 40);
    dialog.scheduleSizeAndPositionCorrection();
    m_clock->advance(kCorrection);
    // setFixedSize() keeps the left edge at 760; the pass then centres the new width: (1920 - 600)
    // / 2 = 660.
    QCOMPARE(dialog.frameGeometry(), QRect(660, 0, 600, 40));

    // A press and release without a move leaves it placed by the fallback.
    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(50, 10));
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(50, 10));
    dialog.setFixedSize(500, 40);
    dialog.scheduleSizeAndPositionCorrection();
    m_clock->advance(kCorrection);
    QCOMPARE(dialog.frameGeometry(), QRect(710, 0, 500, 40));

    // Puts the real cursor on the point that will be pressed, so the drag starts without a jump.
    QCursor::setPos(dialog.pos() + QPoint(50, 10));
    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(50, 10));
    QCursor::setPos(QPoint(350, 410));
    m_clock->advance(10);
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(50, 10));
    m_clock->advance(kCorrection);
    // 350 - 50 = 300 and 410 - 10 = 400.
    QCOMPARE(dialog.pos(), QPoint(300, 400));
    dialog.setFixedSize(700, 40);
    dialog.scheduleSizeAndPositionCorrection();
    m_clock->advance(kCorrection);
    // The left edge stays at 300. A dialog still placed by the fallback would have gone to (1920 -
    // 700) / 2 = 610.
    QCOMPARE(dialog.frameGeometry(), QRect(300, 400, 700, 40));
}

void tst_HbDialog::fallbackPlaceLeftAfterAWindowManagerMove()
{
    // A window manager's title bar reports no drag: the dialog is simply found elsewhere. Its
    // correction after the move keeps it there.
    Probe dialog(QStringLiteral("DialogNativeSettling"), false);
    dialog.setPositionPolicy(HbDialogPositionPolicy::RESTORE);
    dialog.setFallbackPositionPolicy(HbDialogPositionPolicy::CENTER);
    dialog.show();
    m_clock->advance(kCorrection);
    QCOMPARE(dialog.frameGeometry().center(), QRect(0, 0, 1920, 1080).center());
    dialog.move(300, 300);
    QCoreApplication::processEvents();
    // 250 ms until the move is followed by a correction request, then 50 ms until the pass.
    m_clock->advance(250 + kCorrection);
    QCOMPARE(dialog.pos(), QPoint(300, 300));
    dialog.setFixedSize(500, 300);
    dialog.scheduleSizeAndPositionCorrection();
    m_clock->advance(kCorrection);
    // Found away from the fallback's place, the dialog counts as moved by the user. Otherwise the
    // new width would have centred it again, at x = (1920 - 500) / 2 = 710.
    QCOMPARE(dialog.pos(), QPoint(300, 300));
}

// Each start shows the window at one width and then, after its first pass, at the width it
// settles to (as the status panel's bars come and go). One never moved by the user comes back
// top centre for the width it has then; one the user moved comes back where it was left.
void tst_HbDialog::placeAfterARestart()
{
    const QString name = QStringLiteral("DialogRestarted");
    // Plays one start of the program: a new dialog, its first pass, then the settled width and a
    // second pass. The caller owns the result. In the checks below it is a temporary, destroyed at
    // the end of the statement, while its stored row stays for the next start.
    const auto start = [this, &name](int firstWidth, int settledWidth) {
        std::unique_ptr<Probe> dialog = makePanel(name);
        dialog->setFixedSize(firstWidth, 40);
        dialog->show();
        m_clock->advance(kCorrection);
        dialog->setFixedSize(settledWidth, 40);
        dialog->scheduleSizeAndPositionCorrection();
        m_clock->advance(kCorrection);
        return dialog;
    };

    QCOMPARE(start(700, 500)->frameGeometry(), QRect(710, 0, 500, 40));
    // The same again, now with whatever the first start left in the store: (1920 - 500) / 2 = 710
    // must come out both times.
    QCOMPARE(start(700, 500)->frameGeometry(), QRect(710, 0, 500, 40));
    std::unique_ptr<Probe> dialog = start(700, 600);
    // (1920 - 600) / 2 = 660. Had the earlier place been restored as if it were the user's, the
    // left edge would not fit this width.
    QCOMPARE(dialog->frameGeometry(), QRect(660, 0, 600, 40));

    // Dragged: the place it has is saved, and found again.
    QCursor::setPos(dialog->pos() + QPoint(50, 10));
    QTest::mousePress(dialog.get(), Qt::LeftButton, {}, QPoint(50, 10));
    QCursor::setPos(QPoint(350, 410));
    m_clock->advance(10);
    QTest::mouseRelease(dialog.get(), Qt::LeftButton, {}, QPoint(50, 10));
    m_clock->advance(kCorrection);
    QCOMPARE(dialog->frameGeometry(), QRect(300, 400, 600, 40));
    const auto rows = geometryRows(name);
    QCOMPARE(rows.size(), 1);
    QDataStream stream(rows.constFirst()->data());
    QRect saved;
    stream >> saved;
    QCOMPARE(saved, dialog->frameGeometry());
    // The old dialog has to be gone before the next start under the same name.
    dialog.reset();
    // It opens at 700 px and settles to 600 px, yet stays at the left edge the user chose.
    QCOMPARE(start(700, 600)->frameGeometry(), QRect(300, 400, 600, 40));
}

void tst_HbDialog::fallbackPlaceSavedByAnEarlierVersion_data()
{
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QPoint>("placed");
    // Earlier versions saved the place of the first show: 700 px wide, top centre.
    QTest::newRow("the fallback's place") << QRect(610, 0, 700, 40) << QPoint(710, 0);
    // 600 is 10 px off the centred 610, so it counts as the user's choice and is kept.
    QTest::newRow("a place of the user's") << QRect(600, 0, 700, 40) << QPoint(600, 0);
}

void tst_HbDialog::fallbackPlaceSavedByAnEarlierVersion()
{
    QFETCH(QRect, saved);
    QFETCH(QPoint, placed);

    const QString name = QStringLiteral("DialogSavedEarlier");
    // The saved frame touches the top of the screen, so the top flag is set and the bottom one, on
    // by default in the helper, is switched off.
    putGeometry(name, geometryBlob(saved, 1920, saved.left() / 1920.0f, 0.0f, true, false));
    std::unique_ptr<Probe> dialog = makePanel(name);
    dialog->setFixedSize(500, 40);
    dialog->show();
    m_clock->advance(kCorrection);
    QCOMPARE(dialog->frameGeometry().topLeft(), placed);
}

void tst_HbDialog::toolkitGeometryIsRead()
{
    QByteArray blob;
    {
        QWidget other;
        other.setGeometry(300, 200, 400, 300);
        // QWidget's own format, which is laid out differently from the blobs built by
        // geometryBlob(). The dialog has to accept both.
        blob = other.saveGeometry();
    }
    Probe dialog(QStringLiteral("DialogToolkit"), true);
    QVERIFY(dialog.restoreGeometry(blob));
    // geometry() leaves out any window frame, which matches the setGeometry() call on the other
    // widget.
    QCOMPARE(dialog.geometry().topLeft(), QPoint(300, 200));
}

QM_TEST_WIDGETS_MAIN(tst_HbDialog)
#include "tst_HbDialog.moc"
