// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/widget/HbWidgetChangeDeskPositionState.h"

#include <QString>
#include <QWidget>

class HbImage;
QT_BEGIN_NAMESPACE
class QSequentialAnimationGroup;
QT_END_NAMESPACE

namespace rvt::gui::widget {

// The picture button of the sit-stand prompts: the posture to take (flashing to catch the
// eye), a pause sign while the desk moves, a reset sign, or a success animation; hover and
// press have pictures of their own.
class ChangeDeskPosition : public QWidget
{
    Q_OBJECT
public:
    // Starts flashing the stand picture.
    ChangeDeskPosition(QWidget *parent, int width, int height);
    ~ChangeDeskPosition() override;

    void setFixedSize(int width, int height);

    void setFinishedDeskMove();
    void setDeskReset();
    void setStaticStanding();
    void setFlashingStanding();
    void setStaticSitting();
    void setFlashingSitting();
    // A disabled pause cannot be clicked.
    void setDeskMoving(bool disabled);

    HbWidgetChangeDeskPositionState::Flag state() const { return m_state; }
    // The resource path of the picture on show; empty before the first.
    QString currentPicture() const { return m_picture; }

signals:
    void mousePressed();
    void mouseReleased();
    void clicked();

public slots:
    void onAnimValueChanged(const QVariant &value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setState(HbWidgetChangeDeskPositionState::Flag state);
    void choosePicture();
    void showPicture(const QString &path);

    HbWidgetChangeDeskPositionState::Flag m_state = HbWidgetChangeDeskPositionState::NONE;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_flashOn = false;
    HbImage *m_image = nullptr;
    QString m_picture;
    QSequentialAnimationGroup *m_flashing = nullptr;
};

} // namespace rvt::gui::widget
