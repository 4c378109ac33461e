// SPDX-License-Identifier: MIT
// The preferences screen: language and theme rows, notification controls, the status-panel
// request of every save, the remote-session check and the hidden presentation option.
#include "common/ManualClock.h"
#include "common/RegisteredActions.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbEnvironment.h"
#include "core/HbLanguageManager.h"
#include "core/HbSystemSignals.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbSettingCheckBox.h"
#include "gui/framework/HbSettingComboBox.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/SettingStore.h"
#include "gui/framework/HbThemeManager.h"
#include "gui/widget/ScreenPreferences.h"

#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <memory>

using gui::widget::ScreenPreferences;

namespace {
// The path comes from a build definition, which must expand to a string literal for QStringLiteral
// to accept it.
const QString kFrench = QStringLiteral(QM_TEST_FRENCH_TRANSLATION);

// Keeps the order of the combo box, so a test can compare the whole list or just its first entry.
QStringList itemTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}
} // namespace

// The tests share one pattern: write settings to the data store, build a screen, call show(),
// which loads the controls, then operate one control as a user would. A change is stored at once,
// while the actions it leads to are triggered only when the clock is advanced. Store, themes,
// languages and desktop type are singletons, so init() writes the starting values again before
// each test.
class tst_ScreenPreferences : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void oneLanguageHidesItsRow();
    void languageChoiceSavesAndRestarts();
    void unknownLanguageSelectsNothing();
    void loadingNeverRestarts();
    void selectedTheme_data();
    void selectedTheme();
    void followSystemThemeKeepsTheme();
    void chosenThemeGoesToTheController();
    void everySaveRequestsThePanel_data();
    void everySaveRequestsThePanel();
    void animatedNotificationsEnableTheirControls();
    void lockedSoundsStayLocked();
    void remoteSessionCheckFollowsAttributes_data();
    void remoteSessionCheckFollowsAttributes();
    void remoteSessionChangeRepeatsTheDesktopType();
    void presentationIsHiddenAndStoredOff();
    void remoteSessionToolTipKeepsTheNamePlain();

private:
    // Delayed actions wait for advance() on this clock, so a test can look at the state before and
    // after they are due.
    std::unique_ptr<test::ManualClock> m_clock;
    // Counts how often each registered action was triggered. It is new for each test, so the
    // counts start at zero, and they add up within one.
    std::unique_ptr<test::RegisteredActions> m_actions;
};

void tst_ScreenPreferences::initTestCase()
{
    // The one bundle beside the tests: dark, and in use.
    QVERIFY(HbThemeManager_::instance()->setTheme(HbTheme::DARK));
    // The theme tests build on this list: the combo box then holds two entries, "Follow System
    // Theme" and the dark theme, and any other stored theme is one that is not available.
    QCOMPARE(HbThemeManager_::instance()->availableThemes(), QList<int>({HbTheme::DARK}));
    // Forces a local desktop, whatever session the tests run in, and the check that follows makes
    // the forced value take effect.
    HbSystemSignals_::instance()->setForcedDesktopRemote(false);
    HbSystemSignals_::instance()->onCheckDesktopType();
}

void tst_ScreenPreferences::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_actions = std::make_unique<test::RegisteredActions>();
    // Registered before a test builds its screen, so that each request the screen makes finds its
    // action and is counted.
    for (int id : {HbAction::RESTART, HbAction::SHOW_STATUSPANEL_REQUEST, HbAction::HIDE_STATUSPANEL_REQUEST,
                   HbAction::DISPLAY_STATUSPANEL})
        m_actions->add(id);
    HbDataStore_ *store = HbDataStore_::instance();
    // The store keeps what the previous test wrote, so the settings the tests depend on are
    // written out again instead of trusting defaults.
    store->setSetting(HbSetting::LANGUAGE, QStringLiteral("en_US"));
    store->setSetting(HbSetting::FOLLOW_SYSTEM_THEME, false);
    store->setSetting(HbSetting::THEME, int(HbTheme::DARK));
    store->setSetting(HbSetting::DISPLAY_STATUS_PANEL, true);
    store->setSetting(HbSetting::USE_NEW_NOTIFICATION_SYSTEM, true);
    store->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, int(HbModuleAttribute::ALL));
    // Written with empty attributes as well as a value, because lockedSoundsStayLocked() leaves a
    // "Locked" attribute that a plain value might not remove.
    test::putSetting(HbSetting::NOTIFICATION_SOUNDS_ENABLED, 1, "{}");
    // Only the built-in language unless a test adds one.
    HbLanguageManager_::instance()->scanTranslations();
}

