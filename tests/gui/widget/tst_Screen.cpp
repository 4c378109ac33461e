// SPDX-License-Identifier: MIT
// The main window's screens: the screen base and its data cycle, the dashboard, the
// create-hotkey page, the help place, the profile widget and the sit-stand screen.
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/MessageBoxes.h"
#include "common/RecordedLinks.h"
#include "common/RegisteredActions.h"
#include "common/ScriptedRecorder.h"
#include "common/SitStandActivation.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbConfiguration.h"
#include "core/HbLanguageManager.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbSectionWidget.h"
#include "gui/widget/HelpNavigator.h"
#include "gui/widget/OnboardingStatusPanel.h"
#include "gui/widget/Profile.h"
#include "gui/widget/Screen.h"
#include "gui/widget/ScreenCreateHotkey.h"
#include "gui/widget/ScreenDashboard.h"
#include "gui/widget/ScreenHelp.h"
#include "gui/widget/ScreenPreferences.h"
#include "gui/widget/ScreenSitStand.h"
#include "gui/widget/ScreenTroubleshooting.h"
#include "gui/widget/SitStandNavigator.h"
#include "network/HbSyncController.h"
#include "rvt/SitStandController.h"
#include "rvt/gui/Controller.h"
#include "rvt/gui/widget/CreateHotkey.h"
#include "rvt/gui/widget/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

namespace {

// A screen that counts its loads and saves and can fail its load or report a change from it.
class ProbeScreen : public gui::widget::Screen
{
public:
    // The first argument is the screen's name: the card around the screen is found as
    // "CardScreenProbe" in backButtonFollowsTheCard, so renaming one means renaming the other.
    explicit ProbeScreen(QWidget *parent = nullptr)
        : Screen(QStringLiteral("ScreenProbe"), QStringLiteral("Probe"), true, true, parent)
    {
    }

    // Counts attempts, not successes: loadData() raises it before it returns its result, so a
    // failed load shows up here too.
    int loads = 0;
    int saves = 0;
    // What loadData() reports to the base. While it is false the base keeps isLoaded() false and
    // must not call saveData().
    bool loadResult = true;
    // Makes loadData() call markModified() from inside the load, as a widget's change signal would
    // while its stored value is being filled in.
    bool changeWhileLoading = false;

protected:
    bool loadData() override
    {
        ++loads;
        if (changeWhileLoading)
            markModified();
        return loadResult;
    }
    // Has no failing variant, so the tests only learn when and how often the base saves, not what
    // it does after a failed save.
    bool saveData() override
    {
        ++saves;
        return true;
    }
};

// Sections are recognised by object name alone, at any depth. sevenSectionsInUsEnglish compares
// the result by position, so the order of the list matters there.
QList<QFrame *> sectionsOf(const gui::widget::ScreenHelp &help)
{
    return help.findChildren<QFrame *>(QStringLiteral("Section"));
}

// The open state is the dynamic property "state" on the section's content frame. A section without
// that frame, or a frame on which the property was never set, counts as closed.
bool isOpen(const QFrame *section)
{
    const auto *content = section->findChild<QFrame *>(QStringLiteral("SectionContent"));
    return content && content->property("state").toBool();
}

// Presses keys on the capture widget as a user would.
// The user presses the keys one after the other, anywhere: the capture hears them from the
// recorder, as Windows virtual-key codes.
void pressKeys(const QList<int> &virtualKeys)
{
    // All keys go down before the first one comes up, so the modifiers are still held when the
    // last key arrives. For Ctrl, Alt, S the recorder hears three presses and then three releases,
    // both in list order.
    for (const int key : virtualKeys)
        test::scriptedRecorder()->sendKey(key, false);
    for (const int key : virtualKeys)
        test::scriptedRecorder()->sendKey(key, true);
}

constexpr int kShift = 0x10;
constexpr int kCtrl = 0x11;
constexpr int kAlt = 0x12;
// The virtual-key code of a letter equals its upper-case ASCII code, here 0x53 for S. Function
// keys count up from F1 at 0x70, which makes F5 0x74.
constexpr int kS = 0x53;
constexpr int kF5 = 0x74;
// Tests advance the manual clock by this much after pressKeys() and only then look at the OK
// button or leave the page.
constexpr int kCaptureEndMs = 2000;   // after the last new key

} // namespace

