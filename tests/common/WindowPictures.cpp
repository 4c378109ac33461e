// SPDX-License-Identifier: MIT
#include "common/WindowPictures.h"

#include <QHash>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace test {

QList<QPoint> unpaintedPoints(QWidget *window)
{
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRegion shape = window->mask().isEmpty() ? QRegion(window->rect()) : window->mask();
    QList<QPoint> unpainted;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) == 0 && shape.contains(QPoint(x, y)))
                unpainted.append(QPoint(x, y));
        }
    }
    return unpainted;
}

QColor mostCommonColour(const QImage &picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> counts;
    QRgb most = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = pixels.pixel(x, y);
            if (qAlpha(pixel) == 255 && ++counts[pixel] > counts.value(most))
                most = pixel;
        }
    }
    return QColor::fromRgba(most);
}

namespace {
double luminance(const QColor &color)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}
} // namespace

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace test
