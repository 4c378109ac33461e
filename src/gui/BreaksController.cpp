// SPDX-License-Identifier: MIT
#include "gui/BreaksController.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "state/HbBreaks.h"

#include <QAction>

namespace gui {

namespace {
const QString kCategory = QStringLiteral("gui.BreaksController");

void logAction(const char *name)
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action => ") + QLatin1String(name));
}
} // namespace

BreaksController_ *BreaksController_::instance()
{
    static BreaksController_ *controller = new BreaksController_();
    return controller;
}

BreaksController_::BreaksController_()
{
    initializeActions();
    HbBreaks_::instance()->applySettings();
}

void BreaksController_::initializeActions()
{
    HbActionManager *actions = HbActionManager::instance();
    actions->insert(HbAction::DOVETREL_MICROPAUSE_TAKE,
                    createAction(QObject::tr("Micro-break"), this, SLOT(onActionMicropauseTake())));
    actions->insert(HbAction::DOVETREL_MICROPAUSE_IGNORE,
                    createAction(QObject::tr("Ignore"), this, SLOT(onActionMicropauseIgnore())));
    actions->insert(HbAction::DOVETREL_RESTBREAK_TAKE,
                    createAction(QObject::tr("Wellbeing break"), this, SLOT(onActionRestBreakTake())));
    actions->insert(HbAction::DOVETREL_RESTBREAK_POSTPONE,
                    createAction(QObject::tr("Postpone"), this, SLOT(onActionRestBreakPostpone())));
    actions->insert(HbAction::DOVETREL_RESTBREAK_IGNORE,
                    createAction(QObject::tr("Ignore"), this, SLOT(onActionRestBreakIgnore())));
    actions->insert(HbAction::DOVETREL_EXERCISE_START,
                    createAction(QObject::tr("Exercise now"), this, SLOT(onActionExerciseStart())));
    actions->insert(HbAction::DOVETREL_DAILYLIMIT_IGNORE,
                    createAction(QObject::tr("Acknowledge"), this, SLOT(onActionDailyLimitIgnore())));
    actions->insert(HbAction::DOVETREL_WEEKLYLIMIT_IGNORE,
                    createAction(QObject::tr("Acknowledge"), this, SLOT(onActionWeeklyLimitIgnore())));
}

void BreaksController_::onActionUpdateState() {}
void BreaksController_::onActionMicropauseTake() { logAction("MicropauseTake"); }
void BreaksController_::onActionMicropauseIgnore() { logAction("MicropauseIgnore"); }
void BreaksController_::onActionRestBreakTake() { logAction("RestBreakTake"); }
void BreaksController_::onActionRestBreakPostpone() { logAction("RestBreakPostpone"); }
void BreaksController_::onActionRestBreakIgnore() { logAction("RestBreakIgnore"); }
void BreaksController_::onActionExerciseStart() { logAction("ExerciseStart"); }
void BreaksController_::onActionDailyLimitIgnore() { logAction("DailyLimitIgnore"); }
void BreaksController_::onActionWeeklyLimitIgnore() { logAction("WeeklyLimitIgnore"); }

} // namespace gui
