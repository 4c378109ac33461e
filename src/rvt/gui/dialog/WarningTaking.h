// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialogPopup.h"
#include "rvt/desk/HbCollision.h"

class HbLabelText;

namespace rvt::gui::widget {
class ChangeDeskPosition;
class DeskMovingAnimation;
} // namespace rvt::gui::widget

namespace rvt::gui::dialog {

// The small sit-stand prompt in a corner of the screen: the position button, the desk
// animation while the desk moves and the hotkey. It never takes the keyboard focus.
class WarningTaking : public HbDialogPopup
{
    Q_OBJECT
public:
    WarningTaking();
    ~WarningTaking() override;

    // Overridable behaviour
    void movedEvent(bool movedByUser) override;   // the position was corrected
    void maximizeClickedEvent() override;
    void closeClickedEvent() override;
    virtual void refreshOnShow();

    // Parts, for tests and the gallery
    widget::ChangeDeskPosition *positionButton() const { return m_position; }
    widget::DeskMovingAnimation *animation() const { return m_animation; }
    HbLabelText *hotkeyLabel() const { return m_hotkey; }

public slots:
    void onCustomContextMenuRequested(const QPoint &position);
    void onButtonSitStandClicked();
    void onMenuActionDoNotDisturb();
    void onMenuActionHistory();
    void onMenuActionSettings();
    void onCloseDialog();
    void onDeskDriverChanged();
    void onDeskMovedUpward();
    void onDeskMovedDownward();
    void onDeskStopped();
    void onDestinationReached();
    void onCollisionDetected(desk::HbCollision::Flag collision);
    void onSitStandActionToSitting();
    void onSitStandActionToStanding();
    void onSitStandActionPause();
    void onSitStandActionNone();
    void onSitStandActionNoneManual();
    void onSitStandActionToSittingManual();
    void onSitStandActionToStandingManual();

protected:
    void showEvent(QShowEvent *event) override;
    void shownEvent() override;

private:
    void showDeskMoving(bool upward);

    widget::ChangeDeskPosition *m_position = nullptr;
    widget::DeskMovingAnimation *m_animation = nullptr;
    HbLabelText *m_hotkey = nullptr;
};

} // namespace rvt::gui::dialog
