// SPDX-License-Identifier: MIT
// The main window's screens: the screen base and its data cycle, the dashboard, the
// create-hotkey page, the help place and the profile widget.
#include "common/ManualClock.h"
#include "common/RecordedLinks.h"
#include "common/RegisteredActions.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbLanguageManager.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbSectionWidget.h"
#include "gui/widget/HelpNavigator.h"
#include "gui/widget/OnboardingStatusPanel.h"
#include "gui/widget/Profile.h"
#include "gui/widget/Screen.h"
#include "gui/widget/ScreenCreateHotkey.h"
#include "gui/widget/ScreenDashboard.h"
#include "gui/widget/ScreenHelp.h"
#include "gui/widget/ScreenTroubleshooting.h"
#include "gui/widget/SitStandNavigator.h"
#include "network/HbSyncController.h"
#include "rvt/gui/widget/CreateHotkey.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// A screen that counts its loads and saves and can fail its load or report a change from it.
class ProbeScreen : public gui::widget::Screen
{
public:
    explicit ProbeScreen(QWidget *parent = nullptr)
        : Screen(QStringLiteral("ScreenProbe"), QStringLiteral("Probe"), true, true, parent)
    {
    }

    int loads = 0;
    int saves = 0;
    bool loadResult = true;
    bool changeWhileLoading = false;

protected:
    bool loadData() override
    {
        ++loads;
        if (changeWhileLoading)
            markModified();
        return loadResult;
    }
    bool saveData() override
    {
        ++saves;
        return true;
    }
};

QList<QFrame *> sectionsOf(const gui::widget::ScreenHelp &help)
{
    return help.findChildren<QFrame *>(QStringLiteral("Section"));
}

bool isOpen(const QFrame *section)
{
    const auto *content = section->findChild<QFrame *>(QStringLiteral("SectionContent"));
    return content && content->property("state").toBool();
}

// Presses keys on the capture widget as a user would.
void press(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyPress(widget, key, modifiers);
}

} // namespace

class tst_Screen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Screen base
    void twoChangesSaveOnceAfterTheSecond();
    void hidingSavesAtOnce();
    void hidingUnchangedSavesNothing();
    void failedLoadIsNeverSaved();
    void changeDuringLoadStartsNothing();
    void navigatorPassesChangesOn();
    void backButtonFollowsTheCard();

    // Dashboard and create-hotkey
    void dashboardLoadsNothingAndOpensTheReport();
    void okWaitsForAValidShortcut();
    void cancelRestoresThePreviousHotkey();
    void leavingStoresTheShortcut();
    void listedShortcutIsNotListedTwice();

    // Help
    void sevenSectionsInUsEnglish();
    void tabLinksSwitchScreens();
    void applicationLogsAndBack();
    void helpLinksUseTheConfiguredAddress();
    void oneSectionInOtherLanguages();

    // Profile
    void profileSignInPages();

private:
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::RegisteredActions> m_actions;
};

void tst_Screen::initTestCase()
{
    // The help address comes from the configuration file, read once.
    QDir().mkpath(test::TemporaryProfile::current()->dataFolder());
    QFile configuration(test::TemporaryProfile::current()->dataFolder() + QStringLiteral("quillmaren.ini"));
    QVERIFY(configuration.open(QIODevice::WriteOnly));
    configuration.write("[General]\nHelpSiteURL=https://help.example.com/kb?a=1&b='2'\n");
}

void tst_Screen::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_actions = std::make_unique<test::RegisteredActions>();
    for (int id : {HbAction::SHOW_BREAKS, HbAction::SHOW_SITSTAND, HbAction::SEND_SUPPORT_EMAIL,
                   HbAction::VIEW_WELLBEING_REPORT_ONLINE, HbAction::SYNCHRONIZE_SETTINGS, HbAction::DIAGNOSTICS_TRACE,
                   HbAction::SYNCHRONIZE})
        m_actions->add(id);
}

