// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

namespace rvt::gui::widget {

// A button that reports being held: mousePressed when pressed, mouseReleased when let go.
// It never takes the keyboard focus, so the keys stay with the panel around it.
class PushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PushButton(QWidget *parent = nullptr);
    ~PushButton() override;

signals:
    void mousePressed();
    void mouseReleased();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace rvt::gui::widget
