// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFrame>

class HbProgressBar;
QT_BEGIN_NAMESPACE
class QLabel;
QT_END_NAMESPACE

// Two stacked progress bars ("Back" under "Front") with a text ("Text") over both. Bound
// to an action, the action can hide the bar and gives it its tips.
class HbDoubleProgressBar : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QColor FrontCustomPaintingChunkColor READ frontChunkColor WRITE setFrontChunkColor)
    Q_PROPERTY(QColor BackCustomPaintingChunkColor READ backChunkColor WRITE setBackChunkColor)
    Q_PROPERTY(int CustomPaintingBorderRadius READ borderRadius WRITE setBorderRadius)
public:
    explicit HbDoubleProgressBar(QWidget *parent = nullptr);
    HbDoubleProgressBar(int actionId, QWidget *parent);
    ~HbDoubleProgressBar() override;

    void setAction(int id);
    int actionId() const { return m_actionId; }

    // Front bar
    void setRange(int minimum, int maximum);
    void setValue(int value);
    // Back bar: empty while not enabled
    void setBackEnabled(bool enabled);
    bool isBackEnabled() const { return m_backEnabled; }
    void setBackRange(int minimum, int maximum);
    void setBackValue(int value);

    void setText(const QString &text);
    void hideTextBackground();

    QColor frontChunkColor() const { return m_frontChunkColor; }
    void setFrontChunkColor(const QColor &color);
    QColor backChunkColor() const { return m_backChunkColor; }
    void setBackChunkColor(const QColor &color);
    int borderRadius() const { return m_borderRadius; }
    void setBorderRadius(int radius);

public slots:
    void onActionChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void emptyBack();
    // The front bar is at least as large as its text needs.
    void fitText();

    HbProgressBar *m_back = nullptr;
    HbProgressBar *m_front = nullptr;   // child of m_back
    QLabel *m_text = nullptr;           // child of m_front, kept over all of it
    int m_actionId = 0;                 // 0: none
    bool m_backEnabled = false;
    int m_borderRadius = 0;
    QColor m_frontChunkColor;
    QColor m_backChunkColor;
};
