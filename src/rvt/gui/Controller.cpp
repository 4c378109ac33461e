// SPDX-License-Identifier: MIT
#include "rvt/gui/Controller.h"

#include "core/HbLogger.h"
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