void tst_Screen::cleanup()
{
    m_actions.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_Screen::twoChangesSaveOnceAfterTheSecond()
{
    ProbeScreen screen;
    screen.show();
    QCOMPARE(screen.loads, 1);
    screen.markModified();
    m_clock->advance(600);
    screen.markModified();
    m_clock->advance(999);
    QCOMPARE(screen.saves, 0);
    m_clock->advance(1);
    QCOMPARE(screen.saves, 1);
    m_clock->advance(5000);
    QCOMPARE(screen.saves, 1);
}

void tst_Screen::hidingSavesAtOnce()
{
    ProbeScreen screen;
    screen.show();
    screen.markModified();
    screen.hide();
    QCOMPARE(screen.saves, 1);
    m_clock->advance(2000);
    QCOMPARE(screen.saves, 1);
}

void tst_Screen::hidingUnchangedSavesNothing()
{
    ProbeScreen screen;
    screen.show();
    screen.hide();
    QCOMPARE(screen.loads, 1);
    QCOMPARE(screen.saves, 0);
}

void tst_Screen::failedLoadIsNeverSaved()
{
    ProbeScreen screen;
    screen.loadResult = false;
    screen.show();
    screen.markModified();
    m_clock->advance(2000);
    screen.hide();
    QCOMPARE(screen.saves, 0);
    QVERIFY(!screen.isLoaded());
    // A later load that works makes changes count again.
    screen.loadResult = true;
    screen.show();
    screen.markModified();
    screen.hide();
    QCOMPARE(screen.saves, 1);
}

void tst_Screen::changeDuringLoadStartsNothing()
{
    ProbeScreen screen;
    screen.show();
    screen.hide();
    screen.changeWhileLoading = true;
    screen.show();
    QVERIFY(screen.isSaved());
    m_clock->advance(2000);
    screen.hide();
    QCOMPARE(screen.saves, 0);
}

void tst_Screen::navigatorPassesChangesOn()
{
    gui::widget::HelpNavigator navigator;
    navigator.show();
    gui::widget::ScreenHelp *help = navigator.screenHelp();
    QVERIFY(help->isLoaded());
    navigator.markModified();
    QVERIFY(!help->isSaved());
    QVERIFY(navigator.save());
    QVERIFY(help->isSaved());
}

void tst_Screen::backButtonFollowsTheCard()
{
    ProbeScreen screen;
    screen.show();
    auto *back = screen.findChild<QWidget *>(QStringLiteral("CardTitleButton"));
    QVERIFY(back);
    QVERIFY(screen.findChild<QWidget *>(QStringLiteral("CardScreenProbe")));
    QVERIFY(!back->isVisible());
    screen.setBackButtonVisible(true);
    QVERIFY(back->isVisible());
}

void tst_Screen::dashboardLoadsNothingAndOpensTheReport()
{
    gui::widget::ScreenDashboard dashboard;
    dashboard.show();
    QVERIFY(!dashboard.isLoaded());
    dashboard.markModified();
    dashboard.hide();
    QVERIFY(!dashboard.isSaved());   // never loaded, so never saved
    auto *button = dashboard.findChild<QPushButton *>(QStringLiteral("ButtonProfile"));
    QVERIFY(button);
    button->click();
    QCOMPARE(m_actions->triggered(HbAction::VIEW_WELLBEING_REPORT_ONLINE), 0);
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::VIEW_WELLBEING_REPORT_ONLINE), 1);
}

