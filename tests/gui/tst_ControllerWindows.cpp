// SPDX-License-Identifier: MIT
#include "common/Configuration.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/ScriptedRecorder.h"
#include "common/NotificationWindows.h"
#include "common/TemporaryProfile.h"
#include "app/HbSystemTrayIcon.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "core/HbSystemSignals.h"
#include "data/HbDataStore.h"
#include "gui/Controller.h"
#include "gui/dialog/DialogOnboarding.h"
#include "gui/dialog/Main.h"
#include "gui/dialog/MainScreen.h"
#include "gui/dialog/StatusPanel.h"
#include "gui/framework/HbBalloonToolTip.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "gui/widget/ScreenPreferences.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <memory>

using gui::Controller_;
using gui::dialog::MainScreen;

namespace {
constexpr int kAllAttributes = 63;

QAction *action(int id)
{
    return actionById(id);
}

// Objects handed to deleteLater() normally wait for control to return to the event loop, which
// does not happen inside a test function. The null receiver with the DeferredDelete type delivers
// just those pending deletions, for all objects of this thread, so that a QPointer can be checked
// for null right afterwards.
void deleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The shown windows' labels whose texts contain the part.
QList<const QLabel *> shownLabelsWith(const QString &part)
{
    QList<const QLabel *> found;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        // Closed or hidden windows stay in topLevelWidgets() until they are destroyed, so a notice
        // that has been dismissed must be left out here. Only the window's visibility counts; a
        // label hidden inside a shown window is still returned.
        if (!window->isVisible())
            continue;
        const QList<QLabel *> labels = window->findChildren<QLabel *>();
        for (const QLabel *label : labels) {
            if (label->text().contains(part))
                found.append(label);
        }
    }
    return found;
}

QStringList shownTextsWith(const QString &part)
{
    QStringList texts;
    for (const QLabel *label : shownLabelsWith(part))
        texts.append(label->text());
    return texts;
}

// A word-wrapped label's text in the lines it is laid out in at that width, as the label
// lays it out.
QStringList laidOutLines(const QLabel *label, int width)
{
    QTextDocument document;
    // The default document margin would take space from the given width and move the line breaks.
    document.setDocumentMargin(0);
    document.setDefaultFont(label->font());
    document.setPlainText(label->text());
    document.setTextWidth(width);
    document.size();   // lays the document out
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Plain text gives one block for each paragraph, and every block has its own layout. A
        // line's textStart() counts from the start of its block, which is why the text is cut from
        // block.text() and not from the whole document.
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.append(block.text().mid(line.textStart(), line.textLength()));
        }
    }
    return lines;
}
} // namespace

// Drives the one Controller_ instance through its actions and checks which windows, settings and
// log lines result. Qt Test runs the slots in declaration order, and they share the controller,
// the data store and a hand-driven clock, so order matters: the panel created by the first test is
// the one that carries the welcome balloon in the second. Delayed reactions happen only when
// m_clock is advanced, so a test that ends with a request pending advances the clock before it
// returns. Tests that remove the panel bring it back at the end.
class tst_ControllerWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    // First: the first evaluation of the process waits a second.
    void firstEvaluationWaitsASecond();
    void welcomeBalloonOpensTheTour();
    void requestsSwitchSettingActionsAndPanel();
    void hiddenPanelWithoutATrayShowsTheWayBack_data();
    void hiddenPanelWithoutATrayShowsTheWayBack();
    void sitStandUpdateRefreshesThePanel_data();
    void sitStandUpdateRefreshesThePanel();
    void preferencesScreenFollowsARequest();
    void screens_data();
    void screens();
    void settingsFeatures_data();
    void settingsFeatures();
    void showMainRestoresAMinimizedWindow();
    void trayActivation_data();
    void trayActivation();
    void sameThemeDoesNotRestart();
    void preferencesThemeReachesTheController();
    void onboardingOneAtATime();

