// SPDX-License-Identifier: MIT
#include "gui/FeatureUpdatesController.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"

#include <QAction>

namespace gui {

namespace {
const QString kCategory = QStringLiteral("gui.FeatureUpdatesController");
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

void FeatureUpdatesController_::initializeActions()
{
    HbActionManager *actions = HbActionManager::instance();
    actions->insert(HbAction::FEATURE_UPDATES_POSTPONED,
                    createAction(QObject::tr("Postpone"), this, SLOT(onActionFeatureUpdatesPostponed())));
    actions->insert(HbAction::FEATURE_UPDATES_CANCELLED,
                    createAction(QObject::tr("Cancel"), this, SLOT(onActionFeatureUpdatesCancelled())));
}

void FeatureUpdatesController_::onNewVersionDetected()
{
    HB_TRACE(kCategory, QStringLiteral("FeatureUpdatesController_::onNewVersionDetected ()"));
}

void FeatureUpdatesController_::onActionFeatureUpdatesPostponed()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => FeatureUpdatesPostponed"));
}

void FeatureUpdatesController_::onActionFeatureUpdatesCancelled()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => FeatureUpdatesCancelled"));
}

} // namespace gui
