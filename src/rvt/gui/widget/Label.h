// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QLabel>

namespace rvt::gui::widget {

// A label whose active area is a shape: a hit-test image of the label's size, where any
// pixel that is not black is inside. Reports the pointer entering and leaving the shape and
// left clicks inside it; without a hit-test image nothing is inside.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);
    Label(const QString &text, QWidget *parent);
    ~Label() override;

    void setHitTestImage(const QImage &image) { m_hitTest = image; }

signals:
    void enter();
    void leave();
    void clicked();
    void mousePressed();
    void mouseReleased();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool isInside(const QPoint &position) const;

    QImage m_hitTest;
    bool m_inside = false;
};

} // namespace rvt::gui::widget
