// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace detail {

// One numbered state of a machine. The machine connects its handlers to these signals,
// so emitting one runs the handler at once.
class State : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Id READ id CONSTANT)
public:
    State(int id, QObject *parent)
        : QObject(parent)
        , m_id(id)
    {
    }

    int id() const { return m_id; }

signals:
    void pulse();
    void enter();
    void leave();

private:
    const int m_id;
};

} // namespace detail
