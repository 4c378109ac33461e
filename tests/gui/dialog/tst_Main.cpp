// SPDX-License-Identifier: MIT
#include "common/RecordedLinks.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/RegisteredActions.h"
#include "common/NotificationWindows.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "gui/detail/SupportEmail.h"
#include "gui/dialog/Main.h"
#include "gui/framework/HbMessageBox.h"
#include "gui/framework/HbNavigable.h"
#include "gui/framework/HbNavigator.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbSvgButtonState.h"
#include "gui/widget/ScreenPreferences.h"
#include "network/HbSyncController.h"
#include "network/SyncRun.h"
#include "state/MachineSynchronizeStatus.h"
#include "state/SynchronizeStatusState.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QFile>
#include <QTest>
#include <QTimer>

using gui::dialog::Main;
using gui::dialog::MainScreen;

namespace {

void setSyncStatus(int state, bool acknowledged)
{
    state::MachineSynchronizeStatus_ *status = state::MachineSynchronizeStatus_::instance();
    status->setCurrentStateId(state);
    status->setWarningStateAcknowledged(acknowledged);
}

// A synchronisation ends with errors.
void failRun()
{
    QVERIFY(test::endSyncFailed());
}

QList<QWidget *> openPrompts(const Main &main)
{
    QList<QWidget *> prompts;
    for (QWidget *box : main.findChildren<QWidget *>(QStringLiteral("HbMessageBox"))) {
        if (box->isVisible())
            prompts << box;
    }
    return prompts;
}

void pressOn(QWidget *box, const QString &caption)
{
    for (QPushButton *button : box->findChildren<QPushButton *>()) {
        if (button->text() == caption) {
            button->click();
            return;
        }
    }
    QFAIL("no such button");
}

} // namespace

class tst_Main : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construction();
    void showScreen();
    void screensMadeWhenFirstAskedFor();
    void closeOnlyHides();
    void fullReloadOfHiddenWindowKeepsItHidden();
    void createHotkeyPage();
    void doNotDisturbToolTip_data();
    void doNotDisturbToolTip();
    void toolTipReset();
    void checkedButtonNeverOpensTheMenu();
    void uncheckedButtonOpensTheMenu();
    void synchronizeSuccess();
    void synchronizeCancelled();
    void synchronizeFailure_data();
    void synchronizeFailure();
    void busyButtonIgnoresClicks();
    void fourDayPromptNeverTwice();
    void fourDayPromptAfterCancel();
    void shortcutsTriggerLater();
    void synchronizeClickClearsSettingsStatus();
    void syncStatusWarningShowsNoAddressSecrets();

private:
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::RegisteredActions> m_actions;
    std::unique_ptr<Main> m_main;
};

void tst_Main::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    HbMessageBox::initializeButtonCaptions();
}

void tst_Main::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_actions = std::make_unique<test::RegisteredActions>();
    for (int id : {HbAction::SHOW_DASHBOARD, HbAction::SHOW_BREAKS, HbAction::SHOW_SITSTAND, HbAction::SHOW_HELP,
                   HbAction::SHOW_SETTINGS, HbAction::SHOW_ACCOUNT, HbAction::SYNCHRONIZE, HbAction::UPDATE,
                   HbAction::DO_NOT_DISTURB_RESTORE, HbAction::SEND_SUPPORT_EMAIL, HbAction::LOAD_STYLESHEET,
                   HbAction::DIAGNOSTICS_TRACE, HbAction::VIEW_WELLBEING_REPORT_ONLINE})
        m_actions->add(id);
    m_actions->add(HbAction::BREAK_ALERTS_DISABLE_30MIN, QStringLiteral("30 minutes"));
    m_actions->add(HbAction::BREAK_ALERTS_DISABLE_60MIN, QStringLiteral("1 hour"));
    m_actions->add(HbAction::BREAK_ALERTS_DISABLE_120MIN, QStringLiteral("2 hours"));
    m_actions->add(HbAction::BREAK_ALERTS_DISABLE_RESTOFDAY, QStringLiteral("Rest of the day"));
    QVERIFY(test::endSyncCleanly());
    setSyncStatus(SynchronizeStatusState_::STATUS_OK, false);
    m_main = std::make_unique<Main>();
}

