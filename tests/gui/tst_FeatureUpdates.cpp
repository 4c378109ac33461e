// SPDX-License-Identifier: MIT
// The what's-new tour: page widget, dialog, and the controller that offers it once per run.
#include "common/AnimationClock.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "data/HbDataStore.h"
#include "dv/FeatureUpdates.h"
#include "gui/FeatureUpdatesController.h"
#include "gui/dialog/FeatureUpdates.h"
#include "gui/widget/FeatureUpdates.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {
// Key i belongs to page i / 2 + 1 and is the title when i is even ("01"), the text when odd
// ("02"). Three keys give Title 1, Text 1 and Title 2, so an odd count leaves the last page with a
// title and no text; 0 gives an empty map.
QMap<QString, QString> pages(int keys)
{
    QMap<QString, QString> rows;
    for (int i = 0; i < keys; ++i) {
        const int page = i / 2 + 1;
        rows.insert(gui::widget::FeatureUpdates::pageCode(page) + (i % 2 ? QStringLiteral("02") : QStringLiteral("01")),
                    QStringLiteral("%1 %2").arg(i % 2 ? QStringLiteral("Text") : QStringLiteral("Title")).arg(page));
    }
    return rows;
}

QString labelText(const QWidget *widget, const char *name)
{
    const auto *label = widget->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// Searches the whole widget tree, so a dialog also finds the buttons of the page widget inside it.
// The result is null for an unknown name, and the callers use it unchecked: the object names are
// part of what these tests rely on.
QPushButton *button(const QWidget *widget, const char *name)
{
    return widget->findChild<QPushButton *>(QLatin1String(name));
}

// Whether a shown window carries the text (the notices are toasts or dialogs).
bool noticeShown(const QString &text)
{
    // Looks through the top-level windows of the whole application, because a notice is a window
    // of its own and not a child of the dialog under test.
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        // A part of the label's text is enough to match, which lets the expected strings below be
        // fragments of longer messages.
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->text().contains(text))
                return true;
        }
    }
    return false;
}

// Runs the action while the modal window it opens gets the answer.
void whileModal(const std::function<void()> &open, const std::function<void(QWidget *)> &answer, bool *opened)
{
    *opened = false;
    // A modal dialog blocks open() in its own event loop, so the answer has to come from a timer
    // that fires inside that loop.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Null until a modal window is up. The timer keeps running, so the answer must close the
        // window; otherwise it would be given again at the next tick.
        if (QWidget *modal = QApplication::activeModalWidget()) {
            *opened = true;
            answer(modal);
        }
    });
    // Started before open(), which returns only once the modal window has closed. If no window
    // appears, *opened stays false, and the timer ends with this function together with the
    // references its lambda holds.
    poll.start();
    open();
}

// Begins in mid-sentence and ends in a space: it is compared as a fragment of the notice, so both
// must stay as they are in the message.
const QString kPostponed = QStringLiteral("they can be accessed from the 'About' tab on the Help screen. ");
const QString kCancelled = QStringLiteral("New features can be viewed at any time from the 'About' tab on the Help screen.");
} // namespace

// The slots run in the order they are declared, and that order matters. The controller and the
// data store are singletons that outlive a test: controllerNeedsPagesAndAParent() must meet the
// controller before it has a parent, and controllerOffersOncePerRun() then uses up the single
// offer of the run. Clocks and tour pages, in contrast, are set afresh by init().
class tst_FeatureUpdates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void title_data();
    void title();
    void pageCount_data();
    void pageCount();
    void autoAdvanceHidesAfterTheLastPage();
    void onePageDoesNotAdvance_data();
    void onePageDoesNotAdvance();
    void buttonsRestartThePage();
    void manualTourOnlyByButtons();
    void emptyManualTour();

    void controllerNeedsPagesAndAParent();
    void controllerOffersOncePerRun();
    void actionsWithoutDialog();
    void onDemandTour();

private:
    // Both clocks live for one test only. Tests move the tour on with m_animations->advance() and
    // do not wait in real time.
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::AnimationClock> m_animations;
    // Made once and kept for the whole run, as the dialogs and the controller use it as their
    // parent.
    std::unique_ptr<QWidget> m_mainWindow;
};

void tst_FeatureUpdates::initTestCase()
{
    // The dialog title is expected to show this version cut to its first two numbers, "1.2", so it
    // is set before any dialog is built.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3.4"));
    m_mainWindow = std::make_unique<QWidget>();
}

