// SPDX-License-Identifier: MIT
#include "gui/framework/HbBalloonToolTip.h"
#include "core/HbSignal.h"

#include <QBitmap>
#include <QBoxLayout>
#include <QCursor>
#include <QImage>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {
constexpr int kDefaultTimeout = 10000;   // ms
constexpr int kArrowSize = 10;           // height of the arrow, half its base
constexpr int kArrowInset = 30;          // least distance of the arrow from a side
constexpr int kGapBelow = 20;            // from the point to a balloon below it
constexpr int kGapAbove = 10;            // from a balloon above the point to the point

// The one tool tip on screen; GUI thread only.
HbBalloonToolTip *g_shown = nullptr;
} // namespace

HbBalloonToolTip *HbBalloonToolTip::current()
{
    return g_shown;
}

void HbBalloonToolTip::showToolTip(const QPoint &globalPoint, QBoxLayout *content, int timeout, QWidget *parent)
{
    hideToolTip();
    g_shown = new HbBalloonToolTip(content, parent);
    g_shown->place(globalPoint, timeout > 0 ? timeout : kDefaultTimeout);
}

void HbBalloonToolTip::showToolTip(const QPoint &globalPoint, QBoxLayout *content, QWidget *parent)
{
    showToolTip(globalPoint, content, kDefaultTimeout, parent);
}

void HbBalloonToolTip::hideToolTip()
{
    if (g_shown)
        g_shown->dismiss();
}

bool HbBalloonToolTip::isToolTipShown()
{
    return g_shown != nullptr;
}

void HbBalloonToolTip::moveToolTip(const QPoint &globalPoint)
{
    if (!g_shown)
        return;
    g_shown->place(globalPoint, 0);
    g_shown->update();
}

HbBalloonToolTip::HbBalloonToolTip(QBoxLayout *content, QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint)
    , m_timer(new HbSignal(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    QPalette colours = palette();
    colours.setBrush(QPalette::Window, QColor(255, 255, 225));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);

    m_timer->setTimerType(Qt::CoarseTimer);
    m_timer->callOnTimeout(this, [this] { onTimeout(); });

    content->setContentsMargins(10, 10, 10, 10);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(15, 15, 15, 15);
    outer->addLayout(content);
}

HbBalloonToolTip::~HbBalloonToolTip()
{
    if (g_shown == this)
        g_shown = nullptr;
}

void HbBalloonToolTip::dismiss()
{
    if (g_shown == this)
        g_shown = nullptr;
    m_timer->stop();
    // Deferred: the request may come from a widget inside the balloon.
    hide();
    deleteLater();
}

void HbBalloonToolTip::place(const QPoint &point, int timeout)
{
    m_anchor = point;
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect r = screen ? screen->geometry() : QRect();
    // The style sheet's size limits count, so the size is taken once polished.
    ensurePolished();
    adjustSize();
    const int w = width();
    const int h = height();

    // Centred on the point where it fits, else against the nearer side. A centred left edge
    // exactly on the screen's left edge counts as the left side, not the far right one.
    int x = r.right() - w;
    if (point.x() + w < r.right() && point.x() - w / 2 > r.left())
        x = point.x() - w / 2;
    else if (point.x() - w / 2 <= r.left())
        x = r.left();

    const bool roomBelow = h < r.top() + r.height() - point.y();
    const bool roomAbove = h < point.y() - r.top();
    const bool upperHalf = point.y() < r.top() + r.height() / 2;
    // The preferred side first, then the other one; with room on neither the balloon
    // keeps to the preferred side and is pushed into the screen.
    const bool below = upperHalf ? (roomBelow || !roomAbove) : (!roomAbove && roomBelow);
    int y = below ? point.y() + kGapBelow : point.y() - h - kGapAbove;
    y = qMax(r.top(), qMin(y, r.top() + r.height() - h));
    m_arrowAtBottom = !below;
    move(x, y);
    updateShape();

    if (timeout > 0) {
        m_timer->setInterval(timeout);
        m_timer->start();
    }
    show();
    raise();
}

void HbBalloonToolTip::onTimeout()
{
    // A balloon the user is reading stays until it is clicked, hidden or replaced.
    if (geometry().contains(QCursor::pos()))
        return;
    dismiss();
}

void HbBalloonToolTip::mousePressEvent(QMouseEvent *event)
{
    dismiss();
}

void HbBalloonToolTip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateShape();
}

void HbBalloonToolTip::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintBalloon(painter);
}

void HbBalloonToolTip::updateShape()
{
    // A translucent window shows black wherever nothing paints when the desktop has no
    // compositor, here all round the balloon: the window takes the balloon's outline.
    QImage balloon(size(), QImage::Format_ARGB32_Premultiplied);
    balloon.fill(Qt::transparent);
    QPainter painter(&balloon);
    paintBalloon(painter);
    painter.end();
    setMask(QBitmap::fromImage(balloon.createAlphaMask()));
}

void HbBalloonToolTip::paintBalloon(QPainter &painter) const
{
    const int w = width();
    const int h = height();
    const int b = m_borderSize;
    const int c = qMin(qMax(m_anchor.x() - mapToGlobal(QPoint(0, 0)).x(), kArrowInset), w - kArrowInset);

    QPainterPath arrow;
    QLine seam;
    if (m_arrowAtBottom) {
        arrow.moveTo(c, h);
        arrow.lineTo(c - kArrowSize, h - kArrowSize);
        arrow.lineTo(c + kArrowSize, h - kArrowSize);
        seam = QLine(c - kArrowSize + b, h - kArrowSize, c + kArrowSize - b, h - kArrowSize);
    } else {
        arrow.moveTo(c, 0);
        arrow.lineTo(c - kArrowSize, kArrowSize);
        arrow.lineTo(c + kArrowSize, kArrowSize);
        seam = QLine(c - kArrowSize + b, kArrowSize, c + kArrowSize - b, kArrowSize);
    }
    arrow.closeSubpath();

    // Until a style sheet gives the colours, the balloon's own palette does: an invalid
    // colour would paint black under black text.
    const QColor background = m_backgroundColor.isValid() ? m_backgroundColor : palette().color(QPalette::Window);
    const QColor border = m_borderColor.isValid() ? m_borderColor : palette().color(QPalette::WindowText);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(border, b, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(background);
    painter.drawRoundedRect(rect().adjusted(kArrowSize, kArrowSize, -kArrowSize, -kArrowSize), m_borderRadius,
                            m_borderRadius, Qt::AbsoluteSize);
    painter.drawPath(arrow);
    // The seam covers the body's border under the arrow: arrow and body make one outline.
    painter.setPen(QPen(background, b, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(seam);
}
