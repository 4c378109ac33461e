// SPDX-License-Identifier: MIT
// The status panel's menu: how it opens (right click, click on the menu button, resting on
// it), what it offers, when it closes by itself, and what its display and layout entries do.
#include "gui/dialog/StatusPanel.h"

#include "app/HbSystemTrayIcon.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingValues.h"
#include "gui/framework/HbPushButton.h"
#include "rvt/SitStandController.h"
#include "state/MachineDoNotDisturb.h"
#include "state/StateMachineDoNotDisturbState.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace gui::dialog {

namespace {
HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

// The menu is made at each opening and deleted once it closes, while it delivers a click:
// it holds entries of its own, never the registry's actions. An entry shows what the
// registered action shows and triggers it from the event loop, once the click is delivered
// and the menu is out of the way; the window the action opens (a break) comes after that.
void addRegisteredAction(QMenu *menu, int id)
{
    QAction *action = actionById(id);
    if (!action)
        return;
    auto *entry = new QAction(menu);
    const auto mirror = [entry, action] {
        entry->setText(action->text());
        entry->setIcon(action->icon());
        entry->setToolTip(action->toolTip());
        entry->setStatusTip(action->statusTip());
        entry->setCheckable(action->isCheckable());
        entry->setChecked(action->isChecked());
        entry->setEnabled(action->isEnabled());
        entry->setVisible(action->isVisible());
    };
    mirror();
    QObject::connect(action, &QAction::changed, entry, mirror);
    // trigger() does nothing should the action be disabled meanwhile.
    QObject::connect(entry, &QAction::triggered, action,
                     [action] { HbSignal::singleShot(1, action, [action] { action->trigger(); }); });
    menu->addAction(entry);
}

// The setting written at once; the database reopens at its next use.
void writeSetting(HbSetting::Flag id, const QVariant &value)
{
    store()->setSetting(id, value);
    store()->close();
}
} // namespace

void StatusPanel::createMenu()
{
    closeMenu();
    m_menu = new QMenu;
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_menu, &QMenu::aboutToHide, this, &StatusPanel::onMenuButtonMenuAboutToHide);
    connect(m_menu, &QMenu::triggered, this, &StatusPanel::onMenuActionTriggered);
    const auto options =
        HbStatusPanelDisplay::Options::fromInt(store()->setting<int>(HbSetting::STATUS_PANEL_DISPLAY_OPTIONS));

    addRegisteredAction(m_menu, HbAction::SHOW_SETTINGS_FEATURES);
    addRegisteredAction(m_menu, HbAction::SHOW_HELP);

    const int attributes = store()->currentState<int>(HbCurrentState::MODULE_ATTRIBUTES);
    const bool breaksShown = attributes & HbModuleAttribute::SHOW_BREAKSANDEXERCISEREMINDERS;
    const bool sitStandShown =
        (attributes & HbModuleAttribute::SHOW_SITSTANDREMINDERS) && SitStandController_::instance()->isActive();
    const bool suspensionOffered = store()->setting<int>(HbSetting::DO_NOT_DISTURB) >= 1;
    if ((breaksShown || sitStandShown) && suspensionOffered) {
        if (state::MachineDoNotDisturb_::instance()->currentStateId() == StateMachineDoNotDisturbState::USAGE) {
            QMenu *suspend = m_menu->addMenu(tr("Suspend on-screen reminders"));
            for (int id : {HbAction::BREAK_ALERTS_DISABLE_30MIN, HbAction::BREAK_ALERTS_DISABLE_60MIN,
                           HbAction::BREAK_ALERTS_DISABLE_120MIN, HbAction::BREAK_ALERTS_DISABLE_RESTOFDAY})
                addRegisteredAction(suspend, id);
        }
        addRegisteredAction(m_menu, HbAction::DO_NOT_DISTURB_RESTORE);
        addRegisteredAction(m_menu, HbAction::VIEW_WELLBEING_REPORT_ONLINE);

        QMenu *display = m_menu->addMenu(tr("Display"));
        const auto addOption = [this, display, options](const QString &text, HbStatusPanelDisplay::Option option,
                                                         void (StatusPanel::*slot)()) {
            QAction *entry = display->addAction(text);
            entry->setCheckable(true);
            entry->setChecked(options.testFlag(option));
            connect(entry, &QAction::triggered, this, slot);
        };
        if (breaksShown) {
            addOption(tr("Micro-break"), HbStatusPanelDisplay::MICROPAUSE, &StatusPanel::onMenuDisplayOptionMicropause);
            addOption(tr("Wellbeing Break"), HbStatusPanelDisplay::RESTBREAK,
                      &StatusPanel::onMenuDisplayOptionRestBreak);
            addOption(tr("Daily usage"), HbStatusPanelDisplay::DAILYLIMIT, &StatusPanel::onMenuDisplayOptionDailyLimit);
        }
        if (sitStandShown)
            addOption(tr("Sit-stand"), HbStatusPanelDisplay::SITSTAND, &StatusPanel::onMenuDisplayOptionSitStand);
    }

    QMenu *layout = m_menu->addMenu(tr("Options"));
    QAction *onTop = layout->addAction(tr("Always on top"), this, &StatusPanel::onMenuAlwaysOnTop);
    onTop->setCheckable(true);
    onTop->setChecked(store()->setting<bool>(HbSetting::STATUS_PANEL_ALWAYS_ON_TOP));
    const bool vertical =
        store()->setting<int>(HbSetting::STATUS_PANEL_ORIENTATION) == HbSettingStatusPanelOrientation::VERTICAL;
    layout->addAction(vertical ? tr("Horizontal layout") : tr("Vertical layout"), this,
                      &StatusPanel::onMenuChangeOrientation);
    const bool opaque = store()->setting<int>(HbSetting::STATUS_PANEL_OPACITY) == 100;
    layout->addAction(opaque ? tr("Transparent") : tr("Opaque"), this, &StatusPanel::onMenuChangeOpacity);
    const bool background = store()->setting<int>(HbSetting::STATUS_PANEL_TYPE) != HbSettingStatusPanelType::BORDERLESS;
    layout->addAction(background ? tr("Hide background") : tr("Show background"), this,
                      &StatusPanel::onMenuChangeType);
    layout->addSeparator();
    layout->addAction(tr("Reset layout"), this, &StatusPanel::onMenuResetLayout);

    m_menu->addAction(tr("Hide status panel"), this, &StatusPanel::onButtonCloseClicked);

    // Without a tray its menu is out of reach, Exit with it: what the menu above lacks of it
    // comes here, Exit last.
    if (!HbSystemTrayIcon_::isSystemTrayAvailable()) {
        m_menu->addSeparator();
        for (const int id : {HbAction::DOVETREL_EXERCISE_START, HbAction::DOVETREL_RESTBREAK_TAKE,
                             HbAction::DOVETREL_MICROPAUSE_TAKE})
            addRegisteredAction(m_menu, id);
        m_menu->addSeparator();
        addRegisteredAction(m_menu, HbAction::QUIT_USER);
    }
    m_hoverCheckTimer->start();
}