void tst_FeatureUpdates::init()
{
    // cleanup() has emptied both pointers by now, so the previous clock is gone before its
    // successor is constructed.
    m_clock = std::make_unique<test::ManualClock>();
    m_animations = std::make_unique<test::AnimationClock>();
    // Pages are shared state outside the widgets. Clearing them keeps one test's rows out of the
    // next, and emptyManualTour() relies on finding none.
    dv::FeatureUpdates::setPages({});
}

void tst_FeatureUpdates::cleanup()
{
    // Taken down in the reverse of the order in init().
    m_animations.reset();
    m_clock.reset();
    // Called here because Qt Test still knows, during cleanup(), whether the current test failed.
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_FeatureUpdates::title_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("title");
    QTest::newRow("four numbers") << "1.2.3.4" << "What's New in Version 1.2";
    QTest::newRow("two numbers") << "1.2" << "What's New in Version 1.2";
    QTest::newRow("no full stop") << "7" << "What's New in Version 7";
}

void tst_FeatureUpdates::title()
{
    QFETCH(QString, version);
    QFETCH(QString, title);
    // titleText() is static, so the wording is checked without building a dialog or changing the
    // application version.
    QCOMPARE(gui::dialog::FeatureUpdates::titleText(version), title);
}

void tst_FeatureUpdates::pageCount_data()
{
    // The count is keys / 2 rounded down: 5 keys give 2 pages, although the fifth is a title for
    // page 3.
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("pageCount");
    QTest::newRow("6 keys") << 6 << 3;
    QTest::newRow("5 keys") << 5 << 2;
    QTest::newRow("none") << 0 << 0;
}

void tst_FeatureUpdates::pageCount()
{
    QFETCH(int, keys);
    QFETCH(int, pageCount);
    // The rows go in before the widget is built, an order the other tests keep too.
    dv::FeatureUpdates::setPages(pages(keys));
    gui::widget::FeatureUpdates widget(nullptr, false);
    QCOMPARE(widget.pageCount(), pageCount);
}

void tst_FeatureUpdates::autoAdvanceHidesAfterTheLastPage()
{
    dv::FeatureUpdates::setPages(pages(6));
    // The second argument true asks for the tour that moves on by itself and offers Postpone;
    // manualTourOnlyByButtons() covers false.
    gui::dialog::FeatureUpdates dialog(m_mainWindow.get(), true);
    dialog.show();
    QCOMPARE(labelText(&dialog, "DialogTitle"), QStringLiteral("What's New in Version 1.2"));
    // Looked up by type and object name together, so this also fixes the name the dialog gives its
    // page widget.
    auto *pagesWidget = dialog.findChild<gui::widget::FeatureUpdates *>(QStringLiteral("WidgetFeatureUpdates"));
    QVERIFY(pagesWidget);
    QVERIFY(button(&dialog, "ButtonPostpone")->isVisible());
    QCOMPARE(labelText(&dialog, "WidgetTracker"), QStringLiteral("1 of 3"));
    QVERIFY(!button(&dialog, "ButtonBack")->isEnabled());

    // With P for kPageMsecs, the clock stands at P + 100, 2P + 100, 3P - 200 and 3P + 100 after
    // the four advances. The spare 100 ms keep the checks off the exact moment of a page change,
    // and the last two fall on either side of the end of page 3.
    m_animations->advance(gui::widget::FeatureUpdates::kPageMsecs + 100);
    QCOMPARE(pagesWidget->page(), 2);
    QCOMPARE(labelText(&dialog, "WidgetTracker"), QStringLiteral("2 of 3"));
    m_animations->advance(gui::widget::FeatureUpdates::kPageMsecs);
    QCOMPARE(pagesWidget->page(), 3);
    QVERIFY(!button(&dialog, "ButtonNext")->isEnabled());
    QVERIFY(button(&dialog, "ButtonBack")->isEnabled());
    // The page text is searched for among the dialog's labels by content, so the test does not
    // depend on which label carries it.
    bool texts = false;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        texts = texts || label->text() == QLatin1String("Text 3");
    QVERIFY(texts);
    QVERIFY(dialog.isVisible());
    m_animations->advance(gui::widget::FeatureUpdates::kPageMsecs - 300);
    QVERIFY(dialog.isVisible());
    m_animations->advance(300);
    // On the last page the elapsed time closes the dialog instead of turning a page.
    QVERIFY(!dialog.isVisible());
}

void tst_FeatureUpdates::onePageDoesNotAdvance_data()
{
    // Each of these counts starts on page 1 and has no complete second page. The "half" is the
    // third key, a title for page 2 without its text.
    QTest::addColumn<int>("keys");
    QTest::newRow("title alone") << 1;
    QTest::newRow("title and text") << 2;
    QTest::newRow("and half a second") << 3;
}

