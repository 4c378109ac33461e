// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/detail/Slider_.h"

#include <QPainter>

namespace rvt::gui::widget::detail {

Slider_::Slider_(QWidget *parent)
    : HbSlider(Qt::Horizontal, parent)
{
    setSingleStep(1);
    setPageStep(1);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

Slider_::~Slider_() = default;

void Slider_::setHighlightColor(const QColor &color)
{
    m_highlightColor = color;
    update();
}

void Slider_::setHighlight(int low, int high)
{
    m_highlightLow = low;
    m_highlightHigh = high;
    update();
}

QRect Slider_::spanRect(const QRect &rect, int minimum, int maximum, int low, int high)
{
    QRect span = rect;
    if (maximum <= minimum)   // no proportion to draw in
        return span;
    // Both edges are measured in the whole width: the right one from the width left after
    // the left edge moved would end the band short of, or past, the high value's place.
    const int width = span.width();
    const double scale = double(width) / double(maximum - minimum);
    span.setLeft(rect.left() + int((low - minimum) * scale - 1));
    span.setRight(rect.right() - int(width - (high - minimum) * scale - 3));
    return span;
}

void Slider_::paintEvent(QPaintEvent *event)
{
    if (m_highlightColor.isValid() && maximum() > minimum()) {
        QRect span = spanRect(rect().adjusted(0, 0, -1, -1), minimum(), maximum(), m_highlightLow, m_highlightHigh);
        span.adjust(0, 4, 0, -3);
        QPainter painter(this);
        painter.setPen(m_highlightColor);
        painter.setBrush(m_highlightColor);
        painter.drawRoundedRect(span, 5, 5, Qt::AbsoluteSize);
    }
    HbSlider::paintEvent(event);
}

} // namespace rvt::gui::widget::detail
