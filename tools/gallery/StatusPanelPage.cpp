// SPDX-License-Identifier: MIT
// The status panel in its layouts: horizontal and vertical, expanded and collapsed, with and
// without its background, and its readouts in a few states; and its menu.
#include "GalleryPage.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "app/HbSystemTrayIcon.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbClock.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSettingValues.h"
#include "gui/dialog/StatusPanel.h"
#include "rvt/SitStandController.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/HbSitStandTimer.h"
#include "rvt/state/SitStandMachine.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineDoNotDisturb.h"
#include "state/MachineMicropause.h"
#include "state/MachineRestBreak.h"
#include "state/StateMachineDoNotDisturbState.h"

#include <QAction>
#include <QBoxLayout>
#include <QCursor>
#include <QMenu>
#include <QPushButton>

namespace {
struct Look {
    QString caption;
    int orientation;
    bool collapsed;
    int type;
    bool doNotDisturb;
    double score;
};

QWidget *snapshot(const Look &look)
{
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::STATUS_PANEL_ORIENTATION, look.orientation);
    store->setSetting(HbSetting::STATUS_PANEL_COLLAPSED, look.collapsed);
    store->setSetting(HbSetting::STATUS_PANEL_TYPE, look.type);
    auto ratings = QSharedPointer<HbCategoryRatings>::create();
    ratings->overallScore = look.score;
    store->saveCategoryRatings(ratings);
    state::MachineDoNotDisturb_ *dnd = state::MachineDoNotDisturb_::instance();
    dnd->setCurrentStateId(look.doNotDisturb ? StateMachineDoNotDisturbState::DO_NOT_DISTURB
                                             : StateMachineDoNotDisturbState::USAGE);
    dnd->setRestoreTimestamp(HbClock::currentDateTime().addSecs(1500));

    gui::dialog::StatusPanel panel(nullptr);
    panel.onMicropauseUpdated();
    panel.onRestBreakUpdated();
    panel.onDailyLimitUpdated();
    panel.adjustToScreen();
    QWidget *cell = captionedGrab(&panel, look.caption);
    panel.hide();
    return cell;
}

// The actions and machines the panel reads, in a plausible moment of the day.
void prepare(QObject *actions)
{
    const std::initializer_list<std::pair<int, const char *>> registered{
        {HbAction::DOVETREL_MICROPAUSE_TAKE, "Micro-break"},
        {HbAction::DOVETREL_RESTBREAK_TAKE, "Wellbeing break"},
        {HbAction::DOVETREL_EXERCISE_START, "Exercise now"},
        {HbAction::QUIT_USER, "Exit"},
        {HbAction::SITSTAND_TAKE, ""},
        {HbAction::DO_NOT_DISTURB_RESTORE, "Resume on-screen reminders"},
        {HbAction::VIEW_WELLBEING_REPORT_ONLINE, "View Wellbeing report"},
        {HbAction::SHOW_SETTINGS_FEATURES, "Settings"},
        {HbAction::SHOW_HELP, "Help"},
        {HbAction::BREAK_ALERTS_DISABLE_30MIN, "30 minutes"},
        {HbAction::BREAK_ALERTS_DISABLE_60MIN, "1 hour"},
        {HbAction::BREAK_ALERTS_DISABLE_120MIN, "2 hours"},
        {HbAction::BREAK_ALERTS_DISABLE_RESTOFDAY, "Rest of the day"}};
    for (const auto &[id, text] : registered)
        HbActionManager::instance()->insert(id, new QAction(QString::fromLatin1(text), actions));
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::STATUS_PANEL_DISPLAY_OPTIONS, int(HbStatusPanelDisplay::DEFAULT));
    store->setSetting(HbSetting::STATUS_PANEL_OPACITY, 100);
    store->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, int(HbModuleAttribute::ALL));

    state::MachineMicropause_ *micropause = state::MachineMicropause_::instance();
    state::MachineRestBreak_ *restBreak = state::MachineRestBreak_::instance();
    state::MachineDailyLimit_ *daily = state::MachineDailyLimit_::instance();
    state::MachineDoNotDisturb_ *dnd = state::MachineDoNotDisturb_::instance();
    state::SitStandMachine_ *sitStand = state::SitStandMachine_::instance();
    const std::initializer_list<HbStateMachine *> machines{micropause, restBreak, daily, dnd, sitStand};
    for (HbStateMachine *machine : machines) {
        initializeOnce(machine);
        machine->setEnabled(true);
    }
    micropause->setCurrentStateId(HbBreakState::INTERVAL);
    micropause->setOverdue(false);
    micropause->setTimer(HbBreakTimer::ACTIVITY, 400, 600, true);
    restBreak->setCurrentStateId(HbBreakState::INTERVAL);
    restBreak->setOverdue(false);
    restBreak->setTimer(HbBreakTimer::ACTIVITY, 1200, 3000, false);
    daily->setOverdue(false);
    daily->setTimer(HbBreakTimer::USAGE, 11460, 0, true);
    daily->setTimer(HbBreakTimer::ACTIVITY, 10, 100, true);
    sitStand->setCurrentStateId(HbSitStandState::WARNING);
}

