// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QObject>

QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE

namespace test {

// Actions of one test, registered in the action registry under their ids, with their
// triggers counted. The registry holds actions weakly: destroying this object leaves every
// id unregistered again.
class RegisteredActions : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // A new enabled action under the id, replacing what was registered there.
    QAction *add(int id, const QString &text = QString());
    int triggered(int id) const { return m_triggered.value(id); }

private:
    QHash<int, int> m_triggered;   // id -> triggers so far
};

} // namespace test
