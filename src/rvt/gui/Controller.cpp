// SPDX-License-Identifier: MIT
#include "rvt/gui/Controller.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"

#include <QAction>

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
    HbActionManager *actions = HbActionManager::instance();
    actions->insert(HbAction::SITSTAND_UPDATE_STATE, createUntitledAction(this, SLOT(onActionUpdateState())));
    actions->insert(HbAction::SITSTAND_TAKE, createUntitledAction(this, SLOT(onTake())));
    actions->insert(HbAction::SITSTAND_TAKE_AUTOADJUSTDESK, createUntitledAction(this, SLOT(onTakeAutoAdjust())));
    actions->insert(HbAction::SITSTAND_TAKE_DESKERROR, createAction(QObject::tr("Setup"), this, SLOT(onTakeDeskError())));
    QAction *resetDesk = createAction(QObject::tr("Reset"), this, SLOT(onTakeResetDesk()));
    resetDesk->setEnabled(false);
    resetDesk->setVisible(false);
    actions->insert(HbAction::SITSTAND_RESET_DESK, resetDesk);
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
