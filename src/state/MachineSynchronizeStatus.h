// SPDX-License-Identifier: MIT
#pragma once

#include "HbState/HbStateMachine.h"

#include <QDateTime>

namespace state {

// Turns the outcomes of synchronisation into a status for the GUI: fine, failed for two
// days (STATUS_NOTOK) or failed for four days (STATUS_WARNING). A failure streak survives
// restarts through the saved ErrorTimestamp.
class MachineSynchronizeStatus_ : public HbStateMachine
{
    Q_OBJECT
    Q_PROPERTY(QDateTime ErrorTimestamp READ errorTimestamp WRITE setErrorTimestamp)
    Q_PROPERTY(bool WarningStateAcknowledged READ isWarningStateAcknowledged WRITE setWarningStateAcknowledged)
public:
    // The process-wide machine; tests build their own.
    static MachineSynchronizeStatus_ *instance();
    explicit MachineSynchronizeStatus_(QObject *parent = nullptr);

    void initialize() override;
    void restart() override {}

    // Local time of the first failure since the last success; invalid after a success.
    QDateTime errorTimestamp() const { return m_errorTimestamp; }
    void setErrorTimestamp(const QDateTime &timestamp) { m_errorTimestamp = timestamp; }
    // The user answered the message about STATUS_WARNING; cleared on entering STATUS_OK.
    bool isWarningStateAcknowledged() const { return m_warningStateAcknowledged; }
    void setWarningStateAcknowledged(bool acknowledged) { m_warningStateAcknowledged = acknowledged; }

    // A synchronisation finished: success clears the streak, a failure starts it unless
    // one is running.
    void updateErrorTimestamp(bool success);

protected:
    void onStateChanged(int previous, int current) override;
    int pulseIntervalFor(int stateId) const override;

private slots:
    void onStateStartPulse();
    void onStateOkEnter();
    void onStateOkPulse();
    void onStateNotOkEnter();
    void onStateNotOkPulse();
    void onStateWarningEnter();
    void onStateWarningPulse();

private:
    // The streak is older than days calendar days.
    bool failingLongerThan(int days) const;

    QDateTime m_errorTimestamp;
    bool m_warningStateAcknowledged = false;
};

} // namespace state
