// SPDX-License-Identifier: MIT
#include "gui/FeatureUpdatesController.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "data/HbDataStore.h"
#include "dv/FeatureUpdates.h"
#include "gui/dialog/FeatureUpdates.h"
#include "gui/framework/HbNotificationManager.h"

#include <QAction>

namespace gui {

namespace {
// Offers the feature tour and stores the user's answer to it. A detected version loads the page
// table, and if there are pages, a parent widget and no earlier offer, a modal dialog opens. Its
// buttons lead to the postponed and cancelled slots, which are registered as actions too; both
// write the same stored flag and show a notice.
const HbNotificationCustom::Options kNoticeOptions =
    HbNotificationCustom::AUTO_TIMEOUT | HbNotificationCustom::CLOSE_BUTTON | HbNotificationCustom::OK_BUTTON;
}

FeatureUpdatesController_ *FeatureUpdatesController_::instance()
{
    static FeatureUpdatesController_ *controller = new FeatureUpdatesController_();
    return controller;
}

FeatureUpdatesController_::FeatureUpdatesController_()
{
    initializeActions();
}

FeatureUpdatesController_::~FeatureUpdatesController_() = default;

void FeatureUpdatesController_::initializeActions()
{
    HbActionManager *actions = HbActionManager::instance();
    actions->insert(HbAction::FEATURE_UPDATES_POSTPONED,
                    createAction(tr("Postpone"), this, SLOT(onActionFeatureUpdatesPostponed())));
    actions->insert(HbAction::FEATURE_UPDATES_CANCELLED,
                    createAction(tr("Cancel"), this, SLOT(onActionFeatureUpdatesCancelled())));
}

dialog::FeatureUpdates *FeatureUpdatesController_::dialog() const
{
    return m_dialog;
}

void FeatureUpdatesController_::onNewVersionDetected()
{
    // Loaded again on each call, ahead of the once-per-run test. An empty table ends the call
    // without using up the offer.
    m_table = std::make_unique<dv::FeatureUpdates>();
    if (m_table->data().isEmpty())
        return;
    // The constructor sets no parent, so no tour is offered until the controller has been given a
    // widget as parent. Such a call leaves m_offered false, and a later one can still make the
    // offer.
    auto *parentWidget = qobject_cast<QWidget *>(parent());
    if (m_offered || !parentWidget)
        return;
    // Raised before exec(), whose event loop could deliver another detection while the tour is
    // open; that one then stops at the test above.
    m_offered = true;
    m_dialog = new dialog::FeatureUpdates(parentWidget, true);
    connect(m_dialog, &dialog::FeatureUpdates::buttonPostponeClicked, this,
            &FeatureUpdatesController_::onActionFeatureUpdatesPostponed);
    connect(m_dialog, &dialog::FeatureUpdates::buttonCancelClicked, this,
            &FeatureUpdatesController_::onActionFeatureUpdatesCancelled);
    m_dialog->exec();
}

void FeatureUpdatesController_::onActionFeatureUpdatesPostponed()
{
    // The cancelled slot writes false to the same flag, so the latest answer counts.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::FEATURE_UPDATES_POSTPONED, true);
    HbNotificationManager_::instance()->showInformation(
        HbNotificationType::FEATURE_UPDATES_POSTPONED,
        tr("If you would like to view the new features before next time, they can be accessed from the 'About' tab "
           "on the Help screen. "),
        kNoticeOptions);
}

void FeatureUpdatesController_::onActionFeatureUpdatesCancelled()
{
    HbDataStore_::instance()->setCurrentState(HbCurrentState::FEATURE_UPDATES_POSTPONED, false);
    HbNotificationManager_::instance()->showInformation(
        HbNotificationType::FEATURE_UPDATES_CANCELLED,
        tr("New features can be viewed at any time from the 'About' tab on the Help screen."), kNoticeOptions);
}

} // namespace gui