void tst_ScreenPreferences::cleanup()
{
    // Reverse order of init(): the actions go before the clock.
    m_actions.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_ScreenPreferences::oneLanguageHidesItsRow()
{
    ScreenPreferences screen;
    screen.show();
    QCOMPARE(screen.languageCombo()->count(), 1);
    // isHidden() asks about the row itself, whether or not its parents are shown.
    QVERIFY(screen.languageRow()->isHidden());

    // A second translation of the test's own shows the row at the next load.
    HbLanguageManager_::instance()->addLanguage(QStringLiteral("fr_FR"), kFrench);
    // The languages are read when the screen is shown, so it has to be hidden and shown again to
    // notice the new one.
    screen.hide();
    screen.show();
    QVERIFY(!screen.languageRow()->isHidden());
    // The current language appears by its native name alone, any other with its translated name in
    // brackets. With en_US in use that gives "English" and "français (French)".
    QCOMPARE(itemTexts(screen.languageCombo()), QStringList({QStringLiteral("English"),
                                                              QStringLiteral("français (French)")}));
    QCOMPARE(screen.languageCombo()->currentData().toString(), QStringLiteral("en_US"));
}

void tst_ScreenPreferences::languageChoiceSavesAndRestarts()
{
    HbLanguageManager_::instance()->addLanguage(QStringLiteral("fr_FR"), kFrench);
    ScreenPreferences screen;
    QSignalSpy themes(&screen, &ScreenPreferences::appThemeChanged);
    screen.show();
    // Found by its language code, as the position in the list depends on which translations are
    // present.
    screen.languageCombo()->setCurrentIndex(screen.languageCombo()->findData(QStringLiteral("fr_FR")));
    QCOMPARE(HbDataStore_::instance()->setting<QString>(HbSetting::LANGUAGE), QStringLiteral("fr_FR"));
    // The theme signal is emitted for this save too, although only the language changed.
    QCOMPARE(themes.count(), 1);
    // The setting is stored straight away but the restart is not triggered inside the change
    // handler. It becomes due 1 ms later, together with the status panel request.
    QCOMPARE(m_actions->triggered(HbAction::RESTART), 0);
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::RESTART), 1);
    QCOMPARE(m_actions->triggered(HbAction::SHOW_STATUSPANEL_REQUEST), 1);
}

void tst_ScreenPreferences::unknownLanguageSelectsNothing()
{
    HbLanguageManager_::instance()->addLanguage(QStringLiteral("fr_FR"), kFrench);
    // No translation for this code is loaded, so there is nothing for the combo box to select.
    HbDataStore_::instance()->setSetting(HbSetting::LANGUAGE, QStringLiteral("de_DE"));
    ScreenPreferences screen;
    screen.show();
    QCOMPARE(screen.languageCombo()->currentIndex(), -1);
    // Every native name with its translated name: none is the current language.
    QCOMPARE(itemTexts(screen.languageCombo()).constFirst(), QStringLiteral("English (English)"));
    // A click on another control saves the whole screen, including the language box. With nothing
    // selected there, the stored de_DE gives way to a null string, and this must not count as a
    // language choice that restarts the application.
    screen.statusPanelCheck()->click();
    QCOMPARE(HbDataStore_::instance()->setting<QString>(HbSetting::LANGUAGE), QString());
    m_clock->advance(10);
    QCOMPARE(m_actions->triggered(HbAction::RESTART), 0);
}