// The panel's readouts now rather than at the machines' next tick, and its place on the screen.
void showReadouts(gui::dialog::StatusPanel *panel)
{
    panel->onMicropauseUpdated();
    panel->onRestBreakUpdated();
    panel->onDailyLimitUpdated();
    panel->adjustToScreen();
}

struct MenuLook {
    QString caption;
    int orientation;
    int opacity;
    int type;
    bool doNotDisturb;
    bool tray;   // without one, the tray menu's actions are in the panel's menu
};

// The panel in the look with its menu, and below them the submenus it has.
void addMenus(GallerySheet &sheet, const QString &title, const MenuLook &look)
{
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::STATUS_PANEL_ORIENTATION, look.orientation);
    store->setSetting(HbSetting::STATUS_PANEL_OPACITY, look.opacity);
    store->setSetting(HbSetting::STATUS_PANEL_TYPE, look.type);
    store->setSetting(HbSetting::STATUS_PANEL_COLLAPSED, false);
    store->setSetting(HbSetting::STATUS_PANEL_DISPLAY_OPTIONS,
                      int(HbStatusPanelDisplay::DEFAULT) & ~int(HbStatusPanelDisplay::DAILYLIMIT));
    state::MachineDoNotDisturb_::instance()->setCurrentStateId(
        look.doNotDisturb ? StateMachineDoNotDisturbState::DO_NOT_DISTURB : StateMachineDoNotDisturbState::USAGE);
    actionById(HbAction::DO_NOT_DISTURB_RESTORE)->setVisible(look.doNotDisturb);
    // Reminders suspended: the breaks cannot be taken, and their entries show it.
    for (const int id : {HbAction::DOVETREL_RESTBREAK_TAKE, HbAction::DOVETREL_MICROPAUSE_TAKE})
        actionById(id)->setEnabled(!look.doNotDisturb);
    HbSystemTrayIcon_::setAvailabilityProbe([tray = look.tray] { return tray; });

    gui::dialog::StatusPanel panel(nullptr);
    showReadouts(&panel);
    QBoxLayout *row = sheet.addRow(title);
    row->addWidget(captionedGrab(&panel, look.caption), 0, Qt::AlignTop);
    // The pointer on the menu button keeps the menu open while it is photographed.
    const QPushButton *button = panel.findChild<QPushButton *>(QStringLiteral("ButtonMenu"));
    QCursor::setPos(button->mapToGlobal(button->rect().center()));
    panel.createMenu();
    QMenu *menu = panel.menu();
    const auto grabMenu = [](QBoxLayout *into, QMenu *shown, const QString &caption) {
        shown->ensurePolished();
        shown->adjustSize();
        into->addWidget(captionedGrab(shown, caption), 0, Qt::AlignTop);
    };
    grabMenu(row, menu, QStringLiteral("menu"));
    row->addStretch(1);
    row = sheet.addRow(QStringLiteral("Its submenus"));
    for (QAction *action : menu->actions()) {
        if (action->menu())
            grabMenu(row, action->menu(), action->text());
    }
    row->addStretch(1);
    panel.hide();
    actionById(HbAction::DO_NOT_DISTURB_RESTORE)->setVisible(true);
    for (const int id : {HbAction::DOVETREL_RESTBREAK_TAKE, HbAction::DOVETREL_MICROPAUSE_TAKE})
        actionById(id)->setEnabled(true);
    HbSystemTrayIcon_::setAvailabilityProbe(nullptr);
}
} // namespace

