// SPDX-License-Identifier: MIT
#include "rvt/SitStandController.h"

#include "analysis/HbAnalysisCategory.h"
#include "analysis/HbAnalysisListener.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/HbDeskUseRecord.h"
#include "data/HbSitStandDailyBreaksRecord.h"
#include "data/HbSitStandDailyUsageRecord.h"
#include "data/settings/HbCurrentState.h"
#include "rvt/analysis/handler/BreaksDaily.h"
#include "rvt/analysis/handler/DeskUse.h"
#include "rvt/analysis/handler/SettingChange.h"
#include "rvt/analysis/handler/UsageDaily.h"
#include "rvt/gui/Controller.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/SitStandMachine.h"

namespace {
const QString kCategory = QStringLiteral("rvt.SitStandController");
}

SitStandController_ *SitStandController_::instance()
{
    static SitStandController_ *controller = new SitStandController_();
    return controller;
}

SitStandController_::SitStandController_()
{
    HbAnalysisListener_ *analysis = HbAnalysisListener_::instance();
    analysis->registerHandler(HbAnalysisHandlerPtr(new rvt::analysis::handler::DeskUse));
    analysis->registerHandler(HbAnalysisHandlerPtr(new rvt::analysis::handler::SettingChange));
    analysis->registerHandler(HbAnalysisHandlerPtr(new rvt::analysis::handler::UsageDaily));
    analysis->registerHandler(HbAnalysisHandlerPtr(new rvt::analysis::handler::BreaksDaily));
}

void SitStandController_::initialize()
{
    HB_TRACE(kCategory, QStringLiteral("SitStandController_::initialize ()"));
    // The sit-stand GUI controller registers the sit-stand actions.
    rvt::gui::Controller_::instance();
    hideAction(HbAction::SITSTAND_TAKE_DESKERROR);
    applyEnabledState();
}

void SitStandController_::applyEnabledState()
{
    HB_TRACE(kCategory, QStringLiteral("SitStandController_::applyEnabledState ()"));
    HbDataStore_ *store = HbDataStore_::instance();
    const bool allowed =
        store->currentState<int>(HbCurrentState::MODULE_ATTRIBUTES) & HbModuleAttribute::SHOW_SITSTANDREMINDERS;
    HbAnalysisListener_::instance()->setCategoryEnabled(HbAnalysisCategory::SITSTAND, allowed && isActive());
    state::SitStandMachine_ *machine = state::SitStandMachine_::instance();
    // START takes effect only while the machine runs: a machine being switched off starts over.
    if (allowed != machine->isEnabled())
        machine->restart();
    machine->setEnabled(allowed);
    if (!allowed) {
        store->deleteRecords<HbDeskUseRecord>(QString());
        store->deleteRecords<HbSitStandDailyBreaksRecord>(QString());
        store->deleteRecords<HbSitStandDailyUsageRecord>(QString());
    }
}

bool SitStandController_::activate()
{
    HB_TRACE(kCategory, QStringLiteral("SitStandController_::activate ()"));
    const bool wasActive = isActive();
    const bool result = rvt::gui::Controller_::instance()->activate();
    applyEnabledState();
    if (isActive() != wasActive)
        emit stateChanged();
    return result;
}

bool SitStandController_::deactivate()
{
    HB_TRACE(kCategory, QStringLiteral("SitStandController_::deactivate ()"));
    const bool wasActive = isActive();
    const bool result = rvt::gui::Controller_::instance()->deactivate();
    applyEnabledState();
    if (isActive() != wasActive)
        emit stateChanged();
    return result;
}

bool SitStandController_::isActive() const
{
    return rvt::gui::Controller_::instance()->isActive();
}

void SitStandController_::onActivate()
{
    HB_TRACE(kCategory, QStringLiteral("SitStandController_::onActivate ()"));
    activate();
}

void SitStandController_::onDeactivate()
{
    HB_TRACE(kCategory, QStringLiteral("SitStandController_::onDeactivate ()"));
    deactivate();
}