void tst_Main::cleanup()
{
    m_main.reset();
    m_actions.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_Main::construction()
{
    QCOMPARE(m_main->objectName(), QStringLiteral("DialogMain"));
    QVERIFY(!m_main->isVisible());
    QCOMPARE(m_main->currentScreen(), int(MainScreen::ACCOUNT));
    const QStringList names = {QStringLiteral("ButtonDashboardToolbar"), QStringLiteral("ButtonBreaks"),
                               QStringLiteral("ButtonSitStand"),         QStringLiteral("ButtonHelp"),
                               QStringLiteral("ButtonPreferences"),      QStringLiteral("ButtonAccount")};
    for (int screen = MainScreen::DASHBOARD; screen <= MainScreen::ACCOUNT; ++screen) {
        HbPushButton *button = m_main->toolbarButton(screen);
        QVERIFY(button);
        QCOMPARE(button->objectName(), names.at(screen));
        QCOMPARE(button->property("screen").toInt(), screen);
        QCOMPARE(button->isChecked(), screen == MainScreen::ACCOUNT);
    }
    QCOMPARE(m_main->screenWidget(MainScreen::ACCOUNT)->objectName(), QStringLiteral("ScreenUser"));
    QCOMPARE(m_main->screenWidget(MainScreen::BREAKS_AND_EXERCISES)->objectName(), QStringLiteral("ScreenBreaks"));
    QCOMPARE(m_main->screenWidget(MainScreen::PREFERENCES)->objectName(), QStringLiteral("ScreenPreferences"));
    QCOMPARE(m_main->screenWidget(MainScreen::DASHBOARD)->objectName(), QStringLiteral("ScreenDashboard"));
    QVERIFY(m_main->isSynchronizeButtonVisible());
    QCOMPARE(m_actions->triggered(HbAction::UPDATE), 0);
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::UPDATE), 1);
}

void tst_Main::showScreen()
{
    m_main->show();
    m_main->showScreen(MainScreen::HELP);
    QCOMPARE(m_main->currentScreen(), int(MainScreen::HELP));
    QVERIFY(m_main->screenWidget(MainScreen::HELP)->isVisible());
    QVERIFY(!m_main->screenWidget(MainScreen::ACCOUNT)->isVisible());
    QVERIFY(m_main->toolbarButton(MainScreen::HELP)->isChecked());
    QVERIFY(!m_main->toolbarButton(MainScreen::ACCOUNT)->isChecked());
    // A key without a screen shows the account screen.
    m_main->showScreen(42);
    QCOMPARE(m_main->currentScreen(), int(MainScreen::ACCOUNT));
    QVERIFY(m_main->toolbarButton(MainScreen::ACCOUNT)->isChecked());
    // The toolbar buttons ask for their screens through their actions. (Without an account
    // the account screen hides the dashboard's.)
    m_main->toolbarButton(MainScreen::HELP)->click();
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SHOW_HELP), 1);
}

// A window that is never opened holds only the screen it starts on; the others are made
// once each when first shown or asked for, and keep their places in the frame.
void tst_Main::screensMadeWhenFirstAskedFor()
{
    HbNavigable *account = m_main->screenWidget(MainScreen::ACCOUNT);
    const QWidget *frame = account->parentWidget();
    QCOMPARE(frame->objectName(), QStringLiteral("Frame"));
    const auto framed = [frame] {
        QList<QWidget *> screens;
        for (int i = 0; i < frame->layout()->count(); ++i)
            screens.append(frame->layout()->itemAt(i)->widget());
        return screens;
    };
    QCOMPARE(framed(), QList<QWidget *>({account}));
    QVERIFY(m_main->findChildren<gui::widget::ScreenPreferences *>().isEmpty());

    m_main->show();
    m_main->showScreen(MainScreen::HELP);
    HbNavigable *help = m_main->screenWidget(MainScreen::HELP);
    m_main->showScreen(MainScreen::DASHBOARD);
    m_main->showScreen(MainScreen::HELP);
    QCOMPARE(m_main->screenWidget(MainScreen::HELP), help);
    // Asked for while another is shown: made, and stays hidden.
    HbNavigable *preferences = m_main->screenWidget(MainScreen::PREFERENCES);
    QCoreApplication::processEvents();
    QVERIFY(!preferences->isVisible());
    QVERIFY(help->isVisible());
    QCOMPARE(framed(), QList<QWidget *>({m_main->screenWidget(MainScreen::DASHBOARD), help, preferences, account}));
    QCOMPARE(m_main->findChildren<gui::widget::ScreenPreferences *>().size(), 1);
    QCOMPARE(m_main->screenWidget(MainScreen::INVALID_VALUE), nullptr);
    QCOMPARE(framed().size(), 4);

    // The theme choice reaches whoever listens to the window.
    QSignalSpy themes(m_main.get(), &Main::appThemeChanged);
    emit qobject_cast<gui::widget::ScreenPreferences *>(preferences)->appThemeChanged(2);
    QCOMPARE(themes.size(), 1);
    QCOMPARE(themes.first().first().toInt(), 2);
}