QMenu *StatusPanel::menu() const
{
    return m_menu;
}

bool StatusPanel::isCursorOverMenuButton() const
{
    const QRect button(m_buttonMenu->mapToGlobal(QPoint(0, 0)), m_buttonMenu->size());
    return button.contains(QCursor::pos());
}

// Opening

void StatusPanel::onCustomContextMenuRequested(const QPoint &point)
{
    createMenu();
    // Modal; the closing rules may end it meanwhile.
    const QPointer<QMenu> menu = m_menu;
    menu->exec(mapToGlobal(point));
}

void StatusPanel::onButtonMenuClicked()
{
    onContextMenuButtonMenuOpen();
}

void StatusPanel::onContextMenuButtonMenuOpen()
{
    if (!isCursorOverMenuButton()) {
        m_buttonMenu->setEnabled(false);
        return;
    }
    if (!m_menu) {
        m_menuOpenTimer->stop();
        createMenu();
    }
    if (m_menu->isVisible())
        return;
    m_buttonMenu->setMenu(m_menu);
    // Popped up below the button rather than through the button's own modal run, which would
    // hold this timer's caller until the menu closes.
    m_menu->popup(m_buttonMenu->mapToGlobal(QPoint(0, m_buttonMenu->height())));
}

void StatusPanel::onButtonMenuEntered()
{
    // A menu that just closed (Escape, a click beside it) gives the pointer back to the button
    // under it: that is no rest on the button, and would open a new menu at once.
    if (!isCursorOverMenuButton() || m_menuClosedOverButton)
        return;
    m_menuOpenTimer->start();
    m_buttonMenu->setEnabled(true);
}

void StatusPanel::onButtonMenuLeft()
{
    m_menuOpenTimer->stop();
    m_menuClosedOverButton = false;
}

// Closing

