// SPDX-License-Identifier: MIT
#include "app/HbSystemTrayIcon.h"

#include <QMenu>
#include <QPointer>

HbSystemTrayIcon_ *HbSystemTrayIcon_::instance()
{
    static QPointer<HbSystemTrayIcon_> icon;
    if (!icon)
        icon = new HbSystemTrayIcon_();
    return icon;
}

HbSystemTrayIcon_::HbSystemTrayIcon_()
    : QSystemTrayIcon(nullptr)
    , m_menu(new QMenu())
{
    setContextMenu(m_menu);
}

HbSystemTrayIcon_::~HbSystemTrayIcon_()
{
    m_menu->deleteLater();
}

void HbSystemTrayIcon_::addAction(QAction *action)
{
    m_menu->addAction(action);
}

QMenu *HbSystemTrayIcon_::addMenu(const QString &title)
{
    return m_menu->addMenu(title);
}

QAction *HbSystemTrayIcon_::addSeparator()
{
    return m_menu->addSeparator();
}
