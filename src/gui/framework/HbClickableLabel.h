// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

QT_BEGIN_NAMESPACE
class QGraphicsOpacityEffect;
QT_END_NAMESPACE

// A picture or text that acts as a button, such as one entry of a row of pictures to
// choose from. Its state (HbClickableLabelState) sets its opacity and whether it can be
// clicked; hovering a clickable one brightens it.
class HbClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit HbClickableLabel(QWidget *parent = nullptr);
    ~HbClickableLabel() override;

    void setState(int state);
    int state() const { return m_state; }

signals:
    void enter();
    void leave();
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setOpacity(qreal opacity);
    bool isResponsive() const;

    QGraphicsOpacityEffect *m_opacity = nullptr;   // the label's graphics effect
    int m_state = -1;                              // HbClickableLabelState::Flag
    bool m_clickable = false;
};