void tst_Main::closeOnlyHides()
{
    m_main->show();
    m_main->showScreen(MainScreen::HELP);
    QCOMPARE(m_main->size(), QSize(850, 600));
    m_main->resize(600, 400);
    QVERIFY(!m_main->close());
    QVERIFY(!m_main->isVisible());
    m_main->show();
    QCOMPARE(m_main->currentScreen(), int(MainScreen::HELP));
    QCOMPARE(m_main->size(), QSize(850, 600));
    m_main->reject();
    QVERIFY(!m_main->isVisible());
}

void tst_Main::fullReloadOfHiddenWindowKeepsItHidden()
{
    m_main->reload(true);
    QVERIFY(!m_main->isVisible());
    m_main->show();
    m_main->reload(true);
    QVERIFY(m_main->isVisible());
}

void tst_Main::createHotkeyPage()
{
    m_main->show();
    m_main->showScreenCreateHotkey();
    QCOMPARE(m_main->currentScreen(), int(MainScreen::SITSTAND));
    auto *navigator = qobject_cast<HbNavigator *>(m_main->screenWidget(MainScreen::SITSTAND));
    QVERIFY(navigator);
    QCOMPARE(navigator->currentIndex(), 1);
    // Switching away returns the sit-stand place to its first page.
    m_main->showScreen(MainScreen::DASHBOARD);
    QCOMPARE(navigator->currentIndex(), 0);
}

void tst_Main::doNotDisturbToolTip_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0 << true << "Suspend on-screen reminders";
    QTest::newRow("0, disabled") << 0 << false << "On-screen reminders are suspended indefinitely";
    QTest::newRow("30") << 30 << true << "On-screen reminders will resume in 30 min(s)";
    QTest::newRow("60") << 60 << true << "On-screen reminders will resume in 1 hr(s)";
    QTest::newRow("90") << 90 << true << "On-screen reminders will resume in 1 hr(s) and 30 min(s)";
    QTest::newRow("120") << 120 << true << "On-screen reminders will resume in 2 hr(s)";
    QTest::newRow("121") << 121 << true << "On-screen reminders will resume tomorrow";
    QTest::newRow("1439") << 1439 << true << "On-screen reminders will resume tomorrow";
    QTest::newRow("1440") << 1440 << true << "On-screen reminders will resume in 24 hr(s)";
    QTest::newRow("1441") << 1441 << true << "On-screen reminders are suspended indefinitely";
}

void tst_Main::doNotDisturbToolTip()
{
    QFETCH(int, minutes);
    QFETCH(bool, enabled);
    QFETCH(QString, text);

    m_main->setDoNotDisturbEnabled(enabled);
    m_main->onDndTimestampUpdated(minutes);
    QCOMPARE(m_main->doNotDisturbButton()->toolTip(), text);
}

void tst_Main::toolTipReset()
{
    m_main->setDoNotDisturbChecked(true);
    m_main->onDndTimestampUpdated(90);
    m_main->setDoNotDisturbChecked(false);
    QCOMPARE(m_main->doNotDisturbButton()->toolTip(), QStringLiteral("Suspend on-screen reminders"));
    QCOMPARE(m_main->doNotDisturbButton()->currentStateSet(), 0);
    m_main->setDoNotDisturbEnabled(false);
    QCOMPARE(m_main->doNotDisturbButton()->toolTip(), QStringLiteral("On-screen reminders are suspended indefinitely"));
}

void tst_Main::checkedButtonNeverOpensTheMenu()
{
    m_main->show();
    m_main->setDoNotDisturbChecked(true);
    QVERIFY(m_main->isDoNotDisturbChecked());
    bool menuOpened = false;
    QTimer::singleShot(0, qApp, [&menuOpened] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            menuOpened = true;
            popup->close();
        }
    });
    m_main->onButtonDoNotDisturbPressed();
    QCoreApplication::processEvents();
    QVERIFY(!menuOpened);
    QVERIFY(!m_main->doNotDisturbMenu() || m_main->doNotDisturbMenu()->actions().isEmpty());
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::DO_NOT_DISTURB_RESTORE), 1);
    QCOMPARE(m_actions->triggered(HbAction::UPDATE), 2);   // construction's and this one
}