// QtTest runs the slots in the order they are declared, with init() and cleanup() around each one
// and around each row of a _data function. The data store and the sit-stand controller are
// singletons shared by the tests, which is why tests such as choiceStoresProgress first write the
// state they start from.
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
    void helpLinksSayWhyNothingOpened_data();
    void helpLinksSayWhyNothingOpened();
    void oneSectionInOtherLanguages();

    // Profile
    void profileSignInPages();

    // Sit-stand
    void loadingFollowsTheController_data();
    void loadingFollowsTheController();
    void choiceStoresProgress_data();
    void choiceStoresProgress();
    void failedActivationFallsBackToFixedHeight();
    void setupButtonStaysHiddenUntilItsActionChanges();
    void settingsUpdateReloadsOnlyTheSettings();

    // Preferences, with no theme bundle and a second translation beside the tests
    void preferencesWithoutThemes();

private:
    // Created afresh for each test, before any screen exists. Delays pass only through advance(),
    // so a test can stand one millisecond before a deadline without waiting.
    std::unique_ptr<test::ManualClock> m_clock;
    // Counts how often each registered action was triggered, so a test can check a request without
    // the real action behind it.
    std::unique_ptr<test::RegisteredActions> m_actions;
};

void tst_Screen::initTestCase()
{
    // settingsLoads() and settingsUpdateReloadsOnlyTheSettings read the log to learn what was
    // loaded, so the detailed messages have to be written.
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    // The help address comes from the configuration file, read once.
    QDir().mkpath(test::TemporaryProfile::current()->dataFolder());
    QFile configuration(test::TemporaryProfile::current()->dataFolder() + QStringLiteral("quillmaren.ini"));
    // A failure here ends initTestCase(), and QtTest then skips the test functions, which could
    // not work without the address.
    QVERIFY(configuration.open(QIODevice::WriteOnly));
    // The ampersand and the single quotes matter: helpLinksUseTheConfiguredAddress checks how they
    // are written into the label's markup. helpLinksSayWhyNothingOpened puts this same address
    // back, so both copies must change together.
    configuration.write("[General]\nHelpSiteURL=https://help.example.com/kb?a=1&b='2'\n");
    // Closing flushes the text to disk, so whoever reads the file next finds all of it.
    configuration.close();
    // After the configuration file: the recorder is the first to read it.
    QVERIFY(test::scriptedRecorder());
}

void tst_Screen::init()
{
    // The sit-stand GUI controller registers its actions once; a test's own replace them.
    rvt::gui::Controller_::instance();
    m_clock = std::make_unique<test::ManualClock>();
    m_actions = std::make_unique<test::RegisteredActions>();
    // triggered() is asked about several of these ids. SITSTAND_TAKE_DESKERROR is not among them:
    // the setup button's test adds it itself because it needs the QAction in hand.
    for (int id : {HbAction::SHOW_BREAKS, HbAction::SHOW_SITSTAND, HbAction::SEND_SUPPORT_EMAIL,
                   HbAction::VIEW_WELLBEING_REPORT_ONLINE, HbAction::SYNCHRONIZE_SETTINGS, HbAction::DIAGNOSTICS_TRACE,
                   HbAction::SYNCHRONIZE})
        m_actions->add(id);
}

void tst_Screen::cleanup()
{
    // Taken down in the reverse order of init(), so the clock outlives the actions.
    m_actions.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// A change starts a delay of 1000 ms and a further change starts it anew. Here the changes come at
// 0 and 600, so nothing is saved up to 1599 and the one save falls at 1600. Had the first delay
// kept running, a save would have come at 1000 and the check for 0 would fail.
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
    // Five more seconds without a change show that the delay does not repeat.
    m_clock->advance(5000);
    QCOMPARE(screen.saves, 1);
}

// Hiding does not wait for the delay: the save happens inside hide(). The pending delayed save
// must then be dropped, or advancing the clock would raise the count to 2.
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

// Loading alone does not count as a change, so a screen that was only looked at writes nothing
// back.
void tst_Screen::hidingUnchangedSavesNothing()
{
    ProbeScreen screen;
    screen.show();
    screen.hide();
    QCOMPARE(screen.loads, 1);
    QCOMPARE(screen.saves, 0);
}

