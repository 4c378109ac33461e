// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class HbClickableLabel;
class HbLabelSubTitle;
class HbLabelText;
class HbSignal;
QT_BEGIN_NAMESPACE
class QFrame;
class QLabel;
QT_END_NAMESPACE

namespace rvt::gui::widget {

class PushButton;

// Brings a gadget-connected desk to the right sitting or standing height during set-up: up
// and down buttons (or the arrow keys) move the desk while held, with the height shown in
// centimetres or inches, a picture of the posture and guidance on it. The choosing form shows
// both postures, for the user to pick the height being set.
class DeskHeightAdjuster : public QWidget
{
    Q_OBJECT
public:
    enum Form { Choosing = 0, Sitting = 1, Standing = 2 };

    // First set-up titles begin with "Set", later ones with "Edit".
    DeskHeightAdjuster(int form, bool firstSetup, QWidget *parent = nullptr);
    ~DeskHeightAdjuster() override;

    // Brings every part up to date with the desk.
    void refresh();
    // The desk's height in mm; -1 without a desk.
    int value() const;
    // 0 none, 1 sitting, 2 standing.
    int selectedPosition() const { return m_selected; }

signals:
    void sittingSelected();
    void standingSelected();
    void unknownSelected();

public slots:
    void onButtonUpPressed();
    void onButtonDownPressed();
    void onButtonReleased();
    void onDeskPositionChanged();
    void onTimerMoveTimeout();
    void onLabelImage1Clicked();
    void onLabelImage2Clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    enum Direction { None = 0, Up = 1, Down = 2 };
    enum Texts { SittingTexts, StandingTexts, NoSaveTexts };

    void moveDesk(int direction);
    void stopDesk();
    void updateHeightLabel();
    void choose();
    void setTexts(Texts texts);

    const int m_form;
    const bool m_firstSetup;
    int m_direction = None;
    int m_selected = 0;
    HbSignal *m_moveTimer = nullptr;
    HbLabelSubTitle *m_title = nullptr;
    HbLabelText *m_description = nullptr;
    QFrame *m_frame = nullptr;
    PushButton *m_up = nullptr;
    PushButton *m_down = nullptr;
    QLabel *m_height = nullptr;
    HbClickableLabel *m_picture1 = nullptr;
    HbClickableLabel *m_picture2 = nullptr;
};

} // namespace rvt::gui::widget