void tst_Main::uncheckedButtonOpensTheMenu()
{
    m_main->show();
    QStringList shown;
    int lockedState = -1;
    QTimer::singleShot(0, qApp, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("ContextMenuDoNotDisturb"));
        for (const QAction *action : menu->actions())
            shown << action->text();
        lockedState = m_main->doNotDisturbButton()->state();
        menu->close();
    });
    m_main->onButtonDoNotDisturbPressed();
    QCOMPARE(shown, QStringList({QStringLiteral("30 minutes"), QStringLiteral("1 hour"), QStringLiteral("2 hours"),
                                 QStringLiteral("Rest of the day")}));
    QCOMPARE(lockedState, int(HbSvgButtonState::HOVER));
    QVERIFY(m_main->doNotDisturbMenu()->actions().isEmpty());
    QVERIFY(!m_main->doNotDisturbButton()->isLocked());
    QCOMPARE(m_main->doNotDisturbButton()->state(), int(HbSvgButtonState::DEFAULT));
}

void tst_Main::synchronizeSuccess()
{
    HbSyncController_ *sync = HbSyncController_::instance();
    emit sync->synchronizeStart();
    QCOMPARE(m_main->synchronizeButton()->state(), int(HbSvgButtonState::BUSY));
    QVERIFY(m_main->isSynchronizeButtonVisible());
    emit sync->synchronizeComplete();
    QCOMPARE(m_main->synchronizeButton()->state(), int(HbSvgButtonState::SUCCESS));
    m_clock->advance(2000);
    QCOMPARE(m_main->synchronizeButton()->state(), int(HbSvgButtonState::DEFAULT));
}

void tst_Main::synchronizeCancelled()
{
    // Cancelled without an error code: the button leaves its busy look without claiming success.
    HbSyncController_ *sync = HbSyncController_::instance();
    emit sync->synchronizeStart();
    sync->cancel();
    QVERIFY(sync->wasCancelled());
    QVERIFY(!sync->hasErrors());
    emit sync->synchronizeComplete();
    QCOMPARE(m_main->synchronizeButton()->state(), int(HbSvgButtonState::DEFAULT));
    QVERIFY(m_main->isSynchronizeButtonVisible());
    // The next run that completes shows its success again.
    emit sync->synchronizeStart();
    emit sync->synchronizeComplete();
    QCOMPARE(m_main->synchronizeButton()->state(), int(HbSvgButtonState::SUCCESS));
}

void tst_Main::synchronizeFailure_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("errorButtonShown");

    QTest::newRow("status OK") << int(SynchronizeStatusState_::STATUS_OK) << false;
    QTest::newRow("status not OK") << int(SynchronizeStatusState_::STATUS_NOTOK) << true;
}

void tst_Main::synchronizeFailure()
{
    QFETCH(int, status);
    QFETCH(bool, errorButtonShown);

    setSyncStatus(status, false);
    emit HbSyncController_::instance()->synchronizeStart();
    failRun();
    QCOMPARE(m_main->synchronizeButton()->state(), int(HbSvgButtonState::FAIL));
    QCOMPARE(m_main->isSynchronizeButtonVisible(), !errorButtonShown);
    QCOMPARE(!m_main->synchronizeErrorButton()->isHidden(), errorButtonShown);
    if (errorButtonShown)
        QCOMPARE(m_main->synchronizeErrorButton()->state(), int(HbSvgButtonState::FAIL));
    // A change of the synchronise action, which both buttons follow, keeps one of them.
    actionById(HbAction::SYNCHRONIZE)->setEnabled(false);
    actionById(HbAction::SYNCHRONIZE)->setEnabled(true);
    QCOMPARE(m_main->isSynchronizeButtonVisible(), !errorButtonShown);
    QCOMPARE(!m_main->synchronizeErrorButton()->isHidden(), errorButtonShown);
    QVERIFY(openPrompts(*m_main).isEmpty());
    m_clock->advance(2000);
    QCOMPARE(m_main->synchronizeButton()->state(), int(HbSvgButtonState::DEFAULT));
}

void tst_Main::busyButtonIgnoresClicks()
{
    m_main->show();
    HbSvgButton *button = m_main->synchronizeButton();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->state(), int(HbSvgButtonState::BUSY));   // the busy look at once
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SYNCHRONIZE), 1);
    QTest::mouseClick(button, Qt::LeftButton);
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SYNCHRONIZE), 1);
}