void tst_ScreenPreferences::loadingNeverRestarts()
{
    HbLanguageManager_::instance()->addLanguage(QStringLiteral("fr_FR"), kFrench);
    // French is not the first entry, so loading has to move the selection, which is just the kind
    // of index change that must not be taken for a user's choice.
    HbDataStore_::instance()->setSetting(HbSetting::LANGUAGE, QStringLiteral("fr_FR"));
    HbDataStore_::instance()->setSetting(HbSetting::FOLLOW_SYSTEM_THEME, true);
    ScreenPreferences screen;
    QSignalSpy themes(&screen, &ScreenPreferences::appThemeChanged);
    // The second round loads into boxes that are already filled, where clearing and refilling them
    // could also emit change signals.
    for (int i = 0; i < 2; ++i) {
        screen.show();
        screen.hide();
    }
    // Far beyond the 1 ms after which a save's actions become due, so a request that was merely
    // delayed would show up here.
    m_clock->advance(2000);
    QCOMPARE(themes.count(), 0);
    QCOMPARE(m_actions->triggered(HbAction::RESTART), 0);
    QCOMPARE(m_actions->triggered(HbAction::SHOW_STATUSPANEL_REQUEST), 0);
    QCOMPARE(HbDataStore_::instance()->setting<QString>(HbSetting::LANGUAGE), QStringLiteral("fr_FR"));
}

void tst_ScreenPreferences::selectedTheme_data()
{
    // "selected" is the data of the chosen entry, not its index: 0 stands for following the
    // system, any other value is a theme's own number.
    QTest::addColumn<bool>("follow");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("selected");

    QTest::newRow("following the system") << true << int(HbTheme::DARK) << 0;
    QTest::newRow("stored and available") << false << int(HbTheme::DARK) << int(HbTheme::DARK);
    // The light theme is stored but not in the list, so the box falls back to the dark one that
    // initTestCase() put in use.
    QTest::newRow("stored, not available: the one in use") << false << int(HbTheme::LIGHT) << int(HbTheme::DARK);
}

void tst_ScreenPreferences::selectedTheme()
{
    QFETCH(bool, follow);
    QFETCH(int, stored);
    QFETCH(int, selected);
    HbDataStore_::instance()->setSetting(HbSetting::FOLLOW_SYSTEM_THEME, follow);
    HbDataStore_::instance()->setSetting(HbSetting::THEME, stored);
    ScreenPreferences screen;
    screen.show();
    // One entry to follow the system and one for the single available theme. Unlike the language
    // row, this row stays visible with just one real theme to pick.
    QCOMPARE(itemTexts(screen.themeCombo()).size(), 2);
    QCOMPARE(itemTexts(screen.themeCombo()).constFirst(), QStringLiteral("Follow System Theme"));
    QVERIFY(!screen.themeRow()->isHidden());
    QCOMPARE(screen.themeCombo()->currentData().toInt(), selected);
}

void tst_ScreenPreferences::followSystemThemeKeepsTheme()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // This theme is not in the combo box, so a save could not write it from there. Finding it
    // unchanged afterwards proves that following the system leaves the stored theme alone.
    store->setSetting(HbSetting::THEME, int(HbTheme::LIGHT_HIGH_CONTRAST));
    ScreenPreferences screen;
    QSignalSpy themes(&screen, &ScreenPreferences::appThemeChanged);
    screen.show();
    // The box had fallen back to the dark theme at index 1, so choosing index 0 is a real change
    // and triggers a save.
    screen.themeCombo()->setCurrentIndex(0);
    QVERIFY(store->setting<bool>(HbSetting::FOLLOW_SYSTEM_THEME));
    QCOMPARE(store->setting<int>(HbSetting::THEME), int(HbTheme::LIGHT_HIGH_CONTRAST));
    QCOMPARE(themes.count(), 1);
    // First argument of the first emission: 0 tells the listener to follow the system and names no
    // theme.
    QCOMPARE(themes.constFirst().constFirst().toInt(), 0);
}