// Without a successful load the widgets do not hold the stored values, so neither of the two ways
// to save, the delay and the hiding, may write them.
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
    // Each show after a hide loads again, which is what gives the screen its second chance here.
    screen.show();
    screen.markModified();
    screen.hide();
    QCOMPARE(screen.saves, 1);
}

// The change arrives during the second load, on a screen that has been loaded once before. It must
// be ignored whether or not the screen still counts as loaded from the first round; otherwise each
// display would write back the values it had just read.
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

// HelpNavigator holds several pages but is marked and saved as one: markModified() reaches the
// help page inside it, and so does save().
void tst_Screen::navigatorPassesChangesOn()
{
    gui::widget::HelpNavigator navigator;
    navigator.show();
    gui::widget::ScreenHelp *help = navigator.screenHelp();
    // A precondition for the rest: a page that is not loaded would not be saved, and isSaved()
    // would stay false after save().
    QVERIFY(help->isLoaded());
    navigator.markModified();
    QVERIFY(!help->isSaved());
    QVERIFY(navigator.save());
    QVERIFY(help->isSaved());
}

// The screen is shown first because isVisible() is false for every child of a hidden window, which
// would make the first visibility check meaningless.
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

// A screen may also have no data at all. The dashboard then stays unloaded after being shown, and
// a change marked on it is neither saved nor cleared by hiding.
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
    // The dashboard is hidden by now, but click() only needs the button to be enabled.
    button->click();
    // The action is not triggered inside the click but shortly afterwards, once the clock moves.
    // Other tests advance by 1 for the same reason before they ask for a count.
    QCOMPARE(m_actions->triggered(HbAction::VIEW_WELLBEING_REPORT_ONLINE), 0);
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::VIEW_WELLBEING_REPORT_ONLINE), 1);
}

void tst_Screen::okWaitsForAValidShortcut()
{
    gui::widget::SitStandNavigator navigator;
    navigator.show();
    // Page 1 is the create-hotkey page and page 0 the sit-stand screen, to which OK, Cancel and
    // hiding all return.
    navigator.showPage(1);
    gui::widget::ScreenCreateHotkey *page = navigator.screenCreateHotkey();
    QVERIFY(page->isVisible());
    QVERIFY(!page->okButton()->isEnabled());
    pressKeys({kS});   // a letter alone is no shortcut
    m_clock->advance(kCaptureEndMs);
    QVERIFY(!page->okButton()->isEnabled());
    // The attempt with the letter alone has ended by now, so the widget has to be told to listen
    // again before the next keys count.
    page->captureWidget()->setCapturing(true);
    pressKeys({kCtrl, kAlt, kS});
    m_clock->advance(kCaptureEndMs);
    QVERIFY(page->okButton()->isEnabled());
    page->okButton()->click();
    QCOMPARE(navigator.currentIndex(), 0);
    // The shortcut is stored as text, with the modifiers in front of the key and plus signs
    // between them.
    QCOMPARE(HbDataStore_::instance()->setting<QString>(HbSetting::HOTKEY), QStringLiteral("Ctrl+Alt+S"));
}

void tst_Screen::cancelRestoresThePreviousHotkey()
{
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::HOTKEY, QStringLiteral("F9"));
    // Emptied so that the last check can tell that the cancelled Shift+F5 did not enter the list
    // either.
    store->setSetting(HbSetting::CUSTOM_SITSTAND_HOTKEYS, QString());
    gui::widget::SitStandNavigator navigator;
    navigator.show();
    navigator.showPage(1);
    gui::widget::ScreenCreateHotkey *page = navigator.screenCreateHotkey();
    pressKeys({kShift, kF5});
    m_clock->advance(kCaptureEndMs);
    // Proves that Shift+F5 was captured and valid, so it is Cancel that discards it and not a
    // refusal of the shortcut.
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
    // The navigator sits inside a window that stays visible, so hide() affects the place alone, as
    // when the main window switches to another one.
    QWidget window;
    auto *navigator = new gui::widget::SitStandNavigator(&window);
    window.show();
    navigator->showPage(1);
    pressKeys({kShift, kF5});
    m_clock->advance(kCaptureEndMs);
    // The main window switching away hides the place: the capture is kept, as by OK.
    navigator->hide();
    // The page is reset during the hide itself, so the place opens on the sit-stand screen the
    // next time.
    QCOMPARE(navigator->currentIndex(), 0);
    QCOMPARE(store->setting<QString>(HbSetting::HOTKEY), QStringLiteral("Shift+F5"));
    // The newest first.
    QCOMPARE(store->setting<QString>(HbSetting::CUSTOM_SITSTAND_HOTKEYS), QStringLiteral("Shift+F5\nCtrl+Alt+Q"));
}