void tst_Screen::okWaitsForAValidShortcut()
{
    gui::widget::SitStandNavigator navigator;
    navigator.show();
    navigator.showPage(1);
    gui::widget::ScreenCreateHotkey *page = navigator.screenCreateHotkey();
    QVERIFY(page->isVisible());
    QVERIFY(!page->okButton()->isEnabled());
    press(page->captureWidget(), Qt::Key_S, Qt::NoModifier);   // a letter alone is no shortcut
    QVERIFY(!page->okButton()->isEnabled());
    press(page->captureWidget(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(page->okButton()->isEnabled());
    page->okButton()->click();
    QCOMPARE(navigator.currentIndex(), 0);
    QCOMPARE(HbDataStore_::instance()->setting<QString>(HbSetting::HOTKEY), QStringLiteral("Ctrl+Alt+S"));
}

void tst_Screen::cancelRestoresThePreviousHotkey()
{
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::HOTKEY, QStringLiteral("F9"));
    store->setSetting(HbSetting::CUSTOM_SITSTAND_HOTKEYS, QString());
    gui::widget::SitStandNavigator navigator;
    navigator.show();
    navigator.showPage(1);
    gui::widget::ScreenCreateHotkey *page = navigator.screenCreateHotkey();
    press(page->captureWidget(), Qt::Key_F5, Qt::ShiftModifier);
    QVERIFY(page->okButton()->isEnabled());
    page->cancelButton()->click();
    QCOMPARE(navigator.currentIndex(), 0);
    QCOMPARE(store->setting<QString>(HbSetting::HOTKEY), QStringLiteral("F9"));
    QVERIFY(store->setting<QString>(HbSetting::CUSTOM_SITSTAND_HOTKEYS).isEmpty());
}

void tst_Screen::leavingStoresTheShortcut()
{
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::HOTKEY, QStringLiteral("F9"));
    store->setSetting(HbSetting::CUSTOM_SITSTAND_HOTKEYS, QStringLiteral("Ctrl+Alt+Q"));
    QWidget window;
    auto *navigator = new gui::widget::SitStandNavigator(&window);
    window.show();
    navigator->showPage(1);
    press(navigator->screenCreateHotkey()->captureWidget(), Qt::Key_F5, Qt::ShiftModifier);
    // The main window switching away hides the place: the capture is kept, as by OK.
    navigator->hide();
    QCOMPARE(navigator->currentIndex(), 0);
    QCOMPARE(store->setting<QString>(HbSetting::HOTKEY), QStringLiteral("Shift+F5"));
    QCOMPARE(store->setting<QString>(HbSetting::CUSTOM_SITSTAND_HOTKEYS), QStringLiteral("Ctrl+Alt+Q\nShift+F5"));
}

void tst_Screen::listedShortcutIsNotListedTwice()
{
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::HOTKEY, QStringLiteral("F9"));
    store->setSetting(HbSetting::CUSTOM_SITSTAND_HOTKEYS, QStringLiteral("Shift+F5"));
    gui::widget::SitStandNavigator navigator;
    navigator.show();
    navigator.showPage(1);
    press(navigator.screenCreateHotkey()->captureWidget(), Qt::Key_F5, Qt::ShiftModifier);
    navigator.screenCreateHotkey()->okButton()->click();
    QCOMPARE(store->setting<QString>(HbSetting::HOTKEY), QStringLiteral("Shift+F5"));
    QCOMPARE(store->setting<QString>(HbSetting::CUSTOM_SITSTAND_HOTKEYS), QStringLiteral("Shift+F5"));
}

void tst_Screen::sevenSectionsInUsEnglish()
{
    QCOMPARE(HbLanguageManager_::instance()->currentLanguage(), QStringLiteral("en_US"));
    gui::widget::ScreenHelp help;
    const QList<QFrame *> sections = sectionsOf(help);
    QCOMPARE(sections.size(), 7);
    QList<bool> open;
    for (const QFrame *section : sections)
        open << isOpen(section);
    QCOMPARE(open, QList<bool>({true, true, false, false, false, false, false}));
    QVERIFY(sections.constLast()->findChild<gui::widget::OnboardingStatusPanel *>());
}

void tst_Screen::tabLinksSwitchScreens()
{
    gui::widget::ScreenHelp help;
    help.onTabLinkClicked(QStringLiteral("showSitStand"));
    help.onTabLinkClicked(QStringLiteral("ShowBreaks"));   // case matters
    help.onTabLinkClicked(QStringLiteral("https://example.com"));
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SHOW_SITSTAND), 1);
    QCOMPARE(m_actions->triggered(HbAction::SHOW_BREAKS), 0);

    // The Daily usage section's link, as the label delivers it.
    QList<QLabel *> links;
    for (QLabel *label : help.findChildren<QLabel *>()) {
        if (label->text().contains(QLatin1String("High Daily Use threshold")))
            links << label;
    }
    QCOMPARE(links.size(), 1);
    emit links.constFirst()->linkActivated(QStringLiteral("showBreaks"));
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SHOW_BREAKS), 1);
}

