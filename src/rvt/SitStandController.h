// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Switches the sit-stand feature on and off as a whole: activates the sit-stand GUI
// controller, keeps the sit-stand machine and analysis in line with the module attribute
// that allows sit-stand reminders, and deletes the stored sit-stand data while it is off.
// It holds no state: active is the GUI controller's active flag.
class SitStandController_ : public QObject
{
    Q_OBJECT
public:
    // Creating it registers the sit-stand analysis handlers.
    static SitStandController_ *instance();

    // Start-up: hides the desk-error action and applies the enabled state.
    void initialize();
    void applyEnabledState();
    // False when the GUI controller declined (the configuration was needed and not done).
    // Emits stateChanged when the active flag changed.
    bool activate();
    // Always true.
    bool deactivate();
    bool isActive() const;

public slots:
    void onActivate();
    void onDeactivate();

signals:
    void stateChanged();

private:
    SitStandController_();
};
