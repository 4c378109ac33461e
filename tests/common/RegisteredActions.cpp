// SPDX-License-Identifier: MIT
#include "common/RegisteredActions.h"

#include "core/HbActionManager.h"

#include <QAction>

namespace test {

// The action is a child of this object and is deleted with it. Counts go by id and carry on when
// an action is replaced.
QAction *RegisteredActions::add(int id, const QString &text)
{
    auto *action = new QAction(text, this);
    connect(action, &QAction::triggered, this, [this, id] { ++m_triggered[id]; });
    HbActionManager::instance()->insert(id, action);
    return action;
}

} // namespace test
