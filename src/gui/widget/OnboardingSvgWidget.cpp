// SPDX-License-Identifier: MIT
#include "gui/widget/OnboardingSvgWidget.h"

#include <QPainterPath>
#include <QRegion>
#include <QSvgRenderer>

namespace gui::widget {

// Scales a drawing in proportion to its width and clips the widget to a rounded outline, which is
// rebuilt whenever the size or the radius changes.
OnboardingSvgWidget::OnboardingSvgWidget(QWidget *parent)
    : QSvgWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMinimumSize(1, 1);
}

OnboardingSvgWidget::~OnboardingSvgWidget() = default;

void OnboardingSvgWidget::setBorderRadius(int radius)
{
    m_borderRadius = radius;
    updateMask();
}

int OnboardingSvgWidget::heightForWidth(int width) const
{
    const QSize natural = renderer()->defaultSize();
    if (natural.width() <= 0)
        return QSvgWidget::heightForWidth(width);
    // Multiplying first keeps the integer division from losing the ratio: a 400 by 200 drawing at
    // width 300 gives 200 * 300 / 400 = 150.
    return natural.height() * width / natural.width();
}

void OnboardingSvgWidget::resizeEvent(QResizeEvent *event)
{
    QSvgWidget::resizeEvent(event);
    updateMask();
}

void OnboardingSvgWidget::updateMask()
{
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), m_borderRadius, m_borderRadius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

} // namespace gui::widget
