// SPDX-License-Identifier: MIT
#pragma once

#include <QSystemTrayIcon>

#include <functional>

QT_BEGIN_NAMESPACE
class QAction;
class QMenu;
QT_END_NAMESPACE

// The client's tray icon with its context menu. Created on first use; the GUI controller
// deletes it when the user quits, and the next use would create a new one.
class HbSystemTrayIcon_ : public QSystemTrayIcon
{
    Q_OBJECT
public:
    static HbSystemTrayIcon_ *instance();
    ~HbSystemTrayIcon_() override;

    // Context menu
    void addAction(QAction *action);
    QMenu *addMenu(const QString &title);
    QAction *addSeparator();
    QMenu *menu() const { return m_menu; }

    // Whether the desktop shows tray icons. A tray comes and goes with the desktop's panel,
    // so it is asked at each use; the first answer and every change are logged. Where there
    // is none, the tray menu's actions are offered elsewhere.
    static bool isSystemTrayAvailable();
    // Tests: a desktop with or without a tray. Null gives the desktop's own answer back.
    static void setAvailabilityProbe(std::function<bool()> probe);

private:
    HbSystemTrayIcon_();

    QMenu *m_menu;   // no parent: a tray menu is a top-level window
};