// Choosing a shortcut that is already in the custom list still makes it the hotkey, here from F9
// to Shift+F5, but the list keeps its single entry.
void tst_Screen::listedShortcutIsNotListedTwice()
{
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::HOTKEY, QStringLiteral("F9"));
    store->setSetting(HbSetting::CUSTOM_SITSTAND_HOTKEYS, QStringLiteral("Shift+F5"));
    gui::widget::SitStandNavigator navigator;
    navigator.show();
    navigator.showPage(1);
    pressKeys({kShift, kF5});
    m_clock->advance(kCaptureEndMs);
    navigator.screenCreateHotkey()->okButton()->click();
    QCOMPARE(store->setting<QString>(HbSetting::HOTKEY), QStringLiteral("Shift+F5"));
    QCOMPARE(store->setting<QString>(HbSetting::CUSTOM_SITSTAND_HOTKEYS), QStringLiteral("Shift+F5"));
}

void tst_Screen::sevenSectionsInUsEnglish()
{
    // A precondition: the number of sections depends on the language, as
    // oneSectionInOtherLanguages shows with one section for French.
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

// Link names are compared exactly. Of the three links only "showSitStand" is a known name; the
// wrongly capitalised one and the web address switch nothing.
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
    // The label is recognised by a phrase of its US English text. Rewording that section means
    // changing the phrase here, and the size check below then fails first.
    for (QLabel *label : help.findChildren<QLabel *>()) {
        if (label->text().contains(QLatin1String("High Daily Use threshold")))
            links << label;
    }
    QCOMPARE(links.size(), 1);
    // Emitting the label's own signal tests that the label is connected to the screen, which the
    // direct calls above pass by.
    emit links.constFirst()->linkActivated(QStringLiteral("showBreaks"));
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SHOW_BREAKS), 1);
}

void tst_Screen::applicationLogsAndBack()
{
    // The window stays open while the navigator inside it is hidden and shown again, so only the
    // place is left.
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
    // The arrow is hidden on a plain screen, see backButtonFollowsTheCard, so the troubleshooting
    // page has to have switched it on.
    QVERIFY(back && back->isVisible());
    emit navigator->screenTroubleshooting()->backClicked();
    QCOMPARE(navigator->currentIndex(), 0);
}

void tst_Screen::helpLinksUseTheConfiguredAddress()
{
    // Must exist before the first click: it records the addresses that would otherwise go to the
    // desktop.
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
    // Inside the double-quoted attribute the ampersand has to become an entity, while single
    // quotes may stay as they are. The label later hands back the unescaped address, which is what
    // the emit below passes.
    QVERIFY(site->text().contains(QLatin1String("href=\"https://help.example.com/kb?a=1&amp;b='2'\"")));
    emit site->linkActivated(QStringLiteral("https://help.example.com/kb?a=1&b='2'"));
    QCOMPARE(links.urls().size(), 2);
}

void tst_Screen::helpLinksSayWhyNothingOpened_data()
{
    QTest::addColumn<QByteArray>("configured");   // HelpSiteURL
    QTest::addColumn<bool>("handled");            // whether the desktop opens it
    QTest::addColumn<QString>("told");

    // The first two rows say that the desktop would open the page, so the message must come from
    // the address itself. Only the last row has a good address and a desktop that declines it.
    QTest::newRow("no address") << QByteArray() << true << "There is no knowledge base to open";
    QTest::newRow("not a secure page") << QByteArray("http://help.example.com/") << true
                                       << "http://help.example.com/ was not opened: only secure web pages";
    QTest::newRow("nothing opened it") << QByteArray("https://help.example.com/") << false
                                       << "No program opened https://help.example.com/.";
}