QWidget *createStatusPanelMenuPage()
{
    QObject actions;
    prepare(&actions);
    SitStandController_::instance()->onActivate();   // its display entry too
    const int background = HbSettingStatusPanelType::TOOLWINDOW;
    GallerySheet sheet(QStringLiteral("Status panel menu"));
    addMenus(sheet, QStringLiteral("Horizontal, opaque, with background"),
             {QStringLiteral("panel"), HbSettingStatusPanelOrientation::HORIZONTAL, 100, background, false, true});
    addMenus(sheet, QStringLiteral("Vertical, transparent, without background, do not disturb, no system tray"),
             {QStringLiteral("panel"), HbSettingStatusPanelOrientation::VERTICAL, 50,
              HbSettingStatusPanelType::BORDERLESS, true, false});
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::STATUS_PANEL_OPACITY, 100);
    store->setSetting(HbSetting::STATUS_PANEL_TYPE, background);
    store->setSetting(HbSetting::STATUS_PANEL_DISPLAY_OPTIONS, int(HbStatusPanelDisplay::DEFAULT));
    SitStandController_::instance()->onDeactivate();
    return sheet.take();
}

QWidget *createDesktopStatusPanel(int type)
{
    // The readouts read the actions for as long as the panel lives.
    static QObject actions;
    prepare(&actions);
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::STATUS_PANEL_ORIENTATION, int(HbSettingStatusPanelOrientation::HORIZONTAL));
    store->setSetting(HbSetting::STATUS_PANEL_COLLAPSED, false);
    store->setSetting(HbSetting::STATUS_PANEL_TYPE, type);
    store->setSetting(HbSetting::ONBOARDING_COMPLETED, true);   // no welcome balloon
    auto *panel = new gui::dialog::StatusPanel(nullptr);
    showReadouts(panel);
    return panel;
}

QWidget *createStatusPanelPage()
{
    QObject actions;
    prepare(&actions);
    state::MachineDoNotDisturb_ *dnd = state::MachineDoNotDisturb_::instance();

    const int horizontal = HbSettingStatusPanelOrientation::HORIZONTAL;
    const int vertical = HbSettingStatusPanelOrientation::VERTICAL;
    const int none = HbSettingStatusPanelType::BORDERLESS;
    const int background = HbSettingStatusPanelType::TOOLWINDOW;
    GallerySheet sheet(QStringLiteral("Status panel"));
    // An expanded horizontal panel takes most of the page's width: one to a row.
    QBoxLayout *row = sheet.addRow(QStringLiteral("Horizontal"));
    row->addWidget(snapshot({QStringLiteral("background"), horizontal, false, background, false, 8.6}));
    row->addStretch(1);
    row = sheet.addRow(QStringLiteral("Horizontal, do not disturb"));
    row->addWidget(snapshot({QStringLiteral("no background"), horizontal, false, none, true, 6.3}));
    row->addStretch(1);
    row = sheet.addRow(QStringLiteral("Horizontal, collapsed"));
    row->addWidget(snapshot({QStringLiteral("background"), horizontal, true, background, false, 4.1}));
    row->addWidget(snapshot({QStringLiteral("no background"), horizontal, true, none, false, -1}));
    row->addStretch(1);
    row = sheet.addRow(QStringLiteral("Vertical, expanded and collapsed"));
    row->addWidget(snapshot({QStringLiteral("background"), vertical, false, background, true, 2.5}));
    row->addWidget(snapshot({QStringLiteral("no background"), vertical, false, none, false, 1.2}));
    row->addWidget(snapshot({QStringLiteral("collapsed"), vertical, true, background, false, 9.1}), 0, Qt::AlignTop);
    row->addStretch(1);
    dnd->setCurrentStateId(StateMachineDoNotDisturbState::USAGE);
    return sheet.take();
}
