// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/desk/HbCollision.h"
#include "rvt/desk/HbDeskMovementOrigin.h"
#include "rvt/desk/HbDeskMovementTarget.h"
#include "rvt/desk/HbSitStandAction.h"

#include <QObject>
#include <QString>

#include <functional>

class HbSignal;

QT_BEGIN_NAMESPACE
class QKeyEvent;
QT_END_NAMESPACE

namespace desk {
class Controller_;
}

namespace rvt::gui::utility {

// Between the sit-stand prompts and the desk: turns the user's sit, stand, Space, hotkey
// and change-position choices into desk moves and machine transitions, tells the dialogs
// through signals what the desk offers and when to close, answers the desk's save-height
// question and records, when a prompt closes, what the user did.
class DeskHelper_ : public QObject
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    static DeskHelper_ *instance();
    ~DeskHelper_() override;

    // Queries of the desk controller
    bool hasPositionControl() const;
    bool isManualDesk() const;
    bool isSitting() const;
    bool isStanding() const;
    desk::HbSitStandAction::Flag sitStandAction() const;
    bool sittingHeightSavable() const;
    bool standingHeightSavable() const;
    bool isAutoCloseActive() const;
    bool isGraceActive() const { return m_graceActive; }
    HbDeskMovementOrigin::Flag movementOrigin() const { return m_origin; }
    int positionAtShow() const { return m_positionAtShow; }   // HbSitStandDeskPosition::Flag

    // DESK_AUTO_ADJUST as it may be followed here: MOVE reads as CONFIRM where input cannot
    // be seen (no live global input), so that the desk never moves unattended without a way
    // to stop it. HbSitStandSettingsDeskAutoAdjust values.
    int deskAutoAdjust() const;

    // Commands passed to the desk controller
    void showUpDownControls();
    void hideUpDownControls();
    void updateGadgetDisplayUnits(int units = -1);   // -1: the setting DISPLAY_UNIT
    void resetMove();
    void resetStop();
    void setSittingHeight(int height, Callback success = {}, Callback failure = {}, Callback completion = {});
    void setStandingHeight(int height, Callback success = {}, Callback failure = {}, Callback completion = {});
    void cancelSaveHeight(Callback success = {}, Callback failure = {});
    void sendSaveCurrentHeightResponse(bool standing, Callback success = {}, Callback failure = {},
                                       Callback completion = {});

    // What the prompts call
    void dialogShown();
    void dialogClosed();
    void initialShowSetup();
    void keyPress(QKeyEvent *event);
    void keyRelease(QKeyEvent *event);
    void sitSelected();
    void standSelected();
    void takeSitStandAction();
    void tryStopDesk();
    void warningChangePositionPressed();
    void warningTakingUserClose();
    void autoAdjustDesk();

    // Tests: whether the linked gadget is the virtual one (the link manager answers otherwise).
    void setVirtualGadgetCheck(std::function<bool()> check) { m_isVirtualGadget = std::move(check); }

signals:
    void sitting();
    void standing();
    void deskStopped();
    void deskMovedUpward();
    void deskMovedDownward();
    void updateButtonCloseString(const QString &caption);
    void closeDialog();
    void deskDriverChanged();
    void sitStandActionToSitting();
    void sitStandActionToStanding();
    void sitStandActionToSittingManual();
    void sitStandActionToStandingManual();
    void sitStandActionNone();
    void sitStandActionPause();
    void sitStandActionNoneManual();
    void sitStandActionResetDesk();
    void sitStandActionNotReset();
    void sitStandActionNotSaveHeight();
    void sitStandActionSaveSitting();
    void sitStandActionSaveStanding();
    void sitStandActionNotManualControl();
    void sitStandActionChanged();
    void collisionDetected(desk::HbCollision::Flag collision);
    void errorAboveMax();
    void errorBelowMin();
    void errorWrongSide();
    void errorTooClose();
    void errorCommunication();

public slots:
    void onActivityGraceExpiry();
    void onHotkey();
    void onDeviceUse();
    void onClose();
    void onDeskDriverChanged();
    void onSitStandActionChanged();
    void onDeskCollisionDetectedChanged(desk::HbCollision::Flag collision);
    void onDeskControllerConnected();
    void onErrorAboveMax();
    void onErrorBelowMin();
    void onErrorWrongSide();
    void onErrorTooClose();
    void onErrorCommunication();

private:
    DeskHelper_();

    void moveDesk(HbDeskMovementTarget::Flag target, HbDeskMovementOrigin::Flag origin, int grace);
    void stopDesk();
    void emitSitStandAction();
    void emitManualSitStandAction();
    void closeWhenPositionReached();
    void selectPosition(bool standing);
    void showSaveError(const QString &text);
    bool hasLiveInput() const;

    desk::Controller_ *const m_desk;
    HbSignal *m_graceTimer = nullptr;
    HbSignal *m_autoCloseTimer = nullptr;
    HbDeskMovementOrigin::Flag m_origin = HbDeskMovementOrigin::NONE;
    bool m_graceActive = false;
    int m_positionAtShow = 0;
    std::function<bool()> m_isVirtualGadget;
    mutable bool m_noInputLogged = false;
};

} // namespace rvt::gui::utility
