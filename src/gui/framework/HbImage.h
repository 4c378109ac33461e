// SPDX-License-Identifier: MIT
#pragma once

#include <QSvgWidget>

// An SVG picture that acts as a control: it reports the pointer entering and leaving and
// left clicks.
class HbImage : public QSvgWidget
{
    Q_OBJECT
public:
    explicit HbImage(QWidget *parent = nullptr);
    ~HbImage() override;

signals:
    void enter();
    void leave();
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
