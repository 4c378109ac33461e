// SPDX-License-Identifier: MIT
// The main window on each of its screens.
#include "GalleryPage.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "gui/dialog/Main.h"
#include "gui/widget/HelpNavigator.h"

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

gui::dialog::Main *mainWindowOn(int screen)
{
    auto *window = new GalleryMain;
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
    gui::dialog::Main *window = mainWindowOn(gui::dialog::MainScreen::HELP);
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