void tst_ScreenPreferences::chosenThemeGoesToTheController()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // Both settings start different from what is expected, so one choice has to change the two of
    // them: following is switched off and LIGHT becomes DARK.
    store->setSetting(HbSetting::FOLLOW_SYSTEM_THEME, true);
    store->setSetting(HbSetting::THEME, int(HbTheme::LIGHT));
    ScreenPreferences screen;
    QSignalSpy themes(&screen, &ScreenPreferences::appThemeChanged);
    screen.show();
    screen.themeCombo()->setCurrentIndex(screen.themeCombo()->findData(int(HbTheme::DARK)));
    QVERIFY(!store->setting<bool>(HbSetting::FOLLOW_SYSTEM_THEME));
    QCOMPARE(store->setting<int>(HbSetting::THEME), int(HbTheme::DARK));
    QCOMPARE(themes.count(), 1);
    // For a chosen theme the signal carries the theme's number instead of 0.
    QCOMPARE(themes.constFirst().constFirst().toInt(), int(HbTheme::DARK));
    // A theme takes effect through the controller's restart, never the language's.
    m_clock->advance(10);
    QCOMPARE(m_actions->triggered(HbAction::RESTART), 0);
}

void tst_ScreenPreferences::everySaveRequestsThePanel_data()
{
    // The expected action is held as an int, so that QFETCH needs no registered type for the
    // enumeration.
    QTest::addColumn<bool>("panel");
    QTest::addColumn<int>("request");

    QTest::newRow("panel shown") << true << int(HbAction::SHOW_STATUSPANEL_REQUEST);
    QTest::newRow("panel hidden") << false << int(HbAction::HIDE_STATUSPANEL_REQUEST);
}

void tst_ScreenPreferences::everySaveRequestsThePanel()
{
    QFETCH(bool, panel);
    QFETCH(int, request);
    // The opposite request, counted as well to show that a save does not trigger both.
    const int other = request == HbAction::SHOW_STATUSPANEL_REQUEST ? int(HbAction::HIDE_STATUSPANEL_REQUEST)
                                                                     : int(HbAction::SHOW_STATUSPANEL_REQUEST);
    HbDataStore_::instance()->setSetting(HbSetting::DISPLAY_STATUS_PANEL, panel);
    ScreenPreferences screen;
    screen.show();
    // Only the theme changes: the request follows the check all the same.
    screen.themeCombo()->setCurrentIndex(0);
    // Nothing is triggered during the change itself; the request comes with the next millisecond
    // of the clock.
    QCOMPARE(m_actions->triggered(request), 0);
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(request), 1);
    QCOMPARE(m_actions->triggered(other), 0);

    // The check itself: stored first, then the matching request.
    screen.statusPanelCheck()->click();
    QCOMPARE(HbDataStore_::instance()->setting<bool>(HbSetting::DISPLAY_STATUS_PANEL), !panel);
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(other), 1);
}