private:
    std::unique_ptr<test::ManualClock> m_clock;
    // Not owned: the pointer comes from Controller_::instance() and is set in initTestCase(),
    // before any test uses it.
    Controller_ *m_controller = nullptr;
};

void tst_ControllerWindows::initTestCase()
{
    QVERIFY(test::scriptedRecorder());
    // Several tests observe the controller through method trace lines such as
    // "Controller_::shouldShowStatusPanel ()", so the log has to be at its most detailed level.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    // Sit-stand switched on activates a second later.
    QVERIFY(test::declineSitStandWizard());
    // The clock and the stored state below are put in place before Controller_::instance() is
    // called, so the controller meets them from its start.
    m_clock = std::make_unique<test::ManualClock>();
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::APP_FIRST_RUN, false);
    store->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, kAllAttributes);
    store->setSetting(HbSetting::DISPLAY_STATUS_PANEL, true);
    m_controller = Controller_::instance();
    // Whatever session runs the test: a local desktop.
    HbSystemSignals_::instance()->setForcedDesktopRemote(false);
    HbSystemSignals_::instance()->onCheckDesktopType();
}

// Runs after each test function and each data row, also after a failed one. Hiding the main window
// gives the next row a known start: trayActivation() and preferencesScreenFollowsARequest() check
// that it is still hidden before something shows it.
void tst_ControllerWindows::cleanup()
{
    m_controller->mainDialog()->hide();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_ControllerWindows::firstEvaluationWaitsASecond()
{
    const test::LogReader log;
    // Each call counts again over everything logged since the reader was created, so the results
    // add up: 0 while waiting, 1 after the delay, 2 after the last trigger.
    const auto evaluations = [&log] {
        return log.newMessages(QStringLiteral("gui.Controller"))
            .count(QStringLiteral("Controller_::shouldShowStatusPanel ()"));
    };
    // Brings the actions up to date first, because a disabled QAction ignores trigger() and the
    // requests below would be lost.
    m_controller->updateFromModuleAttributes();
    QVERIFY(action(HbAction::DISPLAY_STATUSPANEL)->isEnabled());
    triggerAction(HbAction::DISPLAY_STATUSPANEL);
    m_clock->advance(500);
    // A second request halfway through the wait. It must neither add an evaluation nor restart the
    // second: at 500 + 499 = 999 ms nothing has run, and at 1000 ms exactly one evaluation has. A
    // restarted wait would end only at 1500 ms.
    triggerAction(HbAction::DISPLAY_STATUSPANEL);
    m_clock->advance(499);
    QCOMPARE(evaluations(), 0);
    QVERIFY(!m_controller->statusPanel());
    m_clock->advance(1);
    QCOMPARE(evaluations(), 1);
    QVERIFY(m_controller->statusPanel());
    QVERIFY(m_controller->statusPanel()->isVisible());
    QCOMPARE(m_controller->statusPanel()->parentWidget(), m_controller->mainDialog());
    // From now on at once.
    triggerAction(HbAction::DISPLAY_STATUSPANEL);
    // The clock is not advanced between the trigger and this count, which proves that the
    // evaluation is now immediate.
    QCOMPARE(evaluations(), 2);
}

// Depends on firstEvaluationWaitsASecond() having left its panel open.
void tst_ControllerWindows::welcomeBalloonOpensTheTour()
{
    // The first panel of the run, the tour not taken yet: the panel invites.
    QVERIFY(m_controller->statusPanel());
    QVERIFY(!HbDataStore_::instance()->setting<bool>(HbSetting::ONBOARDING_COMPLETED));
    QApplication::processEvents();
    QVERIFY(HbBalloonToolTip::isToolTipShown());
    auto *tour = HbBalloonToolTip::current()->findChild<QPushButton *>(QStringLiteral("StatusPanelTooltipButtonTour"));
    QVERIFY(tour);
    tour->click();
    QVERIFY(!HbBalloonToolTip::isToolTipShown());
    // The click closes the balloon at once but opens the dialog only through the clock, one
    // millisecond later. Both sides of that delay are checked.
    QVERIFY(!m_controller->onboardingDialog());
    m_clock->advance(1);
    QPointer<gui::dialog::DialogOnboarding> dialog = m_controller->onboardingDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    dialog->close();
    // Closing only schedules the deletion; without this call the QPointer would still be set.
    deleteLaterNow();
    QVERIFY(!dialog);
}

// The setting and the visibility of the two opposite request actions change within the trigger
// itself, while the panel follows one millisecond later. The checks are placed before and after
// each advance to keep that order.
void tst_ControllerWindows::requestsSwitchSettingActionsAndPanel()
{
    QVERIFY(m_controller->statusPanel());
    QPointer<gui::dialog::StatusPanel> panel = m_controller->statusPanel();
    triggerAction(HbAction::HIDE_STATUSPANEL_REQUEST);
    QVERIFY(!HbDataStore_::instance()->setting<bool>(HbSetting::DISPLAY_STATUS_PANEL));
    QVERIFY(action(HbAction::SHOW_STATUSPANEL_REQUEST)->isVisible());
    QVERIFY(!action(HbAction::HIDE_STATUSPANEL_REQUEST)->isVisible());
    m_clock->advance(1);
    QVERIFY(!m_controller->statusPanel());
    // The controller has already let go of the panel, but the object itself lives until its
    // deferred deletion. The QPointer shows that it is really destroyed and not just forgotten.
    deleteLaterNow();
    QVERIFY(!panel);

    triggerAction(HbAction::SHOW_STATUSPANEL_REQUEST);
    QVERIFY(HbDataStore_::instance()->setting<bool>(HbSetting::DISPLAY_STATUS_PANEL));
    QVERIFY(!action(HbAction::SHOW_STATUSPANEL_REQUEST)->isVisible());
    QVERIFY(action(HbAction::HIDE_STATUSPANEL_REQUEST)->isVisible());
    QVERIFY(!m_controller->statusPanel());
    m_clock->advance(1);
    QVERIFY(m_controller->statusPanel());
    QVERIFY(m_controller->statusPanel()->isVisible());
}

// "Hide status panel" where there is no tray takes the panel's menu, and with it the only
// Exit, away: the user is told at once how the panel comes back and how to quit. With a tray
// its menu holds both, and nothing is said.
void tst_ControllerWindows::hiddenPanelWithoutATrayShowsTheWayBack_data()
{
    QTest::addColumn<bool>("tray");
    QTest::newRow("no tray") << false;
    QTest::newRow("tray") << true;
}

void tst_ControllerWindows::hiddenPanelWithoutATrayShowsTheWayBack()
{
    QFETCH(bool, tray);
    HbSystemTrayIcon_::setAvailabilityProbe([tray] { return tray; });
    // QVERIFY and QCOMPARE return from the function on failure, so a plain call at the end could
    // be skipped and leave the forced tray answer to later tests.
    const auto restoreProbe = qScopeGuard([] { HbSystemTrayIcon_::setAvailabilityProbe(nullptr); });
    // Notices left by an earlier row or test would be found by the text search below and spoil the
    // count.
    test::deleteNotificationWindows();
    triggerAction(HbAction::SHOW_STATUSPANEL_REQUEST);
    m_clock->advance(1000);   // run alone: the first evaluation of the process waits a second
    QVERIFY(m_controller->statusPanel());

    triggerAction(HbAction::HIDE_STATUSPANEL_REQUEST);
    m_clock->advance(1);
    QVERIFY(!m_controller->statusPanel());
    QApplication::processEvents();
    const QStringList notices = shownTextsWith(QStringLiteral("quillmaren -quit"));
    if (!tray) {
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.constFirst().contains(QStringLiteral("start Quillmaren"))
                     && notices.constFirst().contains(QStringLiteral("Preferences")),
                 qPrintable(notices.constFirst()));
        // The command to type stays whole on one line at every width that holds it: where the
        // text breaks depends on the desktop's fonts.
        const QString command = QStringLiteral("quillmaren -quit");
        const QLabel *notice = shownLabelsWith(command).constFirst();
        QVERIFY(notice->wordWrap());
        // Tries every width from just above the command's own up to twice the label's. If the
        // command measures 120 px and the label is 300 px wide, that is 121 to 600. A break inside
        // the command at any of them leaves no single line containing it, and the check fails with
        // that width and its lines.
        for (int width = notice->fontMetrics().horizontalAdvance(command) + 1; width <= 2 * notice->width(); ++width) {
            const QStringList lines = laidOutLines(notice, width);
            QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), [&command](const QString &line) { return line.contains(command); }),
                     qPrintable(QStringLiteral("%1 px: %2").arg(width).arg(lines.join(QStringLiteral(" | ")))));
        }
    } else {
        QVERIFY2(notices.isEmpty(), qPrintable(notices.join(u'|')));
    }
    test::deleteNotificationWindows();
    triggerAction(HbAction::SHOW_STATUSPANEL_REQUEST);
    m_clock->advance(1);
    QVERIFY(m_controller->statusPanel());
}

