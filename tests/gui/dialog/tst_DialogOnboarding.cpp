// SPDX-License-Identifier: MIT
#include "common/ManualClock.h"
#include "common/RegisteredActions.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/dialog/DialogOnboarding.h"
#include "gui/dialog/NavigatorOnboarding.h"
#include "gui/framework/HbAspectRatioImage.h"
#include "gui/framework/HbPushButton.h"
#include "gui/widget/OnboardingStatusPanel.h"
#include "gui/widget/OnboardingSvgWidget.h"
#include "gui/widget/OnboardingTextDisplay.h"
#include "recorder/HbRecorder.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using gui::dialog::DialogOnboarding;
using gui::widget::OnboardingTextDisplay;

// Each case gets a fresh ten-page tour, but completion lives in the shared data store and has to
// be reset along with it. The helpers click the real buttons, so page changes take the same path
// as for a user. Closing because of inactivity and opening the help both depend on m_clock, and
// nothing of either happens until a case advances it.
class tst_DialogOnboarding : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construction();
    void slides();
    void statusPanelRows();
    void svgKeepsItsProportions();
    void previousButtonFollowsHistory();
    void lastPageStoresCompletion();
    void finishOpensHelpAndCloses();
    void inactivityCloses();
    void inputKeepsOnlyTheActiveTourOpen_data();
    void inputKeepsOnlyTheActiveTourOpen();
    void secondShowRaisesTheOpenTour();

private:
    // Null if no button has that name; next() and previous() pass the result on without a check.
    HbPushButton *button(const QString &name) const { return m_dialog->findChild<HbPushButton *>(name); }
    QString progress() const { return m_dialog->findChild<gui::dialog::ProgressText *>()->text(); }
    void next() { QTest::mouseClick(button(QStringLiteral("OnboardingNextBtn")), Qt::LeftButton); }
    void previous() { QTest::mouseClick(button(QStringLiteral("OnboardingPrevBtn")), Qt::LeftButton); }
    // Reads the store and not the dialog, so it still works after the tour has closed.
    bool completed() const { return HbDataStore_::instance()->setting(HbSetting::ONBOARDING_COMPLETED).toBool(); }
    void showActive(QWidget *window);

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::RegisteredActions> m_actions;
    // The tour can delete itself on closing. QPointer then turns null, which keeps the delete in
    // cleanup() from freeing it twice.
    QPointer<DialogOnboarding> m_dialog;
};

void tst_DialogOnboarding::initTestCase()
{
    QVERIFY(test::scriptedRecorder());
}

void tst_DialogOnboarding::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_actions = std::make_unique<test::RegisteredActions>();
    m_actions->add(HbAction::SHOW_HELP);
    // A completion stored by an earlier case would let lastPageStoresCompletion() see the flag
    // before its last page.
    HbDataStore_::instance()->setSetting(HbSetting::ONBOARDING_COMPLETED, false);
    // There is no parent to own the tour, so cleanup() has to delete it unless it has deleted
    // itself.
    m_dialog = new DialogOnboarding(nullptr);
}