void tst_ScreenPreferences::animatedNotificationsEnableTheirControls()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // Both dependent settings get known values, so that the later checks can tell a disabled
    // control from a changed setting.
    store->setSetting(HbSetting::NOTIFICATION_SOUNDS_ENABLED, true);
    store->setSetting(HbSetting::NOTIFICATION_SCREEN_POLICY, 2);
    ScreenPreferences screen;
    screen.show();
    QVERIFY(screen.soundsCheck()->isEnabled());
    QVERIFY(screen.notificationScreenCombo()->isEnabled());
    // The policy stored as 2 selects the entry "Primary".
    QCOMPARE(screen.notificationScreenCombo()->currentText(), QStringLiteral("Primary"));

    // init() stored the new notification system as on, so this first click switches it off and the
    // second one, below, on again.
    screen.animatedCheck()->click();
    QVERIFY(!store->setting<bool>(HbSetting::USE_NEW_NOTIFICATION_SYSTEM));
    QVERIFY(!screen.soundsCheck()->isEnabled());
    QVERIFY(!screen.notificationScreenCombo()->isEnabled());
    // The combo box also carries its enabled state in a property of its own, which has to follow
    // isEnabled().
    QCOMPARE(screen.notificationScreenCombo()->property("enabledCustom").toBool(), false);
    // Their settings stay as they were.
    QVERIFY(store->setting<bool>(HbSetting::NOTIFICATION_SOUNDS_ENABLED));
    QCOMPARE(store->setting<int>(HbSetting::NOTIFICATION_SCREEN_POLICY), 2);

    screen.animatedCheck()->click();
    QVERIFY(screen.soundsCheck()->isEnabled());
    QVERIFY(screen.notificationScreenCombo()->isEnabled());
}

void tst_ScreenPreferences::lockedSoundsStayLocked()
{
    // The lock is an attribute stored beside the value, so it is written through putSetting() and
    // before the screen is built.
    test::putSetting(HbSetting::NOTIFICATION_SOUNDS_ENABLED, 1, R"({"Locked": true})");
    ScreenPreferences screen;
    screen.show();
    // Animated notifications are on, which normally enables both controls. The lock holds back the
    // sounds check alone, and the screen combo box stays usable.
    QVERIFY(screen.animatedCheck()->isChecked());
    QVERIFY(!screen.soundsCheck()->isEnabled());
    QVERIFY(screen.notificationScreenCombo()->isEnabled());
}

void tst_ScreenPreferences::remoteSessionCheckFollowsAttributes_data()
{
    // The sit-stand row has an attribute set and still hides the check, so it is the break
    // reminders that decide and not just any value other than NONE.
    QTest::addColumn<int>("attributes");
    QTest::addColumn<bool>("shown");

    QTest::newRow("break reminders") << int(HbModuleAttribute::SHOW_BREAKSANDEXERCISEREMINDERS) << true;
    QTest::newRow("sit-stand only") << int(HbModuleAttribute::SHOW_SITSTANDREMINDERS) << false;
    QTest::newRow("nothing shown") << int(HbModuleAttribute::NONE) << false;
}

void tst_ScreenPreferences::remoteSessionCheckFollowsAttributes()
{
    QFETCH(int, attributes);
    QFETCH(bool, shown);
    HbDataStore_::instance()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, attributes);
    ScreenPreferences screen;
    screen.show();
    QCOMPARE(screen.remoteSessionCheck()->isVisible(), shown);
    // Visible in each row of the data, which shows that the screen itself is up and that a false
    // result above belongs to the one check.
    QVERIFY(screen.statusPanelCheck()->isVisible());
}