// A refresh is expected only when the state after the update differs from the one before. Progress
// 0 ends with the feature on and 101 with it off, so false with 0 gives one refresh, and true with
// 0 gives none.
void tst_ControllerWindows::sitStandUpdateRefreshesThePanel_data()
{
    QTest::addColumn<bool>("enabledBefore");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("refreshes");

    QTest::newRow("switched on") << false << 0 << 1;
    QTest::newRow("stays on") << true << 0 << 0;
    QTest::newRow("switched off") << true << 101 << 1;
    QTest::newRow("stays off") << false << 101 << 0;
}

// The panel shows sit-stand or not: a change of the feature refreshes it.
void tst_ControllerWindows::sitStandUpdateRefreshesThePanel()
{
    QFETCH(bool, enabledBefore);
    QFETCH(int, progress);
    QFETCH(int, refreshes);

    // Earlier tests leave a panel behind; this branch serves a run of this test alone, where the
    // first evaluation still has its second to wait.
    if (!m_controller->statusPanel()) {
        triggerAction(HbAction::DISPLAY_STATUSPANEL);
        m_clock->advance(1000);
    }
    QVERIFY(m_controller->statusPanel());
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, progress);
    store->setSetting(HbSetting::SITSTAND_ENABLED, enabledBefore);
    // Created after the setup, so that refreshes caused by storing the starting values are not
    // counted.
    const test::LogReader log;
    triggerAction(HbAction::SITSTAND_UPDATE);
    QCOMPARE(log.newLines().filter(QStringLiteral("StatusPanel::refresh ()")).size(), refreshes);
    m_clock->advance(1000);   // the sit-stand controller follows
    // Progress is shared state, and 101 must not stay behind for later tests.
    store->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, 0);
}

