// SPDX-License-Identifier: MIT
#pragma once

#include "core/HbManager.h"

#include <QPointer>
#include <QString>

#include <functional>

QT_BEGIN_NAMESPACE
class QAction;
class QObject;
QT_END_NAMESPACE

// Actions belong to their receivers and may die before the registry does: never hand out
// a dangling pointer.
template <>
struct HbManagerStorage<QAction *>
{
    using type = QPointer<QAction>;
};

// The action registry: every command of the client is a QAction registered under its
// HbAction::Flag id. Actions are children of their receiver; the registry owns none.
using HbActionManager = HbManager<QAction *>;

// Lookup and visibility
QAction *actionById(int id);
void showAction(int id);
void hideAction(int id);

// Creation: the action is a child of the receiver, its triggered(bool) connected to the
// receiver's slot given in SLOT() form. The caller registers it under its id.
QAction *createAction(const QString &iconPath, const QString &text, QObject *receiver, const char *slot);
QAction *createAction(const QString &text, QObject *receiver, const char *slot);
QAction *createUntitledAction(QObject *receiver, const char *slot);

// Triggering: only enabled actions run. A delayed trigger runs from the event loop after
// at least 1 ms; an action disabled in the meantime then does nothing.
void triggerAction(int id);
void triggerActionLater(int id, int msecs);

// Told about every trigger, at once or scheduled, of an enabled action. The diagnostics
// service installs itself here and records an ACTION event with the id.
using HbActionDiagnosticsHook = std::function<void(int actionId)>;
void setActionDiagnosticsHook(HbActionDiagnosticsHook hook);
