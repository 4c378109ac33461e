// SPDX-License-Identifier: MIT
#include "gui/framework/HbAspectRatioImage.h"

#include <QPainter>
#include <QPainterPath>

// Draws a pixmap as large as fits the widget without distortion, painting it itself instead of
// leaving that to QLabel. setPixmap() records the picture's size, from which the layout hints are
// computed.
HbAspectRatioImage::HbAspectRatioImage(QWidget *parent)
    : QLabel(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMinimumSize(1, 1);
}

HbAspectRatioImage::~HbAspectRatioImage() = default;

// QLabel's function is not virtual, so a call through a QLabel pointer would bypass these members.
void HbAspectRatioImage::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    m_width = pixmap.width();
    m_height = pixmap.height();
    QLabel::setPixmap(pixmap);
}

int HbAspectRatioImage::heightForWidth(int width) const
{
    // A null picture has no ratio to keep.
    if (!hasPicture())
        return height();
    // A 400 by 300 picture at width 200 needs 150; fractions are cut off.
    return static_cast<int>(static_cast<double>(m_height) * width / m_width);
}

QSize HbAspectRatioImage::sizeHint() const
{
    // The hint does not exceed the picture's own width, though painting does enlarge it in a
    // bigger widget.
    const int w = qMin(m_width, width());
    return QSize(w, heightForWidth(w));
}

void HbAspectRatioImage::paintEvent(QPaintEvent *)
{
    if (!hasPicture())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPixmap scaled = m_pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Centred horizontally but kept at the top.
    const qreal x = (width() - scaled.width()) * 0.5;
    QPainterPath clip;
    clip.addRoundedRect(QRectF(x, 0, scaled.width(), scaled.height()), m_borderRadius, m_borderRadius);
    painter.setClipPath(clip);
    painter.drawPixmap(QPointF(x, 0), scaled);
}