// The knowledge-base button and the help-site links alike.
void tst_Screen::helpLinksSayWhyNothingOpened()
{
    QFETCH(QByteArray, configured);
    QFETCH(bool, handled);
    QFETCH(QString, told);

    const QString file = test::TemporaryProfile::current()->dataFolder() + QStringLiteral("quillmaren.ini");
    // Writing the file is not enough, since it has already been read. load() makes the running
    // configuration take up the new address.
    const auto configure = [&file](const QByteArray &address) {
        QFile configuration(file);
        QVERIFY(configuration.open(QIODevice::WriteOnly | QIODevice::Truncate));
        configuration.write("[General]\nHelpSiteURL=" + address + "\n");
        configuration.close();
        HbConfiguration_::instance()->load();
    };
    const QByteArray before = "https://help.example.com/kb?a=1&b='2'";
    // A failed check returns from the test at once. The guard still puts the usual address back,
    // so later rows and tests do not inherit this one.
    const auto restore = qScopeGuard([&] { configure(before); });
    configure(configured);

    test::RecordedLinks links(handled);
    // Created after configure(), so anything the screen reads while it is built already belongs to
    // this row.
    gui::widget::ScreenHelp help;
    help.show();
    help.findChild<QPushButton *>(QStringLiteral("HelpLinkButton"))->click();
    // Taking the boxes also empties the record: the second take below expects 1 again and not 2.
    QStringList shown = test::takeShownMessageBoxes();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.constFirst().contains(told), qPrintable(shown.constFirst()));

    for (QLabel *label : help.findChildren<QLabel *>()) {
        if (label->text().contains(QLatin1String("micro-breaks and detailed tips")))
            emit label->linkActivated(QString::fromUtf8(configured));
    }
    shown = test::takeShownMessageBoxes();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.constFirst().contains(told), qPrintable(shown.constFirst()));
}

void tst_Screen::oneSectionInOtherLanguages()
{
    // The test does not switch back to US English itself. The tests that look for English label
    // texts are declared, and therefore run, before it.
    QVERIFY(HbLanguageManager_::instance()->loadLanguage(QStringLiteral("fr_FR")));
    gui::widget::ScreenHelp help;
    QCOMPARE(sectionsOf(help).size(), 1);
    QVERIFY(isOpen(sectionsOf(help).constFirst()));
}

void tst_Screen::profileSignInPages()
{
    test::RecordedLinks links;
    // The profile button opens this stored address, which the recorded link is compared with.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SERVER_URL, QStringLiteral("https://my.example.com/"));
    gui::widget::Profile profile;
    QCOMPARE(profile.currentPage(), int(gui::widget::Profile::AUTHENTICATED));
    profile.findChild<QPushButton *>(QStringLiteral("ButtonProfile"))->click();
    QCOMPARE(links.urls(), QList<QUrl>({QUrl(QStringLiteral("https://my.example.com/"))}));

    profile.onButtonAuthenticateClicked();
    QCOMPARE(profile.currentPage(), int(gui::widget::Profile::AUTHENTICATING));
    profile.onButtonAuthenticateClicked();   // a second press while signing in asks nothing more
    m_clock->advance(1);
    // Two presses, one synchronisation: the second came while the page was already AUTHENTICATING.
    QCOMPARE(m_actions->triggered(HbAction::SYNCHRONIZE_SETTINGS), 1);
    // No answer arrives, so after 20001 ms in all the widget has given up waiting and offers to
    // sign in again.
    m_clock->advance(20000);
    QCOMPARE(profile.currentPage(), int(gui::widget::Profile::NOT_AUTHENTICATED));
    profile.onButtonAuthenticateClicked();
    // The page follows the sync controller's signal, not the press: this is what ends the second
    // attempt successfully.
    emit HbSyncController_::instance()->authenticateComplete();
    QCOMPARE(profile.currentPage(), int(gui::widget::Profile::AUTHENTICATED));
}

