// SPDX-License-Identifier: MIT
#pragma once

#include "gui/dialog/MainScreen.h"
#include "gui/framework/HbDialog.h"

#include <QMap>
#include <QPointer>

class HbNavigable;
class HbPushButton;
class HbSvgButton;

QT_BEGIN_NAMESPACE
class QButtonGroup;
class QMenu;
class QVBoxLayout;
QT_END_NAMESPACE

namespace gui::widget {
class SitStandNavigator;
}

namespace gui::dialog {

// The main window: a toolbar of screen buttons with the synchronise and do-not-disturb
// buttons, and below it one of six screens. Closing it only hides it, until the
// application shuts down.
class Main : public HbDialog
{
    Q_OBJECT
public:
    explicit Main(QWidget *parent = nullptr);
    ~Main() override;

    void showScreen(int screen);
    int currentScreen() const { return m_currentScreen; }
    void reload(bool fullRefresh);
    void hideScreens();
    void showScreenCreateHotkey();

    bool isDoNotDisturbChecked() const;
    void setDoNotDisturbChecked(bool checked);
    void setDoNotDisturbEnabled(bool enabled);
    bool isDoNotDisturbEnabled() const;
    void setDoNotDisturbVisible(bool visible);
    bool isDoNotDisturbVisible() const;
    // True: the synchronise button shows and the sync-error button hides; false the reverse.
    void setSynchronizeButtonVisible(bool visible);
    bool isSynchronizeButtonVisible() const;

    // The screen, made on the first ask; nullptr for no screen of the window.
    HbNavigable *screenWidget(int screen);
    HbPushButton *toolbarButton(int screen) const { return m_toolbarButtons.value(screen); }
    HbSvgButton *doNotDisturbButton() const { return m_doNotDisturbButton; }
    HbSvgButton *synchronizeButton() const { return m_synchronizeButton; }
    HbSvgButton *synchronizeErrorButton() const { return m_synchronizeErrorButton; }
    QMenu *doNotDisturbMenu() const { return m_doNotDisturbMenu; }
    // The open four-day warning, if any.
    QWidget *syncWarningPrompt() const { return m_syncWarningPrompt; }

    // The tool tip for the minutes until on-screen reminders resume.
    static QString doNotDisturbToolTip(int minutes, bool enabled);

signals:
    // The preferences screen's theme choice, once that screen is made.
    void appThemeChanged(int theme);

public slots:
    void reject() override;
    void onButtonDoNotDisturbPressed();
    void onDndTimestampUpdated(int minutes);
    void onShortcutTroubleshootActivated();
    void onShortcutReloadStylesActivated();
    void onSyncStatusActivated();
    void onSynchronizeStart();
    void onSynchronizeComplete();
    void onButtonSynchronizeClicked();
    void onMenuDoNotDisturbAboutToHide();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void markCurrentButton();
    void showSynchronizeButtons();
    void showSyncWarningPrompt();
    void resetDoNotDisturbToolTip();

    int m_currentScreen = MainScreen::DASHBOARD;
    QMap<int, HbNavigable *> m_screens;              // MainScreen::Flag -> screen, once made
    QVBoxLayout *m_frameLayout = nullptr;            // the screens, in key order
    QMap<int, HbPushButton *> m_toolbarButtons;      // MainScreen::Flag -> its button
    QButtonGroup *m_buttonGroup = nullptr;
    HbSvgButton *m_doNotDisturbButton = nullptr;     // "ButtonDoNotDisturb"
    HbSvgButton *m_synchronizeButton = nullptr;      // "ButtonSynchronize"
    HbSvgButton *m_synchronizeErrorButton = nullptr; // "ButtonSynchronizeError"
    QMenu *m_doNotDisturbMenu = nullptr;             // filled while it is open
    widget::SitStandNavigator *m_sitStandNavigator = nullptr;
    QPointer<QWidget> m_syncWarningPrompt;           // one at a time
    bool m_synchronizeButtonChosen = true;           // else the sync-error button
};

} // namespace gui::dialog