void tst_DialogOnboarding::cleanup()
{
    // The tour goes before the actions and the clock, which were there when it was built. Deleting
    // a null pointer is allowed, so this also fits a tour that is already gone.
    delete m_dialog;
    m_actions.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_DialogOnboarding::showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    // A failure here is recorded but leaves just this helper; the calling case carries on.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void tst_DialogOnboarding::construction()
{
    QCOMPARE(m_dialog->objectName(), QStringLiteral("GuiDialogOnboarding"));
    // This attribute is the reason the fixture creates the tour with new and not on the stack.
    QVERIFY(m_dialog->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!m_dialog->hasCustomTitleBar());
    QCOMPARE(m_dialog->size(), QSize(550, 600));
    QCOMPARE(m_dialog->findChild<gui::dialog::NavigatorOnboarding *>()->pageCount(), 10);
    QCOMPARE(button(QStringLiteral("OnboardingPrevBtn"))->text(), QStringLiteral("< Previous"));
    QCOMPARE(button(QStringLiteral("OnboardingNextBtn"))->text(), QStringLiteral("Next >"));
    QCOMPARE(progress(), QStringLiteral("Page 1 of 10"));
    // The tour must be shown before the next check, since a child of a hidden window is not
    // visible whatever its own state.
    m_dialog->show();
    QVERIFY(!button(QStringLiteral("OnboardingPrevBtn"))->isVisible());
}

void tst_DialogOnboarding::slides()
{
    // The order matters: the position of a name is compared with the navigator's current index.
    const QStringList names = {
        "SlideQuillmarenIntro", "SlideAppIntro", "SlideMicropause", "SlideWellbeingBreak", "SlideSitStand",
        "SlideAppOverview", "SlideStatusPanel", "SlideBreakReassurance", "SlideMainWindow", "SlideConclusion"};
    auto *navigator = m_dialog->findChild<gui::dialog::NavigatorOnboarding *>();
    // Comparing the count catches an additional page, which the search by name would miss.
    QCOMPARE(m_dialog->findChildren<gui::dialog::NavigableOnboarding *>().size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        const auto *page = m_dialog->findChild<gui::dialog::NavigableOnboarding *>(names.at(i));
        QVERIFY2(page, qPrintable(names.at(i)));
        QCOMPARE(navigator->currentIndex(), i);   // in table order
        const bool bitmap = i == 0;
        // isVisibleTo(page) asks whether the child would show if the page did, so the tour need
        // not be on screen.
        QCOMPARE(page->findChild<HbAspectRatioImage *>(QStringLiteral("MainImage"))->isVisibleTo(page), bitmap);
        QCOMPARE(page->findChild<gui::widget::OnboardingSvgWidget *>(QStringLiteral("MainSvg"))->isVisibleTo(page),
                 !bitmap);
        // The status panel page has a panel in place of its text; the other nine have the text and
        // no panel.
        const bool panel = names.at(i) == QLatin1String("SlideStatusPanel");
        QCOMPARE(page->findChild<OnboardingTextDisplay *>(QStringLiteral("MainText"))->isVisibleTo(page), !panel);
        QCOMPARE(page->findChild<gui::widget::OnboardingStatusPanel *>() != nullptr, panel);
        QVERIFY(page->isVisibleTo(navigator));
        navigator->showNextPage();
    }
    const auto *conclusion = m_dialog->findChild<gui::dialog::NavigableOnboarding *>(names.last());
    // Searched below the last page, because other pages have a child called "MainText" too.
    const QString last = conclusion->findChild<OnboardingTextDisplay *>(QStringLiteral("MainText"))->text();
    QVERIFY(last.contains(QStringLiteral("Click \"Open Help\"")));
}

void tst_DialogOnboarding::statusPanelRows()
{
    gui::widget::OnboardingStatusPanel panel;
    const QStringList icons = {"OnboardingButtonWellbeingScore", "OnboardingButtonMicroBreak",
                               "OnboardingButtonWellbeingBreak", "OnboardingButtonDailyUsage",
                               "OnboardingButtonSitStand"};
    for (const QString &name : icons)
        QVERIFY2(panel.findChild<QWidget *>(name), qPrintable(name));
    QCOMPARE(panel.findChild<HbPushButton *>(icons.first())->text(), QStringLiteral("9.1"));
    const QList<OnboardingTextDisplay *> headings =
        panel.findChildren<OnboardingTextDisplay *>(QStringLiteral("IconHeadingDisplay"));
    // The count is checked before first() and last() are used, because both need a list that is
    // not empty. The children come in the order they were added, so these two also fix the ends of
    // the row order.
    QCOMPARE(headings.size(), 5);
    QCOMPARE(headings.first()->text(), QStringLiteral("Wellbeing score"));
    QCOMPARE(headings.last()->text(), QStringLiteral("Sit-stand reminder"));
    QCOMPARE(panel.findChildren<OnboardingTextDisplay *>(QStringLiteral("IconTextDisplay")).size(), 5);
}

void tst_DialogOnboarding::svgKeepsItsProportions()
{
    gui::widget::OnboardingSvgWidget svg;
    svg.load(QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="560" height="240"/>)"));
    QVERIFY(svg.hasHeightForWidth());
    // The ratio is kept: 490 x 240 / 560 = 210.
    QCOMPARE(svg.heightForWidth(490), 210);
    // So small a minimum lets a layout shrink the picture below its own size.
    QCOMPARE(svg.minimumSize(), QSize(1, 1));
    svg.setBorderRadius(20);
    svg.resize(100, 50);
    // A resize of a hidden widget is delivered when it is shown, so the mask is read after this
    // call.
    svg.show();
    QVERIFY(!svg.mask().contains(QPoint(0, 0)));        // the corner is cut
    QVERIFY(svg.mask().contains(QPoint(50, 25)));
}

void tst_DialogOnboarding::previousButtonFollowsHistory()
{
    m_dialog->show();
    HbPushButton *prev = button(QStringLiteral("OnboardingPrevBtn"));
    next();
    QCOMPARE(progress(), QStringLiteral("Page 2 of 10"));
    QVERIFY(prev->isVisible());
    previous();
    QCOMPARE(progress(), QStringLiteral("Page 1 of 10"));
    // Back on the first page there is no history left, so the button disappears again.
    QVERIFY(!prev->isVisible());
}

void tst_DialogOnboarding::lastPageStoresCompletion()
{
    m_dialog->show();
    // Eight clicks, from page 1 to page 9, stop just before the page that stores completion.
    for (int page = 2; page < 10; ++page)
        next();
    QCOMPARE(progress(), QStringLiteral("Page 9 of 10"));
    QVERIFY(!completed());
    next();
    QCOMPARE(progress(), QStringLiteral("Page 10 of 10"));
    QCOMPARE(button(QStringLiteral("OnboardingNextBtn"))->text(), QStringLiteral("Finish"));
    QVERIFY(completed());
    previous();
    QCOMPARE(button(QStringLiteral("OnboardingNextBtn"))->text(), QStringLiteral("Next >"));
    QCOMPARE(progress(), QStringLiteral("Page 9 of 10"));
    // Leaving the last page does not take the completion back.
    QVERIFY(completed());
    // Coming forward again stores it once more.
    HbDataStore_::instance()->setSetting(HbSetting::ONBOARDING_COMPLETED, false);
    // The flag was put back to false by hand, so a true after this click can only come from
    // reaching the last page again.
    next();
    QVERIFY(completed());
    // Closing on the last page keeps it.
    m_dialog->close();
    QVERIFY(completed());
}

void tst_DialogOnboarding::finishOpensHelpAndCloses()
{
    m_dialog->show();
    QSignalSpy closed(m_dialog.data(), &DialogOnboarding::closed);
    // Nine clicks lead to page 10; the tenth, after the loop, presses the same button as "Finish".
    for (int page = 1; page < 10; ++page)
        next();
    next();
    QCOMPARE(closed.count(), 1);
    // The tour is already closed here, but the help follows from a later step that needs the clock
    // and the event loop.
    QCOMPARE(m_actions->triggered(HbAction::SHOW_HELP), 0);
    m_clock->advance(1);
    QCoreApplication::processEvents();
    QCOMPARE(m_actions->triggered(HbAction::SHOW_HELP), 1);
    // processEvents() does not carry out deferred deletions by itself, so they are sent explicitly
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_dialog.isNull());
}