// Covers both cases: with preferences as the current screen a request brings up the window, with
// another screen it leaves the window hidden. showScreen() alone only selects the screen, as the
// last visibility check relies on.
void tst_ControllerWindows::preferencesScreenFollowsARequest()
{
    gui::dialog::Main *main = m_controller->mainDialog();
    main->showScreen(MainScreen::PREFERENCES);
    triggerAction(HbAction::HIDE_STATUSPANEL_REQUEST);
    // The screen is shown again (with the main window) so that it reads the new value.
    QVERIFY(main->isVisible());
    QCOMPARE(main->currentScreen(), int(MainScreen::PREFERENCES));
    main->hide();
    main->showScreen(MainScreen::DASHBOARD);
    triggerAction(HbAction::SHOW_STATUSPANEL_REQUEST);
    QVERIFY(!main->isVisible());
    // Carries out the pending show request, so the panel is back for the tests that follow.
    m_clock->advance(1);
}

void tst_ControllerWindows::screens_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("screen");
    QTest::newRow("dashboard") << int(HbAction::SHOW_DASHBOARD) << int(MainScreen::DASHBOARD);
    QTest::newRow("exercises") << int(HbAction::SHOW_EXERCISES) << int(MainScreen::BREAKS_AND_EXERCISES);
    QTest::newRow("breaks") << int(HbAction::SHOW_BREAKS) << int(MainScreen::BREAKS_AND_EXERCISES);
    QTest::newRow("sit-stand") << int(HbAction::SHOW_SITSTAND) << int(MainScreen::SITSTAND);
    QTest::newRow("help") << int(HbAction::SHOW_HELP) << int(MainScreen::HELP);
    QTest::newRow("settings") << int(HbAction::SHOW_SETTINGS) << int(MainScreen::PREFERENCES);
    QTest::newRow("account") << int(HbAction::SHOW_ACCOUNT) << int(MainScreen::ACCOUNT);
    QTest::newRow("create hotkey") << int(HbAction::SHOW_SCREEN_CREATE_HOTKEY) << int(MainScreen::SITSTAND);
}

