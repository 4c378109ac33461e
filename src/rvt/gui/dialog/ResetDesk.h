// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialogPopup.h"

class HbLabelText;
class HbPushButton;
class HbSignal;

namespace rvt::gui::widget {
class ChangeDeskPosition;
class DeskMovingAnimation;
} // namespace rvt::gui::widget

namespace rvt::gui::dialog {

// Recalibrates the desk: Start moves it slowly to its lowest position, Stop halts it; after
// "Reset successful" the dialog closes and deletes itself 4 s later.
class ResetDesk : public HbDialogPopup
{
    Q_OBJECT
public:
    ResetDesk();
    ~ResetDesk() override;

    void showResetSuccessful();
    bool isAutoCloseActive() const;
    void closeClickedEvent() override;

    // Parts, for tests and the gallery
    HbPushButton *startButton() const { return m_start; }
    HbPushButton *cancelButton() const { return m_cancel; }
    HbLabelText *messageLabel() const { return m_message; }
    widget::ChangeDeskPosition *positionButton() const { return m_position; }
    widget::DeskMovingAnimation *animation() const { return m_animation; }

public slots:
    void onButtonResetClicked();
    void onButtonCloseClicked();

private:
    bool m_moving = false;
    HbSignal *m_autoClose = nullptr;
    HbLabelText *m_message = nullptr;
    HbPushButton *m_start = nullptr;
    HbPushButton *m_cancel = nullptr;
    widget::ChangeDeskPosition *m_position = nullptr;
    widget::DeskMovingAnimation *m_animation = nullptr;
};

} // namespace rvt::gui::dialog