void tst_FeatureUpdates::onePageDoesNotAdvance()
{
    QFETCH(int, keys);
    dv::FeatureUpdates::setPages(pages(keys));
    gui::dialog::FeatureUpdates dialog(m_mainWindow.get(), true);
    dialog.show();
    auto *pagesWidget = dialog.findChild<gui::widget::FeatureUpdates *>();
    // keys / 2 rounds down as the page count does, so one key reads "1 of 0" while two and three
    // keys both read "1 of 1".
    QCOMPARE(labelText(&dialog, "WidgetTracker"), QStringLiteral("1 of %1").arg(keys / 2));
    bool title = false;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        title = title || label->text() == QLatin1String("Title 1");
    QVERIFY(title);

    // Its ten seconds over, the tour ends on that page, and stays there.
    m_animations->advance(gui::widget::FeatureUpdates::kPageMsecs + 100);
    QCOMPARE(pagesWidget->page(), 1);
    QVERIFY(!dialog.isVisible());
    // Three more page times pass after the dialog has hidden, to show that no timer is still
    // turning pages behind it.
    m_animations->advance(3 * gui::widget::FeatureUpdates::kPageMsecs);
    QCOMPARE(pagesWidget->page(), 1);
}

void tst_FeatureUpdates::buttonsRestartThePage()
{
    dv::FeatureUpdates::setPages(pages(6));
    // The bare widget is enough here, since turning pages and restarting the time do not need the
    // dialog.
    gui::widget::FeatureUpdates widget(nullptr, true);
    widget.show();
    // 6000 ms before the click and 6000 after make 12000, more than one page time. Page 2 would
    // have moved on to 3 by then if the click had not restarted the count.
    m_animations->advance(6000);
    button(&widget, "ButtonNext")->click();
    QCOMPARE(widget.page(), 2);
    m_animations->advance(6000);   // the ten seconds began again at the click
    QCOMPARE(widget.page(), 2);
    button(&widget, "ButtonBack")->click();
    QCOMPARE(widget.page(), 1);
    // Going back does not stop the tour: page 1 leads on to page 2 again once its time has passed.
    m_animations->advance(gui::widget::FeatureUpdates::kPageMsecs + 100);
    QCOMPARE(widget.page(), 2);
}

void tst_FeatureUpdates::manualTourOnlyByButtons()
{
    dv::FeatureUpdates::setPages(pages(6));
    gui::dialog::FeatureUpdates dialog(m_mainWindow.get(), false);
    dialog.show();
    auto *pagesWidget = dialog.findChild<gui::widget::FeatureUpdates *>();
    // The manual tour swaps the buttons, with Cancel in the place of Postpone. Visibility is
    // meaningful only after show(), as a child of a hidden dialog is never visible.
    QVERIFY(!button(&dialog, "ButtonPostpone")->isVisible());
    QVERIFY(button(&dialog, "ButtonCancel")->isVisible());
    // Long enough for the automatic tour to have shown three pages and closed; here neither the
    // page nor the dialog may change.
    m_animations->advance(3 * gui::widget::FeatureUpdates::kPageMsecs);
    QCOMPARE(pagesWidget->page(), 1);
    QVERIFY(dialog.isVisible());
    button(&dialog, "ButtonNext")->click();
    button(&dialog, "ButtonNext")->click();
    QCOMPARE(pagesWidget->page(), 3);
    QVERIFY(!button(&dialog, "ButtonNext")->isEnabled());
}

void tst_FeatureUpdates::emptyManualTour()
{
    gui::widget::FeatureUpdates widget(nullptr, false);
    widget.show();
    // The page number starts at 1 even without pages, so it is already beyond the count of 0. Next
    // is disabled when the page equals the count, as on page 3 of 3, and that does not happen
    // here.
    QCOMPARE(labelText(&widget, "WidgetTracker"), QStringLiteral("1 of 0"));
    QVERIFY(!button(&widget, "ButtonBack")->isEnabled());
    QVERIFY(button(&widget, "ButtonNext")->isEnabled());
    button(&widget, "ButtonNext")->click();
    QCOMPARE(widget.page(), 2);
    QCOMPARE(labelText(&widget, "WidgetTracker"), QStringLiteral("2 of 0"));
}

