// SPDX-License-Identifier: MIT
#include "gui/framework/HbImage.h"

#include <QMouseEvent>

// Pointer events turn into signals here, each emitted before the base class handles the event, so
// directly connected slots run first; a release of another button emits nothing.
HbImage::HbImage(QWidget *parent)
    : QSvgWidget(parent)
{
    setMouseTracking(true);
}

HbImage::~HbImage() = default;

void HbImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QSvgWidget::mouseReleaseEvent(event);
}

void HbImage::enterEvent(QEnterEvent *event)
{
    emit enter();
    QSvgWidget::enterEvent(event);
}

void HbImage::leaveEvent(QEvent *event)
{
    emit leave();
    QSvgWidget::leaveEvent(event);
}
