// SPDX-License-Identifier: MIT
#include "gui/framework/HbProgressBar.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// One less than Qt's largest widget size (QWIDGETSIZE_MAX).
constexpr int kMaximumExtent = 16777214;
}

// Custom painting is off until setUseCustomPainting turns it on, so a new bar looks like a plain
// QProgressBar.
HbProgressBar::HbProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
    setMinimumSize(0, 0);
    setMaximumSize(kMaximumExtent, kMaximumExtent);
}

HbProgressBar::~HbProgressBar() = default;

void HbProgressBar::paintEvent(QPaintEvent *event)
{
    if (!m_useCustomPainting) {
        QProgressBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF bar(rect());
    QPainterPath clip;
    clip.addRoundedRect(bar, m_borderRadius, m_borderRadius);
    // The clip holds both fills inside the rounded outline. A chunk narrower than twice the radius
    // gets tighter corners than the bar and would otherwise stick out at the left end.
    painter.setClipPath(clip);
    painter.fillRect(bar, palette().color(backgroundRole()));

    // value / maximum of the width; the minimum is not subtracted.
    if (maximum() == 0)
        return;
    // The cast to double keeps the division from truncating to 0: value 30 of maximum 120 in a 200
    // pixel wide bar gives 50. A negative value, as after reset(), leaves just the background.
    const int chunkWidth = static_cast<int>(static_cast<double>(value()) / maximum() * width());
    if (chunkWidth <= 0)
        return;
    painter.setBrush(m_chunkColor);
    painter.drawRoundedRect(QRectF(bar.left(), bar.top(), chunkWidth, bar.height()), m_borderRadius, m_borderRadius);
}