void StatusPanel::onStoppedHoverCheck()
{
    const bool overButton = isCursorOverMenuButton();
    m_buttonMenu->setEnabled(overButton);
    bool inside = overButton;
    if (!inside && m_menu) {
        // The menu and the windows below it: its open submenus.
        const QPoint cursor = QCursor::pos();
        QList<QWidget *> windows{m_menu};
        windows += m_menu->findChildren<QWidget *>();
        for (const QWidget *window : std::as_const(windows))
            inside = inside || (window->isWindow() && window->isVisible() && window->frameGeometry().contains(cursor));
    }
    if (inside)
        m_menuCloseTimer->stop();
    else if (!m_menuCloseTimer->isActive())
        m_menuCloseTimer->start();
    m_hoverCheckTimer->start();
}

void StatusPanel::onContextMenuButtonMenuClose()
{
    closeMenu();
}

void StatusPanel::onMenuButtonMenuAboutToHide()
{
    closeMenu();
    m_hoverCheckTimer->stop();
}

void StatusPanel::onMenuActionTriggered(QAction *action)
{
    if (action->menu())
        return;
    closeMenu();
}

void StatusPanel::closeMenu()
{
    if (!m_menu)
        return;
    // Forgotten first: closing announces its hiding, which comes back here.
    QMenu *menu = m_menu;
    m_menu = nullptr;
    m_menuClosedOverButton = isCursorOverMenuButton();
    m_buttonMenu->setMenu(nullptr);
    m_hoverCheckTimer->stop();
    menu->close();
    menu->deleteLater();   // also when it was hidden already, which close() does not delete
}

// Entries

void StatusPanel::toggleDisplayOption(int option)
{
    const int options = store()->setting<int>(HbSetting::STATUS_PANEL_DISPLAY_OPTIONS);
    writeSetting(HbSetting::STATUS_PANEL_DISPLAY_OPTIONS, options ^ option);
    updateButtonsVisibility();
}

void StatusPanel::onMenuDisplayOptionMicropause()
{
    toggleDisplayOption(HbStatusPanelDisplay::MICROPAUSE);
}

void StatusPanel::onMenuDisplayOptionRestBreak()
{
    toggleDisplayOption(HbStatusPanelDisplay::RESTBREAK);
}

void StatusPanel::onMenuDisplayOptionDailyLimit()
{
    toggleDisplayOption(HbStatusPanelDisplay::DAILYLIMIT);
}

void StatusPanel::onMenuDisplayOptionSitStand()
{
    toggleDisplayOption(HbStatusPanelDisplay::SITSTAND);
}

void StatusPanel::onMenuAlwaysOnTop()
{
    const bool onTop = !store()->setting<bool>(HbSetting::STATUS_PANEL_ALWAYS_ON_TOP);
    writeSetting(HbSetting::STATUS_PANEL_ALWAYS_ON_TOP, onTop);
    setStaysOnTop(onTop);
    show();   // new window flags hide the window
}

void StatusPanel::onMenuChangeOrientation()
{
    const int orientation = store()->setting<int>(HbSetting::STATUS_PANEL_ORIENTATION);
    writeSetting(HbSetting::STATUS_PANEL_ORIENTATION, 1 - orientation);
    updateOrientation(false);
}

void StatusPanel::onMenuChangeOpacity()
{
    const int opacity = store()->setting<int>(HbSetting::STATUS_PANEL_OPACITY);
    writeSetting(HbSetting::STATUS_PANEL_OPACITY, opacity == 100 ? 50 : 100);
    updateOpacity();
}

void StatusPanel::onMenuChangeType()
{
    const int type = store()->setting<int>(HbSetting::STATUS_PANEL_TYPE);
    writeSetting(HbSetting::STATUS_PANEL_TYPE, int(type == HbSettingStatusPanelType::BORDERLESS
                                                       ? HbSettingStatusPanelType::TOOLWINDOW
                                                       : HbSettingStatusPanelType::BORDERLESS));
    updateFrameType();
}

void StatusPanel::onMenuResetLayout()
{
    // Collapse and display options stay as they are.
    store()->setSetting(HbSetting::STATUS_PANEL_ALWAYS_ON_TOP, true);
    store()->setSetting(HbSetting::STATUS_PANEL_ORIENTATION, int(HbSettingStatusPanelOrientation::HORIZONTAL));
    store()->setSetting(HbSetting::STATUS_PANEL_TYPE, int(HbSettingStatusPanelType::TOOLWINDOW));
    setStaysOnTop(true);
    show();
    store()->setSetting(HbSetting::STATUS_PANEL_OPACITY, 100);
    updateOpacity();
    updateCollapsedState();
    updateFrameType();
    updateButtonsVisibility();
    updateOrientation(true);
    store()->close();
}

void StatusPanel::onMenuHide()
{
    writeSetting(HbSetting::DISPLAY_STATUS_PANEL, false);
    triggerActionLater(HbAction::DISPLAY_STATUSPANEL, 1);
}

} // namespace gui::dialog
