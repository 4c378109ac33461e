// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The sit-stand feature's controller: switches the sit-stand module on and off.
// NOTE: stand-in until the sit-stand subsystem is built: it keeps only whether it is
// active and tells when that changes; no desk is driven and no reminder shown.
class SitStandController_ : public QObject
{
    Q_OBJECT
public:
    static SitStandController_ *instance();

    // Start-up: hides the desk-error action and applies the enabled state.
    void initialize();
    void applyEnabledState();
    // Activates the sit-stand GUI controller and applies the enabled state; false when the
    // activation failed. Emits stateChanged when the state changed.
    bool activate();
    void deactivate();
    bool isActive() const { return m_active; }

    // Tests: while set, every activation fails.
    void setActivationFails(bool fails) { m_activationFails = fails; }

public slots:
    void onActivate();
    void onDeactivate();

signals:
    void stateChanged();

private:
    SitStandController_() = default;
    void setActive(bool active);

    bool m_active = false;
    bool m_activationFails = false;
};
