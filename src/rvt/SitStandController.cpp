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

void SitStandController_::onActivate()
{
    HB_TRACE(kCategory, QStringLiteral("SitStandController_::onActivate ()"));
    setActive(true);
}

void SitStandController_::onDeactivate()
{
    HB_TRACE(kCategory, QStringLiteral("SitStandController_::onDeactivate ()"));
    setActive(false);
}

void SitStandController_::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit stateChanged();
}
