// SPDX-License-Identifier: MIT
#pragma once

#include "HbState/HbStateMachine.h"

namespace state {

// The sit-stand machine as the break engine needs it: registered, saved and restored with
// the other machines, and disabled until the sit-stand feature drives it. Its states exist
// so that a stored state comes back; nothing here moves between them but restart.
class SitStandMachine_ : public HbStateMachine
{
    Q_OBJECT
public:
    // The process-wide machine; tests build their own.
    static SitStandMachine_ *instance();
    explicit SitStandMachine_(QObject *parent = nullptr);

    void initialize() override;
    void restart() override;

    // Enabled and in a state in which the user can change position now.
    bool canTake() const;

    // Off while reminders are suspended.
    bool alertsEnabled() const { return m_alertsEnabled; }
    void setAlertsEnabled(bool enabled) { m_alertsEnabled = enabled; }

private:
    bool m_alertsEnabled = true;
};

} // namespace state
