// SPDX-License-Identifier: MIT
#include "rvt/gui/Controller.h"

#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "rvt/desk/Controller.h"
#include "rvt/gui/Actions.h"
#include "rvt/gui/Images.h"

namespace rvt::gui {

namespace {
const QString kCategory = QStringLiteral("rvt.gui.Controller");
}

Controller_ *Controller_::instance()
{
    static Controller_ *controller = new Controller_();
    return controller;
}

Controller_::Controller_()
{
    desk::Controller_::instance()->initialize();
    Actions::initialize(this);
    registerImages();
}

void Controller_::onActionUpdateState()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => UpdateState"));
}

void Controller_::onTake()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => Take"));
}

void Controller_::onTakeAutoAdjust()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => TakeAutoAdjust"));
}

void Controller_::onTakeDeskError()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => TakeDeskError"));
}

void Controller_::onTakeResetDesk()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => TakeResetDesk"));
}

} // namespace rvt::gui

// --- Inert until the sit-stand GUI is built ---------------------------------------------

namespace rvt::gui {

void Controller_::applyStateMachineSettings()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::applyStateMachineSettings ()"));
}

void Controller_::applyDeskControllerSettings()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::applyDeskControllerSettings ()"));
}

bool Controller_::isMonitorOnly() const
{
    return false;
}

void Controller_::checkDeskPosition()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::checkDeskPosition ()"));
}

bool Controller_::isSetupActionVisible() const
{
    return false;
}

bool Controller_::isResetDeskAction() const
{
    return desk::Controller_::instance()->sitStandAction() == desk::HbSitStandAction::RESET_DESK;
}

QString Controller_::applicationDisplayName() const
{
    return HbDataStore_::instance()->setting<QString>(HbSetting::APPLICATION_DISPLAY_NAME);
}

void Controller_::updateActionToolTips()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::updateActionToolTips ()"));
}

bool Controller_::isPromptVisible() const
{
    return false;
}

void Controller_::showDialogWarning(bool)
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::showDialogWarning ()"));
}

void Controller_::showDialogTaking(bool)
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::showDialogTaking ()"));
}

int Controller_::showDialogDeskAutoAdjustNotice()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::showDialogDeskAutoAdjustNotice ()"));
    return 0;
}

int Controller_::showConfigurationWizard()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::showConfigurationWizard ()"));
    return 0;
}

bool Controller_::showDeskAutoAdjustWizard()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::showDeskAutoAdjustWizard ()"));
    return false;
}

void Controller_::startHeightSetup()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::startHeightSetup ()"));
}

bool Controller_::onShowNoDeskWizard()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onShowNoDeskWizard ()"));
    return desk::Controller_::instance()->isConnected();
}

void Controller_::onResetDesk()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onResetDesk ()"));
}

void Controller_::onResetDialogClosed()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onResetDialogClosed ()"));
}

void Controller_::onDeskErrorIgnored()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onDeskErrorIgnored ()"));
}

} // namespace rvt::gui
