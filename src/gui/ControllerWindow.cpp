// SPDX-License-Identifier: MIT
// Window and screen commands: the main window shown, hidden, closed, switched and reloaded.
#include "gui/Controller.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "gui/dialog/Main.h"

namespace gui {

namespace {
// Carries out the commands that show, hide, close, switch and reload the main window. The plain
// screen commands go through showMainScreen(), which triggers SHOW_DIALOG_MAIN to bring the window
// up and then selects the screen. They share m_mainDialog, which may be null: each use is guarded,
// so without a window nothing is shown.
const QString kCategory = QStringLiteral("gui.Controller");
}

void Controller_::onActionShowDialogMain()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ShowDialogMain"));
    if (!m_mainDialog)
        return;
    // The window has to be visible before it can be raised and given the focus, so show() comes
    // first.
    m_mainDialog->show();
    // A minimised, maximised or full-screen window comes back at its normal size.
    m_mainDialog->setWindowState(m_mainDialog->windowState() & Qt::WindowActive);
    m_mainDialog->raise();
    m_mainDialog->activateWindow();
}

void Controller_::onActionHideDialogMain()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => HideDialogMain"));
    if (m_mainDialog)
        m_mainDialog->hide();
}

void Controller_::onActionCloseDialogMain()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => CloseDialogMain"));
    // Unlike hide(), close() sends a close event, which the window may refuse.
    if (m_mainDialog)
        m_mainDialog->close();
}

// The window is brought up through its action first, so callers need only name a screen. The
// pointer is tested after the trigger, as the action does not create a missing window.
void Controller_::showMainScreen(int screen)
{
    triggerAction(HbAction::SHOW_DIALOG_MAIN);
    if (m_mainDialog)
        m_mainDialog->showScreen(screen);
}

void Controller_::onActionShowDashboard()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ShowDashboard"));
    showMainScreen(dialog::MainScreen::DASHBOARD);
}

void Controller_::onActionShowExercises()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ShowExercises"));
    showMainScreen(dialog::MainScreen::BREAKS_AND_EXERCISES);
}

void Controller_::onActionShowBreaks()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ShowBreaks"));
    // Breaks and exercises share one screen, so this ends where onActionShowExercises() does.
    showMainScreen(dialog::MainScreen::BREAKS_AND_EXERCISES);
}

void Controller_::onActionShowSitStand()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ShowSitStand"));
    showMainScreen(dialog::MainScreen::SITSTAND);
}

void Controller_::onActionShowHelp()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ShowHelp"));
    showMainScreen(dialog::MainScreen::HELP);
}

void Controller_::onActionShowSettings()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ShowSettings"));
    showMainScreen(dialog::MainScreen::PREFERENCES);
}

void Controller_::onActionShowAccount()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ShowAccount"));
    showMainScreen(dialog::MainScreen::ACCOUNT);
}

void Controller_::onActionShowScreenCreateHotkey()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ShowScreenCreateHotkey"));
    // The hotkey form is opened by a call of its own and not by a MainScreen value, so the window
    // is brought up here instead of through showMainScreen().
    triggerAction(HbAction::SHOW_DIALOG_MAIN);
    if (m_mainDialog)
        m_mainDialog->showScreenCreateHotkey();
}

void Controller_::onActionReloadMainDialog()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ReloadMainDialog"));
    if (m_mainDialog)
        m_mainDialog->reload(false);
}

} // namespace gui