void tst_ControllerWindows::screens()
{
    QFETCH(int, command);
    QFETCH(int, screen);
    gui::dialog::Main *main = m_controller->mainDialog();
    // Neighbouring rows can lead to the same screen, such as exercises and breaks. Without this
    // reset the second would pass even if its action did nothing.
    main->showScreen(MainScreen::INVALID_VALUE);
    m_controller->updateFromModuleAttributes();
    // Comes after the update, which may set the action's state itself; a disabled action would
    // ignore trigger().
    action(command)->setEnabled(true);
    action(command)->trigger();
    QVERIFY(main->isVisible());
    QCOMPARE(main->currentScreen(), screen);
}

// The target is the first visible of breaks, sit-stand and settings, in that order, with the
// account screen as the fallback. In the second row sit-stand and settings are both visible, and
// sit-stand wins.
void tst_ControllerWindows::settingsFeatures_data()
{
    QTest::addColumn<bool>("breaks");
    QTest::addColumn<bool>("sitStand");
    QTest::addColumn<bool>("settings");
    QTest::addColumn<int>("screen");
    QTest::newRow("breaks") << true << true << true << int(MainScreen::BREAKS_AND_EXERCISES);
    QTest::newRow("sit-stand") << false << true << true << int(MainScreen::SITSTAND);
    QTest::newRow("preferences") << false << false << true << int(MainScreen::PREFERENCES);
    QTest::newRow("account") << false << false << false << int(MainScreen::ACCOUNT);
}

void tst_ControllerWindows::settingsFeatures()
{
    QFETCH(bool, breaks);
    QFETCH(bool, sitStand);
    QFETCH(bool, settings);
    QFETCH(int, screen);
    action(HbAction::SHOW_BREAKS)->setVisible(breaks);
    action(HbAction::SHOW_SITSTAND)->setVisible(sitStand);
    action(HbAction::SHOW_SETTINGS)->setVisible(settings);
    action(HbAction::SHOW_SETTINGS_FEATURES)->setEnabled(true);
    action(HbAction::SHOW_SETTINGS_FEATURES)->trigger();
    QVERIFY(m_controller->mainDialog()->isVisible());
    QCOMPARE(m_controller->mainDialog()->currentScreen(), screen);
    // Hands the actions back to the module attributes after this row has forced their visibility.
    m_controller->updateFromModuleAttributes();
}

void tst_ControllerWindows::showMainRestoresAMinimizedWindow()
{
    gui::dialog::Main *main = m_controller->mainDialog();
    main->show();
    // Sets both flags because a minimized window can remember being maximized. Clearing only the
    // minimized one would bring it back maximized, which the last check rejects.
    main->setWindowState(Qt::WindowMinimized | Qt::WindowMaximized);
    triggerAction(HbAction::SHOW_DIALOG_MAIN);
    QVERIFY(main->isVisible());
    QVERIFY(!(main->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)));
}