void tst_DialogOnboarding::inactivityCloses()
{
    m_dialog->show();
    QSignalSpy closed(m_dialog.data(), &DialogOnboarding::closed);
    // The limit is 300000 ms, or five minutes; at 299999 the tour must still be open.
    m_clock->advance(299999);
    QCOMPARE(closed.count(), 0);
    m_clock->advance(1);
    QCOMPARE(closed.count(), 1);
}

void tst_DialogOnboarding::inputKeepsOnlyTheActiveTourOpen_data()
{
    QTest::addColumn<bool>("active");
    QTest::newRow("active tour") << true;
    QTest::newRow("tour in the background") << false;
}

// Input arrives at 200000 ms. For the active tour it restarts the five minutes, so at 300000 just
// 100000 have passed, and it closes at 500000. For a tour in the background the input does not
// count and it closes at 300000; the last advance then shows that it does not report closing
// twice.
void tst_DialogOnboarding::inputKeepsOnlyTheActiveTourOpen()
{
    QFETCH(bool, active);

    QWidget other;
    showActive(m_dialog);
    if (!active)
        showActive(&other);
    QSignalSpy closed(m_dialog.data(), &DialogOnboarding::closed);
    m_clock->advance(200000);
    emit HbRecorder_::instance()->eventDevice();
    m_clock->advance(100000);
    QCOMPARE(closed.count(), active ? 0 : 1);
    m_clock->advance(200000);
    QCOMPARE(closed.count(), 1);
}

void tst_DialogOnboarding::secondShowRaisesTheOpenTour()
{
    DialogOnboarding *tour = DialogOnboarding::showTour(nullptr);
    QVERIFY(tour);
    QVERIFY(tour->isVisible());
    QVERIFY(!tour->parentWidget());
    QCOMPARE(DialogOnboarding::showTour(tour), tour);
    const QWidgetList windows = QApplication::topLevelWidgets();
    // The fixture's own m_dialog is a top-level tour as well but is not shown in this case, so
    // just the visible ones are counted.
    QCOMPARE(std::count_if(windows.cbegin(), windows.cend(), [](QWidget *widget) {
        return qobject_cast<DialogOnboarding *>(widget) && widget->isVisible();
    }), 1);
    // This tour came from showTour() and not from init(), so cleanup() does not know of it.
    delete tour;
}

QM_TEST_WIDGETS_MAIN(tst_DialogOnboarding)
#include "tst_DialogOnboarding.moc"
