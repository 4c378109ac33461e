// SPDX-License-Identifier: MIT
#include "rvt/SitStandController.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "rvt/gui/Controller.h"

namespace {
const QString kCategory = QStringLiteral("rvt.SitStandController");
}

SitStandController_ *SitStandController_::instance()
{
    static SitStandController_ *controller = new SitStandController_();
    return controller;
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
}

bool SitStandController_::activate()
{
    HB_TRACE(kCategory, QStringLiteral("SitStandController_::activate ()"));
    if (m_activationFails) {
        HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("Sit-stand activation failed."));
        return false;
    }
    setActive(true);
    applyEnabledState();
    return true;
}

void SitStandController_::deactivate()
{
    HB_TRACE(kCategory, QStringLiteral("SitStandController_::deactivate ()"));
    setActive(false);
    applyEnabledState();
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

void SitStandController_::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit stateChanged();
}
