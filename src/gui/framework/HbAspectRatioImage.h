// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QPixmap>

// A bitmap scaled to the available width with its aspect ratio kept and its corners
// rounded; layouts learn the height it needs for a width.
class HbAspectRatioImage : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(int BorderRadius READ borderRadius WRITE setBorderRadius)
public:
    explicit HbAspectRatioImage(QWidget *parent = nullptr);
    ~HbAspectRatioImage() override;

    int borderRadius() const { return m_borderRadius; }
    void setBorderRadius(int radius) { m_borderRadius = radius; }

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

public slots:
    void setPixmap(const QPixmap &pixmap);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool hasPicture() const { return m_width > 0 && m_height > 0; }

    QPixmap m_pixmap;
    int m_width = 0;          // of the picture, 0 without one
    int m_height = 0;
    int m_borderRadius = 0;   // corner radius in pixels
};