void tst_ScreenPreferences::remoteSessionChangeRepeatsTheDesktopType()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // The tool tip is read before show(), so the name has to be in the store by the time the
    // screen is constructed. The text mentions it twice.
    store->setSetting(HbSetting::APPLICATION_DISPLAY_NAME, QStringLiteral("Quillmaren"));
    // Starts as off: the first click below turns the setting on and the second turns it off again.
    store->setSetting(HbSetting::SUSPEND_IN_REMOTE_SESSION, false);
    QSignalSpy remote(HbEnvironment_::instance(), &HbEnvironment_::desktopRemote);
    ScreenPreferences screen;
    QCOMPARE(screen.remoteSessionCheck()->toolTip().count(QLatin1String("Quillmaren")), 2);
    screen.show();

    // A local desktop: only the status panel is looked at again.
    screen.remoteSessionCheck()->click();
    QVERIFY(store->setting<bool>(HbSetting::SUSPEND_IN_REMOTE_SESSION));
    QCOMPARE(remote.count(), 0);
    // The panel action is delayed like the requests of a save, so it is counted only after the
    // clock moves.
    m_clock->advance(1);
    QCOMPARE(m_actions->triggered(HbAction::DISPLAY_STATUSPANEL), 1);

    // A remote one: its listeners hear of it again, under the new setting.
    HbSystemSignals_::instance()->setForcedDesktopRemote(true);
    // Makes the forced value take effect, which may itself emit desktopRemote. The spy is
    // therefore cleared next, so that what it holds afterwards comes from the click.
    HbSystemSignals_::instance()->onCheckDesktopType();
    remote.clear();
    screen.remoteSessionCheck()->click();
    QVERIFY(!store->setting<bool>(HbSetting::SUSPEND_IN_REMOTE_SESSION));
    // At least one emission is asked for, not an exact number; what matters is that listeners are
    // told again although the desktop type did not change.
    QVERIFY(remote.count() >= 1);
    m_clock->advance(1);
    // The counts add up over the test: one from the local click and one from this click.
    QCOMPARE(m_actions->triggered(HbAction::DISPLAY_STATUSPANEL), 2);
    // The desktop type outlives this test and is forced only once, in initTestCase(), so the local
    // desktop is put back for the tests that follow.
    HbSystemSignals_::instance()->setForcedDesktopRemote(false);
    HbSystemSignals_::instance()->onCheckDesktopType();
}

void tst_ScreenPreferences::presentationIsHiddenAndStoredOff()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // Stored as on, to show that loading ignores it: the check stays unticked as well as hidden.
    store->setSetting(HbSetting::SUSPEND_IN_PRESENTATION, true);
    ScreenPreferences screen;
    screen.show();
    QVERIFY(screen.presentationCheck()->isHidden());
    QVERIFY(!screen.presentationCheck()->isChecked());
    // Changing the theme saves the hidden check along with the rest, and its unticked state
    // replaces the stored true.
    screen.themeCombo()->setCurrentIndex(0);
    QVERIFY(!store->setting<bool>(HbSetting::SUSPEND_IN_PRESENTATION));
}

void tst_ScreenPreferences::remoteSessionToolTipKeepsTheNamePlain()
{
    // The display name comes from the server: in a tool tip it is text, never markup.
    HbDataStore_::instance()->setSetting(HbSetting::APPLICATION_DISPLAY_NAME, QStringLiteral("<img src=x>Q"));
    // The tool tip is built in the constructor. The name stored on the next line comes too late
    // for this screen, so the checks below still find the first one.
    ScreenPreferences screen;
    HbDataStore_::instance()->setSetting(HbSetting::APPLICATION_DISPLAY_NAME, QStringLiteral("Quillmaren"));
    // The check is found by its visible text, which also ties the tool tip under test to the box a
    // user would see.
    const QList<QCheckBox *> boxes = screen.findChildren<QCheckBox *>();
    const auto remote = std::find_if(boxes.cbegin(), boxes.cend(), [](const QCheckBox *box) {
        return box->text() == QStringLiteral("Suspend in remote session");
    });
    QVERIFY(remote != boxes.cend());
    const QString tip = (*remote)->toolTip();
    // In the raw tool tip the angle brackets of the name must be entities, because the tip as a
    // whole is rich text.
    QVERIFY2(tip.contains(QLatin1String("running &lt;img src=x&gt;Q on both")), qPrintable(tip));
    // Renders the tip as rich text and reads back what would be displayed. "&lt;img src=x&gt;Q"
    // comes out as the literal "<img src=x>Q", whereas unescaped markup would have turned into an
    // image and vanished from the plain text.
    QTextDocument shown;
    shown.setHtml(tip);
    QVERIFY(shown.toPlainText().startsWith(QStringLiteral("Enable if you're running <img src=x>Q on both")));
    // Its line breaks stay.
    QVERIFY(shown.toPlainText().contains(QStringLiteral("same time.\nAvoids")));
}

QM_TEST_WIDGETS_MAIN(tst_ScreenPreferences)
#include "tst_ScreenPreferences.moc"
