// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

namespace rvt::gui {

// The sit-stand GUI controller: owns the sit-stand actions.
// NOTE: stand-in until the sit-stand GUI is built: it has the desk controller register its
// drivers and creates the sit-stand actions, whose slots only log; it never activates the
// desk controller. The operations the desk helper, the dialogs, the wizards and the settings
// page call are here with inert bodies: no prompt is ever visible, no dialog or wizard is
// shown (each answers "not shown"), and the apply steps do nothing.
class Controller_ : public QObject
{
    Q_OBJECT
public:
    static Controller_ *instance();

    // Settings into the machine and the desk controller
    void applyStateMachineSettings();
    void applyDeskControllerSettings();
    bool isMonitorOnly() const;
    void checkDeskPosition();
    bool isSetupActionVisible() const;
    // The desk asks to be reset.
    bool isResetDeskAction() const;
    QString applicationDisplayName() const;
    void updateActionToolTips();

    // Prompts and dialogs
    // The warning or the taking prompt is on screen.
    bool isPromptVisible() const;
    void showDialogWarning(bool remember);
    void showDialogTaking(bool remember);
    // The auto-adjust notice, modal: its result, 0 when it was not shown.
    int showDialogDeskAutoAdjustNotice();

    // Wizards: 1 accepted, 0 rejected or not shown, -1 one is already open.
    int showConfigurationWizard();
    bool showDeskAutoAdjustWizard();
    void startHeightSetup();
    // Whether a desk is connected afterwards.
    bool onShowNoDeskWizard();

public slots:
    void onActionUpdateState();
    void onTake();
    void onTakeAutoAdjust();
    void onTakeDeskError();
    void onTakeResetDesk();
    void onResetDesk();
    void onResetDialogClosed();
    void onDeskErrorIgnored();

signals:
    void settingsUpdated();
    void savedSittingPositionUpdated();
    void savedStandingPositionUpdated();

private:
    Controller_();
};

} // namespace rvt::gui
