// SPDX-License-Identifier: MIT
#pragma once

#include "HbState/HbStateMachine.h"
#include "HbState/HbStateMachineType.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace test {

// A small machine for testing the framework itself: three states in a ring with a way
// back from SECOND, two tick timers, and properties of each stored kind. Every handler
// and hook appends a line to calls ("enter 2", "pulse 1", "leave 1", "changed 1>2",
// "restart", "restored").
class ProbeMachine : public HbStateMachine
{
    Q_OBJECT
    Q_PROPERTY(bool Flag READ flag WRITE setFlag)
    Q_PROPERTY(QDateTime Stamp READ stamp WRITE setStamp)
    Q_PROPERTY(QDate Day READ day WRITE setDay)
public:
    enum State { FIRST = 1, SECOND = 2, THIRD = 3 };
    enum Timer { COUNTER = 1, SPARE = 2 };

    explicit ProbeMachine(int id = HbStateMachineType::MICROPAUSE, QObject *parent = nullptr);

    void initialize() override;
    void restart() override;

    bool flag() const { return m_flag; }
    void setFlag(bool flag) { m_flag = flag; }
    QDateTime stamp() const { return m_stamp; }
    void setStamp(const QDateTime &stamp) { m_stamp = stamp; }
    QDate day() const { return m_day; }
    void setDay(const QDate &day) { m_day = day; }

    using HbStateMachine::setRestoreEnabled;

    QStringList calls;        // handler and hook calls, in order
    QDateTime savedAt;        // what afterDeserialize was given

protected:
    void afterDeserialize(const QDateTime &savedAt) override;
    void onStateChanged(int previous, int current) override;

private:
    Handler record(const QString &what, int state);

    bool m_flag = false;
    QDateTime m_stamp;
    QDate m_day;
};

} // namespace test