void tst_FeatureUpdates::controllerNeedsPagesAndAParent()
{
    gui::FeatureUpdatesController_ *controller = gui::FeatureUpdatesController_::instance();
    bool opened = false;
    // No parent yet.
    dv::FeatureUpdates::setPages(pages(2));
    // The answer hides any dialog that does appear, so a failure is reported at the check below
    // instead of leaving the test stuck in the modal loop.
    whileModal([controller] { controller->onNewVersionDetected(); }, [](QWidget *modal) { modal->hide(); }, &opened);
    QVERIFY(!opened);
    QVERIFY(!controller->dialog());
    // No pages.
    controller->setParent(m_mainWindow.get());
    // The parent is set now, so the missing pages alone keep the dialog away. Neither refusal may
    // count as the run's one offer, because the next test still expects it.
    dv::FeatureUpdates::setPages({});
    whileModal([controller] { controller->onNewVersionDetected(); }, [](QWidget *modal) { modal->hide(); }, &opened);
    QVERIFY(!opened);
    QVERIFY(!controller->dialog());
}

void tst_FeatureUpdates::controllerOffersOncePerRun()
{
    gui::FeatureUpdatesController_ *controller = gui::FeatureUpdatesController_::instance();
    controller->setParent(m_mainWindow.get());
    dv::FeatureUpdates::setPages(pages(4));
    // Cleared first, so that the true read further down can only come from the click on Postpone.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::FEATURE_UPDATES_POSTPONED, false);
    bool opened = false;
    // onNewVersionDetected() returns only after the dialog closes, so the click has to be made
    // through whileModal().
    whileModal([controller] { controller->onNewVersionDetected(); },
               [](QWidget *modal) { button(modal, "ButtonPostpone")->click(); }, &opened);
    QVERIFY(opened);
    // The controller keeps the dialog after it was postponed: it is hidden, not destroyed, and
    // still belongs to the main window.
    QVERIFY(controller->dialog());
    QVERIFY(controller->dialog()->parentWidget() == m_mainWindow.get());
    QVERIFY(!controller->dialog()->isVisible());
    QCOMPARE(HbDataStore_::instance()->currentState<bool>(HbCurrentState::FEATURE_UPDATES_POSTPONED), true);
    QVERIFY(noticeShown(kPostponed));

    // Parent and pages are unchanged, so only the earlier offer can be the reason that nothing
    // opens.
    whileModal([controller] { controller->onNewVersionDetected(); }, [](QWidget *modal) { modal->hide(); }, &opened);
    QVERIFY(!opened);
}

void tst_FeatureUpdates::actionsWithoutDialog()
{
    // Called for its effect, not its result: the controller must exist before the actions are
    // triggered, also when this test runs alone.
    gui::FeatureUpdatesController_::instance();
    // The actions are triggered directly, with no tour on screen, so the stored state and the
    // notice must not depend on an open dialog. Cancel stores false and Postpone then true, which
    // shows a change in each direction.
    actionById(HbAction::FEATURE_UPDATES_CANCELLED)->trigger();
    QCOMPARE(HbDataStore_::instance()->currentState<bool>(HbCurrentState::FEATURE_UPDATES_POSTPONED), false);
    QVERIFY(noticeShown(kCancelled));
    actionById(HbAction::FEATURE_UPDATES_POSTPONED)->trigger();
    QCOMPARE(HbDataStore_::instance()->currentState<bool>(HbCurrentState::FEATURE_UPDATES_POSTPONED), true);
}

// The on-demand tour's Cancel reaches the controller like the offered one's.
void tst_FeatureUpdates::onDemandTour()
{
    dv::FeatureUpdates::setPages(pages(2));
    // Starts as true, so that the false expected at the end proves Cancel reached the controller.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::FEATURE_UPDATES_POSTPONED, true);
    auto *tour = new gui::dialog::FeatureUpdates(m_mainWindow.get(), false);
    // The dialog is not made by the controller here, so the test connects its signal by hand. The
    // click then goes from the button through the dialog's signal to the controller's slot, which
    // clears the flag.
    connect(tour, &gui::dialog::FeatureUpdates::buttonCancelClicked, gui::FeatureUpdatesController_::instance(),
            &gui::FeatureUpdatesController_::onActionFeatureUpdatesCancelled);
    bool opened = false;
    whileModal([tour] { tour->exec(); }, [](QWidget *modal) { button(modal, "ButtonCancel")->click(); }, &opened);
    QVERIFY(opened);
    QCOMPARE(HbDataStore_::instance()->currentState<bool>(HbCurrentState::FEATURE_UPDATES_POSTPONED), false);
    // The main window would otherwise keep this child until the end of the run.
    delete tour;
}

QM_TEST_WIDGETS_MAIN(tst_FeatureUpdates)
#include "tst_FeatureUpdates.moc"
