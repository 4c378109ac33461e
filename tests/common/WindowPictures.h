// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace test {

// A window that asks for a translucent background shows black, on a window system without
// a compositor, wherever nothing painted it. The points of the window's shape (its mask, or
// else its whole rectangle) that its picture leaves fully transparent.
QList<QPoint> unpaintedPoints(QWidget *window);

// The colour that covers most of the picture's opaque pixels.
QColor mostCommonColour(const QImage &picture);

// The contrast ratio of two colours as WCAG defines it: 1 (none) to 21 (black on white).
double contrast(const QColor &a, const QColor &b);

} // namespace test
