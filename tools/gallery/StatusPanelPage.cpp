// SPDX-License-Identifier: MIT
// The status panel in its layouts: horizontal and vertical, expanded and collapsed, with and
// without its background, and its readouts in a few states.
#include "GalleryPage.h"
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbClock.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSettingValues.h"
#include "gui/dialog/StatusPanel.h"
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
} // namespace

QWidget *createStatusPanelPage()
{
    QObject actions;
    for (int id : {HbAction::DOVETREL_MICROPAUSE_TAKE, HbAction::DOVETREL_RESTBREAK_TAKE, HbAction::SITSTAND_TAKE,
                   HbAction::DO_NOT_DISTURB_RESTORE, HbAction::VIEW_WELLBEING_REPORT_ONLINE})
        HbActionManager::instance()->insert(id, new QAction(&actions));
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