namespace {
int storedProgress()
{
    return HbDataStore_::instance()->currentState<int>(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS);
}

// Counts only messages written since the reader was created, so the reader must be made after any
// loads a test wants to leave out.
int settingsLoads(const test::LogReader &log)
{
    return log.newMessages(QStringLiteral("rvt.gui.widget.Settings")).count(QStringLiteral("Loading sit stand settings."));
}

void setSitStandActive(bool active)
{
    SitStandController_ *sitStand = SitStandController_::instance();
    // The preparation runs for both directions and comes before activate(). Tests that need a
    // certain progress value store it after calling this function.
    QVERIFY(test::prepareSitStandActivation());
    if (active)
        QVERIFY(sitStand->activate());
    else
        sitStand->deactivate();
}
} // namespace

void tst_Screen::loadingFollowsTheController_data()
{
    QTest::addColumn<bool>("active");
    QTest::newRow("inactive") << false;
    QTest::newRow("active") << true;
}

void tst_Screen::loadingFollowsTheController()
{
    QFETCH(bool, active);
    setSitStandActive(active);
    // Created before the navigator, so that the loads caused by showing it are counted.
    const test::LogReader log;
    gui::widget::SitStandNavigator navigator;
    navigator.show();
    gui::widget::ScreenSitStand *screen = navigator.screenSitStand();
    QCOMPARE(navigator.currentIndex(), 0);
    QCOMPARE(screen->sitStandRadio()->isChecked(), active);
    QCOMPARE(screen->fixedHeightRadio()->isChecked(), !active);
    QCOMPARE(screen->settingsWidget()->isVisible(), active);
    // Shown settings reload (they load whenever they are shown, as well).
    if (active)
        QVERIFY(settingsLoads(log) > 0);
    // Showing the screen must only reflect the controller, never switch it.
    QCOMPARE(SitStandController_::instance()->isActive(), active);
    // Loading changes nothing that is stored.
    const int progress = storedProgress();
    // Hiding would save a pending change at once and the clock would fire a delayed one, so
    // together they reveal any change the load marked by mistake.
    navigator.hide();
    m_clock->advance(2000);
    QCOMPARE(storedProgress(), progress);
}

// Choosing sit-stand always stores 100. Choosing fixed height stores 102 if the progress was 100
// or 102, and 101 for the other values tried, 0, 101 and 7. So 102 keeps apart those who had
// reached 100 before.
void tst_Screen::choiceStoresProgress_data()
{
    QTest::addColumn<bool>("sitStand");   // the radio clicked
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    QTest::newRow("sit-stand from 100") << true << 100 << 100;
    QTest::newRow("sit-stand from 102") << true << 102 << 100;
    QTest::newRow("fixed height after 100") << false << 100 << 102;
    QTest::newRow("fixed height after 102") << false << 102 << 102;
    QTest::newRow("fixed height from 0") << false << 0 << 101;
    QTest::newRow("fixed height from 101") << false << 101 << 101;
    QTest::newRow("fixed height from 7") << false << 7 << 101;
}

void tst_Screen::choiceStoresProgress()
{
    QFETCH(bool, sitStand);
    QFETCH(int, before);
    QFETCH(int, after);
    HbDataStore_ *store = HbDataStore_::instance();
    // Starts from the opposite state, so that the click below is a real change. Clicking a radio
    // button that is already checked would toggle nothing.
    setSitStandActive(!sitStand);
    store->setSetting(HbSetting::SITSTAND_ENABLED, !sitStand);
    store->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, before);
    gui::widget::SitStandNavigator navigator;
    navigator.show();
    gui::widget::ScreenSitStand *screen = navigator.screenSitStand();
    (sitStand ? screen->sitStandRadio() : screen->fixedHeightRadio())->click();

    // The feature switches at once; what is stored follows a second later.
    QCOMPARE(SitStandController_::instance()->isActive(), sitStand);
    QCOMPARE(screen->settingsWidget()->isVisible(), sitStand);
    // Both choices have to be usable again once the switch is done.
    QVERIFY(screen->fixedHeightRadio()->isEnabled() && screen->sitStandRadio()->isEnabled());
    m_clock->advance(999);
    QCOMPARE(storedProgress(), before);
    m_clock->advance(1);
    QCOMPARE(storedProgress(), after);
    // In rows where before and after are equal, such as 100 to 100, the progress cannot show that
    // a save took place; this setting can.
    QCOMPARE(store->setting<bool>(HbSetting::SITSTAND_ENABLED), sitStand);
}

