// SPDX-License-Identifier: MIT
#include "rvt/gui/Actions.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"

#include <QAction>

namespace rvt::gui {

namespace {
const QString kCategory = QStringLiteral("rvt.gui.Actions");
}

// The slots are named through SLOT(), so they are matched by string at run time: renaming one in
// the receiver still compiles here, but its action would no longer reach it.
void Actions::initialize(QObject *receiver)
{
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Initializing actions."));
    HbActionManager *actions = HbActionManager::instance();
    actions->insert(HbAction::SITSTAND_UPDATE_STATE, createUntitledAction(receiver, SLOT(onActionUpdateState())));
    actions->insert(HbAction::SITSTAND_TAKE, createUntitledAction(receiver, SLOT(onTake())));
    actions->insert(HbAction::SITSTAND_TAKE_AUTOADJUSTDESK, createUntitledAction(receiver, SLOT(onTakeAutoAdjust())));
    actions->insert(HbAction::SITSTAND_TAKE_DESKERROR, createAction(tr("Setup"), receiver, SLOT(onTakeDeskError())));
    actions->insert(HbAction::SITSTAND_RESET_DESK, createAction(tr("Reset"), receiver, SLOT(onTakeResetDesk())));
    // Looked up only after the insert above, because the pointer is used without a null check.
    QAction *resetDesk = actionById(HbAction::SITSTAND_RESET_DESK);
    resetDesk->setEnabled(false);
    resetDesk->setVisible(false);
    // Comes last because the tooltips are set on actions found by id; before the inserts there
    // would be none to set.
    updateTooltips();
}

void Actions::updateTooltips()
{
    HbDataStore_ *store = HbDataStore_::instance();
    const QString hotkey = store->setting<QString>(HbSetting::HOTKEY);
    // The suffix brings its own leading space and brackets: a hotkey "Ctrl+F1" gives " (Ctrl+F1)",
    // while a disabled or empty one adds nothing to the tooltip.
    const QString shortcut = store->setting<bool>(HbSetting::HOTKEY_ENABLED) && !hotkey.isEmpty()
                                 ? QStringLiteral(" (%1)").arg(hotkey)
                                 : QString();
    const QString tooltip = tr("Change workstation position%1").arg(shortcut);
    for (const int id : {HbAction::SITSTAND_TAKE, HbAction::SITSTAND_TAKE_AUTOADJUSTDESK}) {
        if (QAction *action = actionById(id))
            action->setToolTip(tooltip);
    }
}

} // namespace rvt::gui