void tst_Screen::applicationLogsAndBack()
{
    QWidget window;
    auto *navigator = new gui::widget::HelpNavigator(&window);
    window.show();
    QCOMPARE(navigator->currentIndex(), 0);
    auto *logs = navigator->screenHelp()->findChild<QPushButton *>(QStringLiteral("ButtonDebugLog"));
    QVERIFY(logs);
    logs->click();
    QCOMPARE(navigator->currentIndex(), 1);
    // Leaving the help place and coming back shows the help page again.
    navigator->hide();
    navigator->show();
    QCOMPARE(navigator->currentIndex(), 0);
    // The troubleshooting page's back arrow leads back as well.
    logs->click();
    auto *back = navigator->screenTroubleshooting()->findChild<QWidget *>(QStringLiteral("CardTitleButton"));
    QVERIFY(back && back->isVisible());
    emit navigator->screenTroubleshooting()->backClicked();
    QCOMPARE(navigator->currentIndex(), 0);
}

void tst_Screen::helpLinksUseTheConfiguredAddress()
{
    test::RecordedLinks links;
    gui::widget::ScreenHelp help;
    help.findChild<QPushButton *>(QStringLiteral("HelpLinkButton"))->click();
    QCOMPARE(links.urls().size(), 1);
    QCOMPARE(links.urls().constFirst().host(), QStringLiteral("help.example.com"));
    // The address is escaped into the label's markup: it stays one link.
    QLabel *site = nullptr;
    for (QLabel *label : help.findChildren<QLabel *>()) {
        if (label->text().contains(QLatin1String("micro-breaks and detailed tips")))
            site = label;
    }
    QVERIFY(site);
    QVERIFY(site->text().contains(QLatin1String("href=\"https://help.example.com/kb?a=1&amp;b='2'\"")));
    emit site->linkActivated(QStringLiteral("https://help.example.com/kb?a=1&b='2'"));
    QCOMPARE(links.urls().size(), 2);
}

void tst_Screen::oneSectionInOtherLanguages()
{
    QVERIFY(HbLanguageManager_::instance()->loadLanguage(QStringLiteral("fr_FR")));
    gui::widget::ScreenHelp help;
    QCOMPARE(sectionsOf(help).size(), 1);
    QVERIFY(isOpen(sectionsOf(help).constFirst()));
}

void tst_Screen::profileSignInPages()
{
    test::RecordedLinks links;
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SERVER_URL, QStringLiteral("https://my.example.com/"));
    gui::widget::Profile profile;
    QCOMPARE(profile.currentPage(), int(gui::widget::Profile::AUTHENTICATED));
    profile.findChild<QPushButton *>(QStringLiteral("ButtonProfile"))->click();
    QCOMPARE(links.urls(), QList<QUrl>({QUrl(QStringLiteral("https://my.example.com/"))}));

    profile.onButtonAuthenticateClicked();
    QCOMPARE(profile.currentPage(), int(gui::widget::Profile::AUTHENTICATING));
    profile.onButtonAuthenticateClicked();   // a second press while signing in asks nothing more
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SYNCHRONIZE_SETTINGS), 1);
    m_clock->advance(20000);
    QCOMPARE(profile.currentPage(), int(gui::widget::Profile::NOT_AUTHENTICATED));
    profile.onButtonAuthenticateClicked();
    emit HbSyncController_::instance()->authenticateComplete();
    QCOMPARE(profile.currentPage(), int(gui::widget::Profile::AUTHENTICATED));
}

QM_TEST_WIDGETS_MAIN(tst_Screen)
#include "tst_Screen.moc"
