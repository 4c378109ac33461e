// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/desk/HbHeightDisplayUnits.h"

#include <QObject>
#include <QPointer>
#include <QString>

class HbSignal;

QT_BEGIN_NAMESPACE
class QDialog;
class QWidget;
QT_END_NAMESPACE

namespace rvt::gui {

namespace dialog {
class DeskAutoAdjustNotice;
class DeskError;
class NoDesk;
class ResetDesk;
class SaveNewHeight;
class Taking;
class WarningTaking;
class WrongPosition;
} // namespace dialog

// The sit-stand GUI controller. While active it keeps the sit-stand machine in line with
// the settings, the desk, the desktop and the hotkey, and turns the machine's states into
// prompts, dialogs and wizards (ControllerPrompts.cpp). Its parent, once set, is the main
// window, which then parents the wizards and the no-desk and auto-adjust dialogs.
class Controller_ : public QObject
{
    Q_OBJECT
public:
    static Controller_ *instance();

    // Lifecycle
    // False when the configuration is needed and was not completed.
    bool activate();
    bool deactivate();
    bool isActive() const { return m_active; }

    // Settings into the machine and the desk controller
    void loadSettings();
    void applyStateMachineSettings();
    void applyDeskControllerSettings();
    bool isMonitorOnly() const;
    void initialiseDeskControllerHeights();
    void checkDeskPosition();
    void applyStartPosition();
    bool isSetupActionVisible() const;
    // The desk asks to be reset.
    bool isResetDeskAction() const;
    QString applicationDisplayName() const;
    void updateActionToolTips();

    // Prompts and dialogs
    // The warning or the taking prompt is on screen.
    bool isPromptVisible() const;
    void hideDialogs();
    void closeDialogs();
    // Closes and deletes the dialog; false when there is none, or it is hidden and only a
    // visible one is to be closed.
    bool closeDialog(QDialog *dialog, bool onlyIfVisible);
    // No remote desktop, no desk configuration, no reset, prompt or save-height dialog up.
    bool canPrompt() const;
    void showDialogWarning(bool remember);
    void showDialogTaking(bool remember);
    void showDialogWrongPosition();
    void showDialogDeskError();
    void showDeskErrorDialog();
    void showDialogSaveNewHeight(bool standing);
    // The auto-adjust notice, modal: its result, 0 when it was not shown.
    int showDialogDeskAutoAdjustNotice();
    void closeDeskErrorDialog();
    void closeResetDeskDialog();

    // Wizards: 1 accepted, 0 rejected or not shown, -1 one is already open.
    int showConfigurationWizard();
    bool showDeskAutoAdjustWizard();
    void startHeightSetup();

    // Dialog handles, for tests
    dialog::WarningTaking *warningPrompt() const;
    dialog::Taking *takingPrompt() const;
    dialog::WrongPosition *wrongPositionDialog() const;
    dialog::NoDesk *noDeskDialog() const;
    dialog::SaveNewHeight *saveNewHeightDialog() const;
    dialog::DeskError *deskErrorDialog() const;
    dialog::ResetDesk *resetDeskDialog() const;

public slots:
    // Whether a desk is connected afterwards.
    bool onShowNoDeskWizard();

    void onStartComplete();
    void onSynchronized();
    void onStateChanged();
    void onStateSignal(int id);
    void onAlertIgnored();
    void onComputerUse();

    void onDeskPositionChanged();
    void onDeskDriverChanged();
    void onDeskConnected();
    void onDeskDisconnected();
    void onDeskSittingHeightChanged();
    void onDeskStandingHeightChanged();
    void onDeskDisplayUnitsChanged(desk::HbHeightDisplayUnits::Flag units);
    void onHotkey();
    void onDesktopLocal();
    void onDesktopRemote();
    void onTimerMonitorOnlyDeskTrackerTimeout();

    void onSitStandActionChanged();
    void onSitStandActionPauseOrNone();
    void onSitStandActionSaveSitting();
    void onSitStandActionSaveStanding();
    void onSitStandActionNotSaveHeight();
    void onSitStandActionResetDesk();
    void onSitStandActionNotResetDesk();
    void onSitStandActionNotManualControl();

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

    // Whether activation needs the configuration first, from its stored progress.
    bool configurationNeeded() const;
    // The saved heights have gone to the desk (accepted or not).
    void onDeskHeightsPushed();
    // A machine still in START or WRONG takes the desk's position, if the desk is there with
    // its heights known.
    void findStartPosition();
    // The desk's position class, carried by input events, follows the desk to rest.
    void followDeskAtRest();
    // The machine's START may take a position once the start has completed and no push of
    // the saved heights is under way.
    void endStartHold();
    void showStateDialog();
    void selectAndShowTakingDialog();
    void updateSetupAction();
    void setNotificationsPaused(bool paused);
    // The widget parent wizards and parented dialogs need, with the desktop local; null otherwise.
    QWidget *wizardParent() const;

    bool m_active = false;
    bool m_busy = false;
    bool m_deskErrorIgnored = false;
    bool m_pendingPositionCheck = false;
    bool m_startAwaitsDesk = false;   // the start found no desk: the first one to connect starts over
    bool m_startPending = false;      // activated, the start completion still to come
    bool m_heightsPushPending = false;   // the saved heights are on their way to the desk
    bool m_notificationsPaused = false;
    bool m_displayUnitsConnected = false;
    HbSignal *m_monitorOnlyDeskTracker = nullptr;

    QPointer<dialog::WarningTaking> m_warning;
    QPointer<dialog::Taking> m_taking;
    QPointer<dialog::WrongPosition> m_wrongPosition;
    QPointer<dialog::NoDesk> m_noDesk;
    QPointer<dialog::DeskAutoAdjustNotice> m_autoAdjustNotice;
    QPointer<dialog::SaveNewHeight> m_saveNewHeight;
    QPointer<dialog::DeskError> m_deskError;
    QPointer<dialog::ResetDesk> m_resetDesk;
};

} // namespace rvt::gui
