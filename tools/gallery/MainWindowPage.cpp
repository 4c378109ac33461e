// SPDX-License-Identifier: MIT
// The main window on each of its screens.
#include "GalleryPage.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLanguageManager.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "gui/dialog/Main.h"
#include "gui/framework/HbSectionWidget.h"
#include "gui/widget/HelpNavigator.h"
#include "gui/widget/ScreenBreaks.h"
#include "rvt/SitStandController.h"

#include <QAction>
#include <QCoreApplication>
#include <QScrollArea>
#include <QShowEvent>

namespace {
// Keeps the size the window takes when shown (850 x 600), which the gallery would otherwise
// fit to its page width.
class GalleryMain : public gui::dialog::Main
{
protected:
    void showEvent(QShowEvent *event) override
    {
        Main::showEvent(event);
        setFixedSize(size());
    }
};

// The main window on a screen. Action buttons take their captions and visibility from the
// controller's actions, which must be there before the screen's buttons are made; the
// gallery stands in for them with actions (id, caption) that the window owns.
gui::dialog::Main *mainWindowOn(int screen, QList<QPair<int, QString>> actions = {})
{
    // The toolbar's text tabs, as the client shows them with every feature on.
    actions += {{HbAction::SHOW_DASHBOARD, QStringLiteral("Dashboard")},
                {HbAction::SHOW_BREAKS, QStringLiteral("Breaks and exercises")},
                {HbAction::SHOW_SITSTAND, QStringLiteral("Sit-stand")}};
    QList<QAction *> made;
    for (const auto &[id, caption] : std::as_const(actions)) {
        made.append(new QAction(caption));
        HbActionManager::instance()->insert(id, made.constLast());
    }
    auto *window = new GalleryMain;
    for (QAction *action : std::as_const(made))
        action->setParent(window);
    window->showScreen(screen);
    return window;
}
} // namespace

QWidget *createMainDashboardPage()
{
    return mainWindowOn(gui::dialog::MainScreen::DASHBOARD);
}

QWidget *createMainHelpPage()
{
    return mainWindowOn(gui::dialog::MainScreen::HELP);
}

QWidget *createMainTroubleshootingPage()
{
    // The screen hides the diagnostics action until its shortcut: without the action the page
    // would show a button the client does not.
    gui::dialog::Main *window = mainWindowOn(gui::dialog::MainScreen::HELP,
                                             {{HbAction::DIAGNOSTICS_TRACE, QStringLiteral("Run Diagnostics")}});
    if (auto *help = qobject_cast<gui::widget::HelpNavigator *>(window->screenWidget(gui::dialog::MainScreen::HELP)))
        help->onNavigateToTroubleshoot();
    return window;
}

QWidget *createMainCreateHotkeyPage()
{
    gui::dialog::Main *window = mainWindowOn(gui::dialog::MainScreen::SITSTAND);
    window->showScreenCreateHotkey();
    return window;
}

QWidget *createMainSitStandPage()
{
    SitStandController_::instance()->activate();
    return mainWindowOn(gui::dialog::MainScreen::SITSTAND);
}

QWidget *createMainPreferencesPage()
{
    // The remote-session check shows with break reminders; the language row with a second
    // language (a name alone is enough for the page: nothing is loaded).
    HbDataStore_::instance()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, int(HbModuleAttribute::ALL));
    HbDataStore_::instance()->setSetting(HbSetting::LANGUAGE, QStringLiteral("en_US"));
    HbLanguageManager_ *languages = HbLanguageManager_::instance();
    if (languages->languages().size() < 2)
        languages->addLanguage(QStringLiteral("fr_FR"), QString());
    return mainWindowOn(gui::dialog::MainScreen::PREFERENCES);
}

QWidget *createMainAccountPage()
{
    gui::dialog::Main *window = mainWindowOn(gui::dialog::MainScreen::ACCOUNT);
    window->setSynchronizeButtonVisible(false);
    window->setDoNotDisturbChecked(true);
    return window;
}

QWidget *createMainAccountSignedInPage()
{
    // The account face needs a signed-in user; the values go again once the screen has
    // read them, so that the other pages keep the fresh profile's look.
    HbDataStore_ *store = HbDataStore_::instance();
    const QList<QPair<HbCurrentState::Flag, QString>> account = {
        {HbCurrentState::ACCESS_TOKEN, QStringLiteral("gallery")},
        {HbCurrentState::SERVER_URL, QStringLiteral("https://wellbeing.example.com/wellbeing/")},
        {HbCurrentState::USER_FIRST_NAME, QStringLiteral("Ada")},
        {HbCurrentState::USER_LAST_NAME, QStringLiteral("Lovelace")},
        {HbCurrentState::USER_EMAIL, QStringLiteral("ada.lovelace@example.com")}};
    for (const auto &[id, value] : account)
        store->setCurrentState(id, value);
    gui::dialog::Main *window = mainWindowOn(gui::dialog::MainScreen::ACCOUNT);
    window->show();
    for (const auto &[id, value] : account)
        store->setCurrentState(id, QString());
    return window;
}

namespace {
// The main window on the breaks screen, with the actions its buttons show.
gui::widget::ScreenBreaks *breaksWindow(gui::dialog::Main **window)
{
    *window = mainWindowOn(gui::dialog::MainScreen::BREAKS_AND_EXERCISES,
                           {{HbAction::SYNCHRONIZE_SETTINGS, QStringLiteral("Refresh")},
                            {HbAction::DOVETREL_EXERCISE_START, QStringLiteral("Exercise now")}});
    return qobject_cast<gui::widget::ScreenBreaks *>(
        (*window)->screenWidget(gui::dialog::MainScreen::BREAKS_AND_EXERCISES));
}
} // namespace

QWidget *createMainBreaksPage()
{
    // Editing on, but no address from a server: the Edit button disabled, the warning shown.
    HbDataStore_::instance()->setSetting(HbSetting::EDIT_BREAK_SETTINGS, true);
    gui::dialog::Main *window = nullptr;
    if (gui::widget::ScreenBreaks *screen = breaksWindow(&window)) {
        screen->onButtonCustomClicked();
        // Scrolled down to the Edit row and the warning below it.
        window->show();
        QCoreApplication::sendPostedEvents();
        auto *scrollArea = screen->findChild<QScrollArea *>();
        auto *warning = screen->findChild<QWidget *>(QStringLiteral("BreakSettingsLabelMissingBreaksURL"));
        if (scrollArea && warning)
            scrollArea->ensureWidgetVisible(warning, 0, 10);
    }
    return window;
}

namespace {
// The breaks screen with the Breaks section closed and the given sections open.
QWidget *breaksSectionsPage(const QList<int> &open)
{
    HbDataStore_::instance()->setSetting(HbSetting::EDIT_BREAK_SETTINGS, false);
    gui::dialog::Main *window = nullptr;
    if (gui::widget::ScreenBreaks *screen = breaksWindow(&window)) {
        if (auto *sections = screen->findChild<HbSectionWidget *>()) {
            sections->toggleSection(1);
            for (int section : open)
                sections->toggleSection(section);
        }
    }
    return window;
}
} // namespace

QWidget *createMainBreaksExercisesPage()
{
    return breaksSectionsPage({2});
}

QWidget *createMainBreaksOptionsPage()
{
    return breaksSectionsPage({3, 4});
}
