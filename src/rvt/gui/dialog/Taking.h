// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialog.h"
#include "rvt/desk/HbCollision.h"

// Declares a prompt that holds widgets and looks but makes no desk decisions itself. Input enters
// through the event overrides and the button slots, and the remaining slots are the way back,
// called to repaint the prompt. The widget types are only forward declared, so code using the part
// accessors must include their headers.
QT_BEGIN_NAMESPACE
class QFrame;
class QPushButton;
class QVBoxLayout;
QT_END_NAMESPACE

namespace rvt::gui::widget {
class ChangeDeskPosition;
class DeskMovingAnimation;
class Label;
class ManualChangeDeskPosition;
class Statistics;
} // namespace rvt::gui::widget

namespace rvt::gui::dialog {

// The large sit-stand prompt: the position button (or the manual desk's two buttons), the
// hotkey, the desk animation, the statistics and the settings, move/stop and close
// buttons. Every choice goes to the desk helper, whose signals set the looks.
class Taking : public HbDialog
{
    Q_OBJECT
public:
    Taking();
    ~Taking() override;

    // These two change the text only, not what a click does.
    void setMoveStopButtonTextMove();
    void setMoveStopButtonTextStop();

    // Overridable behaviour
    void maximizeClickedEvent() override;
    void closeClickedEvent() override;
    // Selects the widgets for the current kind of desk and ends with adjustToScreen; it may run
    // repeatedly.
    virtual void refreshOnShow();
    void adjustToScreen() override;

    // Parts, for tests and the gallery
    QPushButton *closeButton() const { return m_close; }
    QPushButton *moveStopButton() const { return m_moveStop; }
    QPushButton *settingsButton() const { return m_settings; }
    widget::ChangeDeskPosition *positionButton() const { return m_position; }
    widget::ManualChangeDeskPosition *manualButtons() const { return m_manual; }
    widget::DeskMovingAnimation *animation() const { return m_animation; }
    widget::Statistics *statistics() const { return m_statistics; }
    widget::Label *hotkeyLabel() const { return m_hotkey; }

public slots:
    void onButtonSettingsClicked();
    void onButtonSitClicked();
    void onButtonStandClicked();
    void onChangeDeskPositionClicked();
    void onCloseButtonPressed();
    // The actual closing, as opposed to closeClickedEvent, which only reports the wish.
    void onCloseDialog();
    void onDeskDriverChanged();
    void onDeskMovedUpward();
    void onDeskMovedDownward();
    void onDeskStopped();
    void onDestinationReached();
    void onCollisionDetected(desk::HbCollision::Flag collision);
    void onUpdateButtonCloseString(const QString &text);
    void onSitStandActionToSitting();
    void onSitStandActionToStanding();
    void onSitStandActionPause();
    void onSitStandActionNone();
    // The manual variants name the next posture, while the buttons are set to the present one.
    void onSitStandActionToSittingManual();
    void onSitStandActionToStandingManual();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void shownEvent() override;

private:
    QPushButton *m_close = nullptr;
    QPushButton *m_moveStop = nullptr;
    QPushButton *m_settings = nullptr;
    widget::Statistics *m_statistics = nullptr;
    widget::ChangeDeskPosition *m_position = nullptr;
    widget::ManualChangeDeskPosition *m_manual = nullptr;
    widget::DeskMovingAnimation *m_animation = nullptr;
    widget::Label *m_hotkey = nullptr;
    // The two frames are shown together for a motorised desk and hidden together for a manual one.
    QFrame *m_positionFrame = nullptr;
    QFrame *m_indicatorFrame = nullptr;
    // Kept as a member because adjustToScreen changes its left margin between 80 and 20.
    QVBoxLayout *m_positionLayout = nullptr;
};

} // namespace rvt::gui::dialog