void tst_Main::fourDayPromptNeverTwice()
{
    test::RecordedLinks links;   // the drafted e-mail is recorded, not opened
    setSyncStatus(SynchronizeStatusState_::STATUS_WARNING, false);
    failRun();
    QCOMPARE(openPrompts(*m_main).size(), 1);
    QVERIFY(!m_main->synchronizeErrorButton()->isHidden());
    failRun();
    QCOMPARE(openPrompts(*m_main).size(), 1);

    pressOn(openPrompts(*m_main).constFirst(), QStringLiteral("OK"));
    QVERIFY(openPrompts(*m_main).isEmpty());
    QVERIFY(state::MachineSynchronizeStatus_::instance()->isWarningStateAcknowledged());
    // The OK drafted the support e-mail about the lost connection.
    QFile draft(gui::detail::SupportEmail::emailFilePath());
    QVERIFY(draft.open(QIODevice::ReadOnly));
    QVERIFY(draft.readAll().contains("Sync connection lost"));
    QCOMPARE(links.urls().size(), 1);

    // Acknowledged: not again while the warning lasts ...
    failRun();
    QVERIFY(openPrompts(*m_main).isEmpty());
    QCOMPARE(m_main->synchronizeButton()->state(), int(HbSvgButtonState::FAIL));
    // ... but again once the status has been OK (which clears the acknowledgement).
    setSyncStatus(SynchronizeStatusState_::STATUS_WARNING, false);
    failRun();
    QCOMPARE(openPrompts(*m_main).size(), 1);
    openPrompts(*m_main).constFirst()->close();
    QVERIFY(openPrompts(*m_main).isEmpty());
}

void tst_Main::fourDayPromptAfterCancel()
{
    test::LogReader log;
    setSyncStatus(SynchronizeStatusState_::STATUS_WARNING, false);
    failRun();
    QCOMPARE(openPrompts(*m_main).size(), 1);
    pressOn(openPrompts(*m_main).constFirst(), QStringLiteral("Cancel"));
    QVERIFY(!state::MachineSynchronizeStatus_::instance()->isWarningStateAcknowledged());
    QVERIFY(!log.contains(QStringLiteral("Sync connection lost")));
    failRun();
    QCOMPARE(openPrompts(*m_main).size(), 1);
    pressOn(openPrompts(*m_main).constFirst(), QStringLiteral("Cancel"));
}

void tst_Main::shortcutsTriggerLater()
{
    m_main->onShortcutTroubleshootActivated();
    m_main->onShortcutReloadStylesActivated();
    QCOMPARE(m_actions->triggered(HbAction::SEND_SUPPORT_EMAIL), 0);
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SEND_SUPPORT_EMAIL), 1);
    QCOMPARE(m_actions->triggered(HbAction::LOAD_STYLESHEET), 1);
}

void tst_Main::synchronizeClickClearsSettingsStatus()
{
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::SETTINGS_STATUS_DATA, QStringLiteral("{\"a\":1}"));
    m_main->onSyncStatusActivated();   // status OK: the same as a click, a moment later
    QCOMPARE(store->currentState<QString>(HbCurrentState::SETTINGS_STATUS_DATA), QStringLiteral("{\"a\":1}"));
    m_clock->advance(1);
    QVERIFY(store->currentState<QString>(HbCurrentState::SETTINGS_STATUS_DATA).isEmpty());
}

void tst_Main::syncStatusWarningShowsNoAddressSecrets()
{
    HbDataStore_::instance()->setSetting(HbSetting::SYNCHRONIZE_URL,
                                         QStringLiteral("https://ann:pass-word@sync.example:8443/v2/?token=tok-value#frag-value"));
    setSyncStatus(SynchronizeStatusState_::STATUS_NOTOK, false);
    m_main->onSyncStatusActivated();
    QString shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (QLabel *label : window->findChildren<QLabel *>())
            shown += label->text() + QLatin1Char('\n');
    }
    test::deleteNotificationWindows();
    QVERIFY2(shown.contains(QStringLiteral("Data sync to https://sync.example:8443/v2/ is currently not working")),
             qPrintable(shown));
    for (const QString &secret : {QStringLiteral("ann"), QStringLiteral("pass-word"), QStringLiteral("tok-value"),
                                  QStringLiteral("frag-value")})
        QVERIFY2(!shown.contains(secret), qPrintable(secret));
}

QM_TEST_WIDGETS_MAIN(tst_Main)
#include "tst_Main.moc"