void tst_Screen::failedActivationFallsBackToFixedHeight()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // Comes before the progress is set to 0, because it also runs the activation's preparation.
    setSitStandActive(false);
    // The configuration is needed and not forced: the activation is declined.
    store->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, 0);
    gui::widget::SitStandNavigator navigator;
    navigator.show();
    gui::widget::ScreenSitStand *screen = navigator.screenSitStand();
    screen->sitStandRadio()->click();
    QVERIFY(screen->fixedHeightRadio()->isChecked());
    QVERIFY(!screen->sitStandRadio()->isChecked());
    QVERIFY(!screen->settingsWidget()->isVisible());
    QVERIFY(!SitStandController_::instance()->isActive());
    // Hiding saves at once.
    navigator.hide();
    QVERIFY(!store->setting<bool>(HbSetting::SITSTAND_ENABLED));
    // The refused choice is stored as if fixed height had been chosen, which from 0 gives 101, as
    // in the row "fixed height from 0".
    QCOMPARE(storedProgress(), 101);
}

void tst_Screen::setupButtonStaysHiddenUntilItsActionChanges()
{
    setSitStandActive(true);
    // Registered before the navigator is built, so the screen can find the action and give it a
    // button.
    QAction *setup = m_actions->add(HbAction::SITSTAND_TAKE_DESKERROR, QStringLiteral("Setup"));
    gui::widget::SitStandNavigator navigator;
    navigator.show();
    gui::widget::ScreenSitStand *screen = navigator.screenSitStand();
    QVERIFY(screen->setupButton()->isVisible());
    QCOMPARE(screen->setupButton()->objectName(), QStringLiteral("ButtonSetupConnection"));
    screen->fixedHeightRadio()->click();
    QVERIFY(!screen->setupButton()->isVisible());
    // Returning to sit-stand does not bring the button back by itself; it waits for its action to
    // report a change.
    screen->sitStandRadio()->click();
    QVERIFY(!screen->setupButton()->isVisible());
    // Setting an already visible action visible changes nothing and sends no signal, so it is
    // hidden first to make the second call count.
    setup->setVisible(false);
    setup->setVisible(true);
    QVERIFY(screen->setupButton()->isVisible());
    screen->setupButton()->click();
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SITSTAND_TAKE_DESKERROR), 1);
}

void tst_Screen::settingsUpdateReloadsOnlyTheSettings()
{
    setSitStandActive(true);
    gui::widget::SitStandNavigator navigator;
    navigator.show();
    gui::widget::ScreenSitStand *screen = navigator.screenSitStand();
    // Created only after the screen is shown, which keeps the loads of the first display out of
    // the count of exactly 1 below.
    const test::LogReader log;
    SitStandController_::instance()->deactivate();
    emit rvt::gui::Controller_::instance()->settingsUpdated();
    QCOMPARE(settingsLoads(log), 1);
    QVERIFY(log.newMessages(QStringLiteral("gui.widget.ScreenSitStand")).isEmpty());
    // The controller is inactive by now, so a reload of the whole screen would have moved the
    // choice to fixed height. That the radio has not moved shows that only the settings were read
    // again.
    QVERIFY(screen->sitStandRadio()->isChecked());
}

void tst_Screen::preferencesWithoutThemes()
{
    HbDataStore_::instance()->setSetting(HbSetting::LANGUAGE, QStringLiteral("fr_FR"));
    gui::widget::ScreenPreferences screen;
    screen.show();
    QCOMPARE(screen.themeCombo()->count(), 1);
    // A list with a single entry offers no choice, so its row is hidden. The language list has two
    // entries and keeps its row.
    QVERIFY(screen.themeRow()->isHidden());
    QCOMPARE(screen.languageCombo()->count(), 2);
    QVERIFY(!screen.languageRow()->isHidden());
    // The entry carries the language code as its data, so the check does not depend on the
    // displayed name.
    QCOMPARE(screen.languageCombo()->currentData().toString(), QStringLiteral("fr_FR"));
}

// The .moc include below is needed because the Q_OBJECT class is declared in this .cpp file and
// not in a header.
QM_TEST_WIDGETS_MAIN(tst_Screen)
#include "tst_Screen.moc"