void tst_ControllerWindows::trayActivation_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("shown");
    QTest::newRow("trigger") << int(QSystemTrayIcon::Trigger) << true;
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << true;
    QTest::newRow("context") << int(QSystemTrayIcon::Context) << false;
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << false;
    QTest::newRow("unknown") << int(QSystemTrayIcon::Unknown) << false;
}

void tst_ControllerWindows::trayActivation()
{
    QFETCH(int, reason);
    QFETCH(bool, shown);
    m_controller->onSystemTrayIconActivated(QSystemTrayIcon::ActivationReason(reason));
    // The reaction is delayed by one millisecond, even for the reasons that show the window.
    QVERIFY(!m_controller->mainDialog()->isVisible());
    m_clock->advance(1);
    QCOMPARE(m_controller->mainDialog()->isVisible(), shown);
}

void tst_ControllerWindows::sameThemeDoesNotRestart()
{
    HbDataStore_::instance()->setSetting(HbSetting::FOLLOW_SYSTEM_THEME, false);
    QSignalSpy restarts(action(HbAction::RESTART), &QAction::triggered);
    m_controller->onAppThemeChanged(HbThemeManager_::instance()->currentTheme());
    // Gives a delayed restart time to fire; checking at once could miss it.
    m_clock->advance(10);
    QCOMPARE(restarts.count(), 0);
}

void tst_ControllerWindows::preferencesThemeReachesTheController()
{
    HbDataStore_ *store = HbDataStore_::instance();
    QVERIFY(HbThemeManager_::instance()->setTheme(HbTheme::DARK));
    // Set before the screen is shown, so that the combo box starts on following the system.
    // Choosing the dark entry is then a real change of index, without which QComboBox emits no
    // currentIndexChanged.
    store->setSetting(HbSetting::FOLLOW_SYSTEM_THEME, true);
    gui::dialog::Main *main = m_controller->mainDialog();
    main->show();
    main->showScreen(MainScreen::PREFERENCES);
    auto *preferences = qobject_cast<gui::widget::ScreenPreferences *>(main->screenWidget(MainScreen::PREFERENCES));
    QVERIFY(preferences);
    QVERIFY(preferences->isVisible());
    const test::LogReader log;
    QSignalSpy restarts(action(HbAction::RESTART), &QAction::triggered);
    // The theme in use, chosen in place of following the system: stored, and no restart.
    preferences->themeCombo()->setCurrentIndex(preferences->themeCombo()->findData(int(HbTheme::DARK)));
    QVERIFY(log.newMessages(QStringLiteral("gui.Controller")).contains(QStringLiteral("Controller_::onAppThemeChanged ()")));
    QVERIFY(!store->setting<bool>(HbSetting::FOLLOW_SYSTEM_THEME));
    m_clock->advance(10);
    QCOMPARE(restarts.count(), 0);
}

// A second request keeps the open dialog. Closing it clears the controller's pointer at once,
// before the object is deleted, and the next request creates a new dialog.
void tst_ControllerWindows::onboardingOneAtATime()
{
    triggerAction(HbAction::SHOW_ONBOARDING);
    QPointer<gui::dialog::DialogOnboarding> first = m_controller->onboardingDialog();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    triggerAction(HbAction::SHOW_ONBOARDING);
    QCOMPARE(m_controller->onboardingDialog(), first.data());
    first->close();
    QVERIFY(!m_controller->onboardingDialog());
    deleteLaterNow();
    triggerAction(HbAction::SHOW_ONBOARDING);
    QVERIFY(m_controller->onboardingDialog());
    QVERIFY(m_controller->onboardingDialog() != first.data());
    m_controller->onboardingDialog()->close();
}

// The .moc include below is needed because the Q_OBJECT class is defined in this source file;
// without it the class would have no meta-object code to find its test slots by.
QM_TEST_WIDGETS_MAIN(tst_ControllerWindows)
#include "tst_ControllerWindows.moc"
