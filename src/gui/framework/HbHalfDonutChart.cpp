// SPDX-License-Identifier: MIT
#include "gui/framework/HbHalfDonutChart.h"

#include <QPainter>

namespace {
constexpr int kHalfTurn = 2880;   // 180 degrees in QPainter's sixteenths

// Round caps reach half the pen width past both ends of a line: a 30 px band runs 15 px beyond its
// percentages, over its neighbours.
QPen roundPen(const QPen &base, int width, const QColor &color)
{
    QPen pen(base);
    pen.setWidth(width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setColor(color);
    return pen;
}
} // namespace

HbHalfDonutChart::HbHalfDonutChart(QWidget *parent)
    : QFrame(parent)
{
}

HbHalfDonutChart::~HbHalfDonutChart() = default;

// The result is the marker's position in the list, so numbering restarts at 0 after clearValues().
int HbHalfDonutChart::addValue(const QColor &color, int percent)
{
    m_values.append({color, qBound(0, percent, 100)});
    return m_values.size() - 1;
}

// Order is checked before clamping: -20..30 is stored as 0..30, while 120..150 becomes 100..100,
// which gets an index but paints nothing.
int HbHalfDonutChart::addRange(const QColor &color, int from, int to)
{
    if (from >= to)
        return -1;
    m_ranges.append({color, qBound(0, from, 100), qBound(0, to, 100)});
    return m_ranges.size() - 1;
}

void HbHalfDonutChart::clearValues()
{
    m_values.clear();
}

void HbHalfDonutChart::clearRanges()
{
    m_ranges.clear();
}

void HbHalfDonutChart::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void HbHalfDonutChart::setBarWidth(int width)
{
    m_barWidth = qBound(1, width, 100);
}

void HbHalfDonutChart::setSegmentWidth(int width)
{
    m_segmentWidth = qBound(1, width, 100);
}

void HbHalfDonutChart::setBarSize(int size)
{
    m_barSize = qBound(50, size, 300);
    update();
}

// With the default ring of 112 and a font height of 16, this gives at least 142 by 108 (32 + 56 +
// 20).
QSize HbHalfDonutChart::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return QSize(qMax(metrics.horizontalAdvance(m_caption) + 10, m_barSize + 30),
                 2 * metrics.height() + m_barSize / 2 + 20);
}

QSize HbHalfDonutChart::sizeHint() const
{
    return minimumSizeHint();
}

// Paints bands, markers, caption and text in that order, later ones on top. The inner block ends
// the painter before QFrame opens its own, as a widget takes only one active painter at a time.
void HbHalfDonutChart::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFontMetrics metrics = painter.fontMetrics();
        const int size = m_barSize;
        const QPointF centre = QRectF(rect()).center();
        QRectF box(0, 0, size, size);
        box.moveCenter(centre);

        // Bands run clockwise over the top: 0 % at 9 o'clock, 100 % at 3 o'clock.
        for (const Range &range : std::as_const(m_ranges)) {
            painter.setPen(roundPen(painter.pen(), m_segmentWidth, range.color));
            painter.setBrush(range.color);
            const double start = range.from > 0 ? range.from / 100.0 * kHalfTurn : 0.0;
            const double end = range.to > 0 ? range.to / 100.0 * kHalfTurn : 0.0;
            // Qt counts arc angles anticlockwise from 3 o'clock, so the start is subtracted from
            // the half turn and the span is negative. A band of 25..50 has start 720 and end 1440,
            // and is drawn from 2160 (135 degrees) over -720 to the top.
            if (start < end)
                painter.drawArc(box, static_cast<int>(kHalfTurn - start), static_cast<int>(-(end - start)));
        }

        // Markers point left at 0 % and turn clockwise with the percent.
        for (const Value &value : std::as_const(m_values)) {
            if (value.percent <= 0)
                continue;
            painter.setPen(roundPen(painter.pen(), m_barWidth, value.color));
            painter.setBrush(value.color);
            // Saved for each marker, as the translation and rotation would otherwise add up from
            // one to the next.
            painter.save();
            painter.translate(centre.x() + 1, centre.y());
            painter.rotate(value.percent / 100.0 * 180.0);
            // With the defaults the line runs from x = -37 to -20, and its 9 px caps take it to
            // -46, just over the band's inner edge at -41.
            painter.drawLine(QPointF(m_barWidth - size / 2 + 1, 0), QPointF(2 * m_barWidth - size / 2, 0));
            painter.restore();
        }

        const int fontHeight = metrics.height();
        // For a ring of 112 and a font height of 16 the inset is 46, leaving a box 122 wide and 20
        // high, which is then moved 21 down to lie 11 to 31 below the centre.
        const int inset = size / 2 - fontHeight + 6;
        const QRectF captionBox = box.adjusted(-5, inset, 5, -inset).translated(0, fontHeight + 5);
        // Unset, the box shows what lies behind it (an invalid colour would fill it black).
        if (m_captionBackgroundColor.isValid())
            painter.fillRect(captionBox, m_captionBackgroundColor);
        painter.setPen(m_captionColor);
        painter.drawText(captionBox, Qt::AlignCenter, m_caption);

        QRectF textBox = QRectF(metrics.boundingRect(m_text)).adjusted(-10, -5, 10, 5);
        // Raised by a third of its height to keep off the caption: a box 26 high moves up by 8.
        textBox.moveCenter(QPointF(centre.x(), centre.y() - static_cast<int>(textBox.height()) / 3));
        painter.setPen(m_textColor);
        painter.setBrush(m_textColor);
        painter.drawText(textBox, Qt::AlignCenter, m_text);
    }
    QFrame::paintEvent(event);
}
