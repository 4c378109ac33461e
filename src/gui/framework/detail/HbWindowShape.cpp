// SPDX-License-Identifier: MIT
#include "gui/framework/detail/HbWindowShape.h"
#include "core/HbSystemSignals.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace detail::HbWindowShape {

namespace {
// Works out a window's shape from alpha: painted and styledOutline each draw the widget onto a
// transparent picture of its own size, and opaquePart turns that picture into a region.
QImage emptyPicture(const QWidget *widget)
{
    QImage picture(widget->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would end up in the region wherever the
    // widget paints nothing.
    picture.fill(Qt::transparent);
    return picture;
}
} // namespace

bool isNeeded(const QWidget *window)
{
    return window->testAttribute(Qt::WA_TranslucentBackground) && !HbSystemSignals_::instance()->isCompositing();
}

QRegion painted(QWidget *widget)
{
    QImage picture = emptyPicture(widget);
    // DrawWindowBackground is left out, since it would render the background even where the widget
    // leaves it unpainted.
    widget->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
    return opaquePart(picture);
}

QRegion styledOutline(const QWidget *widget)
{
    widget->ensurePolished();   // asked before its window was first shown: not styled yet
    QImage picture = emptyPicture(widget);
    QPainter painter(&picture);
    QStyleOption option;
    option.initFrom(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
    painter.end();
    return opaquePart(picture);
}

QRegion opaquePart(const QImage &picture)
{
    return QRegion(QBitmap::fromImage(picture.createAlphaMask(Qt::ThresholdAlphaDither)));
}

} // namespace detail::HbWindowShape
