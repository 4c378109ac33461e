// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

class HbSignal;
QT_BEGIN_NAMESPACE
class QBoxLayout;
class QPainter;
QT_END_NAMESPACE

// A speech balloon around any layout of widgets, its arrow pointing at a screen point.
// At most one is on screen; the static operations show, move and hide it. It closes by
// itself after its timeout unless the pointer rests on it, and on any click.
class HbBalloonToolTip : public QWidget
{
    Q_OBJECT
    // Plain stored values, set by the style sheet; a write does not repaint.
    Q_PROPERTY(QColor BackgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderSize READ borderSize WRITE setBorderSize)
    Q_PROPERTY(int BorderRadius READ borderRadius WRITE setBorderRadius)
public:
    // The content layout and its widgets become the tool tip's.
    static void showToolTip(const QPoint &globalPoint, QBoxLayout *content, int timeout, QWidget *parent);
    static void showToolTip(const QPoint &globalPoint, QBoxLayout *content, QWidget *parent);
    static void hideToolTip();
    static bool isToolTipShown();
    static void moveToolTip(const QPoint &globalPoint);
    // The tool tip on screen, or null.
    static HbBalloonToolTip *current();

    HbBalloonToolTip(QBoxLayout *content, QWidget *parent);
    ~HbBalloonToolTip() override;

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color) { m_borderColor = color; }
    int borderSize() const { return m_borderSize; }
    void setBorderSize(int size) { m_borderSize = size; }
    int borderRadius() const { return m_borderRadius; }
    void setBorderRadius(int radius) { m_borderRadius = radius; }
    bool isArrowAtBottom() const { return m_arrowAtBottom; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place(const QPoint &globalPoint, int timeout);
    // Drawn without antialiasing: the pixels drawn are the window's shape.
    void paintBalloon(QPainter &painter) const;
    void updateShape();
    void onTimeout();
    void dismiss();

    HbSignal *m_timer = nullptr;   // the timeout; it waits for the pointer to leave
    QPoint m_anchor;               // global point the arrow points at
    QColor m_backgroundColor;
    QColor m_borderColor;
    int m_borderSize = 1;
    int m_borderRadius = 3;
    bool m_arrowAtBottom = false;
};
