// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QProgressBar>

// A progress bar that can paint itself as a rounded chunk growing from the left, in a
// colour the style sheet sets through qproperty- rules.
class HbProgressBar : public QProgressBar
{
    Q_OBJECT
    Q_PROPERTY(bool UseCustomPainting READ useCustomPainting WRITE setUseCustomPainting)
    Q_PROPERTY(QColor CustomPaintingChunkColor READ customPaintingChunkColor WRITE setCustomPaintingChunkColor)
    Q_PROPERTY(int CustomPaintingBorderRadius READ customPaintingBorderRadius WRITE setCustomPaintingBorderRadius)
public:
    explicit HbProgressBar(QWidget *parent = nullptr);
    ~HbProgressBar() override;

    // Writes store only; the next paint uses them.
    bool useCustomPainting() const { return m_useCustomPainting; }
    void setUseCustomPainting(bool use) { m_useCustomPainting = use; }
    QColor customPaintingChunkColor() const { return m_chunkColor; }
    void setCustomPaintingChunkColor(const QColor &color) { m_chunkColor = color; }
    int customPaintingBorderRadius() const { return m_borderRadius; }
    void setCustomPaintingBorderRadius(int radius) { m_borderRadius = radius; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_useCustomPainting = false;
    QColor m_chunkColor;        // invalid until the style sheet sets it
    int m_borderRadius = 0;     // of the bar and of its chunk
};
