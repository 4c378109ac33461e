// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/detail/SliderLabel_.h"

#include "rvt/gui/widget/detail/Slider_.h"

#include <QFontMetrics>
#include <QPainter>

namespace rvt::gui::widget::detail {

// Paints a text centred on the highlighted span of a slider, taking the span from
// Slider_::spanRect() with its own copy of the range. The setters store their values and schedule
// a repaint; the placing is worked out in paintEvent().
SliderLabel_::SliderLabel_(QWidget *parent)
    : QWidget(parent)
{
    setMinimumHeight(fontMetrics().height());
}

SliderLabel_::~SliderLabel_() = default;

void SliderLabel_::setText(const QString &text)
{
    m_text = text;
    update();
}

void SliderLabel_::setRange(int minimum, int maximum, int highlightLow, int highlightHigh)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_highlightLow = highlightLow;
    m_highlightHigh = highlightHigh;
    update();
}

void SliderLabel_::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRect span = Slider_::spanRect(rect().adjusted(0, 0, -1, -1), m_minimum, m_maximum, m_highlightLow,
                                   m_highlightHigh);
    // Wide enough for the text however narrow the span.
    const int half = fontMetrics().horizontalAdvance(m_text) / 2;
    // Half the text's width goes on either side: a text 80 wide on a span 10 wide gets 90, with
    // the centre unmoved.
    span.adjust(-half, 0, half, 0);
    painter.drawText(span, Qt::AlignCenter, m_text);
}

} // namespace rvt::gui::widget::detail
