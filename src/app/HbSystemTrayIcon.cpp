// SPDX-License-Identifier: MIT
#include "app/HbSystemTrayIcon.h"

#include "core/HbLogger.h"

#include <QMenu>
#include <QPointer>

#include <optional>

namespace {
// Keeps one shared tray icon together with the context menu it fills. Actions, submenus and
// separators land in that menu in the order of the calls. The availability question goes to a
// replaceable probe if one is set, otherwise to Qt.
const QString kCategory = QStringLiteral("app.SystemTrayIcon");

std::function<bool()> &probe()
{
    static std::function<bool()> answer;
    return answer;
}
} // namespace

HbSystemTrayIcon_ *HbSystemTrayIcon_::instance()
{
    // The QPointer turns null when the icon is deleted elsewhere, so this test never sees a
    // dangling pointer.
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
    // setContextMenu() does not take ownership, so the menu has to be freed here.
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

bool HbSystemTrayIcon_::isSystemTrayAvailable()
{
    static std::optional<bool> lastAnswer;
    const bool available = probe() ? probe()() : QSystemTrayIcon::isSystemTrayAvailable();
    // An empty optional differs from both true and false, so the first answer is logged too.
    if (lastAnswer != available) {
        lastAnswer = available;
        HB_LOG(HbLogLevel::INFO, kCategory,
               available ? QStringLiteral("System tray available.")
                         : QStringLiteral("No system tray: the tray menu's actions are in the status panel's menu."));
    }
    return available;
}

void HbSystemTrayIcon_::setAvailabilityProbe(std::function<bool()> probe)
{
    ::probe() = std::move(probe);
}
