// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/desk/HbCollision.h"

#include <QWidget>

class HbImage;

namespace rvt::gui::widget {

// A small animated picture of the desk going up or down, or hitting something on its way.
// Asking for the animation already on show keeps it running rather than starting it again.
class DeskMovingAnimation : public QWidget
{
    Q_OBJECT
public:
    // A maximum of 0 leaves that side free.
    DeskMovingAnimation(QWidget *parent, int maximumWidth = 0, int maximumHeight = 0);
    ~DeskMovingAnimation() override;

    void showMoveUp();
    void showMoveDown();
    void showCollision(desk::HbCollision::Flag direction);
    // Hides the picture; the animation shown last is remembered.
    void hideAnimation();

    int animationId() const { return m_animationId; }
    bool isShowing() const;

private:
    void showAnimation(int id);

    HbImage *m_image = nullptr;
    int m_animationId = 0;
};

} // namespace rvt::gui::widget
