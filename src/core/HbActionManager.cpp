// SPDX-License-Identifier: MIT
#include "core/HbActionManager.h"
#include "core/HbAction.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"

#include <QAction>
#include <QIcon>
#include <QMetaEnum>

namespace {
// Finds, creates and triggers actions by id, and reports triggers to an optional hook. The
// functions that show, hide or trigger go through actionById() and leave things unchanged when it
// returns null. Both trigger paths test the enabled state before they report, so a refused trigger
// does not reach the hook.
const QString kCategory = QStringLiteral("gui.ActionManager");

HbActionDiagnosticsHook &diagnosticsHook()
{
    static HbActionDiagnosticsHook hook;
    return hook;
}

void recordTrigger(int id)
{
    // An empty std::function converts to false, so triggers go unreported until a hook is set.
    if (const HbActionDiagnosticsHook &hook = diagnosticsHook())
        hook(id);
}

QString actionKey(int id)
{
    // valueToKey() gives null for an id the enum does not list: 55 becomes "EXECUTE", 56 stays
    // "56".
    const char *key = QMetaEnum::fromType<HbAction::Flag>().valueToKey(id);
    return key ? QString::fromLatin1(key) : QString::number(id);
}
} // namespace

QAction *actionById(int id)
{
    return HbActionManager::instance()->item(id);
}

void showAction(int id)
{
    if (QAction *action = actionById(id))
        action->setVisible(true);
}

void hideAction(int id)
{
    if (QAction *action = actionById(id))
        action->setVisible(false);
}

QAction *createAction(const QString &iconPath, const QString &text, QObject *receiver, const char *slot)
{
    // With a null receiver the action has no parent, so the caller has to delete it.
    auto *action = new QAction(iconPath.isEmpty() ? QIcon() : QIcon(iconPath), text, receiver);
    if (receiver && slot)
        QObject::connect(action, SIGNAL(triggered(bool)), receiver, slot);
    return action;
}

QAction *createAction(const QString &text, QObject *receiver, const char *slot)
{
    return createAction(QString(), text, receiver, slot);
}

QAction *createUntitledAction(QObject *receiver, const char *slot)
{
    return createAction(QString(), QString(), receiver, slot);
}

void triggerAction(int id)
{
    QAction *action = actionById(id);
    if (!action || !action->isEnabled())
        return;
    action->activate(QAction::Trigger);
    // Only the id is used once the slots have run, since a slot may have deleted the action.
    recordTrigger(id);
}

void triggerActionLater(int id, int msecs)
{
    QAction *action = actionById(id);
    if (!action) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action manager does not have an action id [%1]").arg(id));
        return;
    }
    if (!action->isEnabled()) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Action id [%1] is disabled").arg(actionKey(id)));
        return;
    }
    // trigger() honours the enabled state again when the delay is over.
    HbSignal::singleShot(msecs, action, [action] { action->trigger(); });
    // Recorded when scheduled, so an action disabled during the delay is still reported.
    recordTrigger(id);
}

void setActionDiagnosticsHook(HbActionDiagnosticsHook hook)
{
    diagnosticsHook() = std::move(hook);
}
