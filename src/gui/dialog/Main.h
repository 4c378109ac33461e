// SPDX-License-Identifier: MIT
#pragma once

#include "gui/dialog/MainScreen.h"

#include <QWidget>

namespace gui::dialog {

// The main window with its screens.
// NOTE: stand-in until the main window is built: an empty hidden window that remembers
// the screen it was switched to.
class Main : public QWidget
{
    Q_OBJECT
public:
    explicit Main(QWidget *parent = nullptr);

    void showScreen(int screen);
    int currentScreen() const { return m_currentScreen; }
    void hideScreens();
    void reload(bool fullRefresh);
    bool isDoNotDisturbChecked() const { return m_doNotDisturbChecked; }
    void setDoNotDisturbChecked(bool checked) { m_doNotDisturbChecked = checked; }
    void setDoNotDisturbEnabled(bool enabled) { m_doNotDisturbEnabled = enabled; }
    bool isDoNotDisturbEnabled() const { return m_doNotDisturbEnabled; }
    void setDoNotDisturbVisible(bool visible) { m_doNotDisturbVisible = visible; }
    bool isDoNotDisturbVisible() const { return m_doNotDisturbVisible; }
    // True: the synchronise button shows and the sync-error button hides; false the reverse.
    void setSynchronizeButtonVisible(bool visible);
    bool isSynchronizeButtonVisible() const { return m_synchronizeButtonVisible; }

public slots:
    void onDndTimestampUpdated(int minutes);

private:
    int m_currentScreen = MainScreen::DASHBOARD;
    bool m_synchronizeButtonVisible = true;
    bool m_doNotDisturbChecked = false;
    bool m_doNotDisturbEnabled = true;
    bool m_doNotDisturbVisible = true;
};

} // namespace gui::dialog
