// SPDX-License-Identifier: MIT
// Build tool: renders an SVG file to a bitmap ("svgtopng <in.svg> <out> <width> [<height>]"), for the
// bitmap pictures of the theme bundles. The format follows the output's suffix (PNG, JPG); a
// format without transparency gets a white background.
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Drawing into an image needs no display and no window system.
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool widthOk = false;
    bool heightOk = true;
    const int width = arguments.size() >= 4 ? arguments.at(3).toInt(&widthOk) : 0;
    const int height = arguments.size() == 5 ? arguments.at(4).toInt(&heightOk) : width;
    if (arguments.size() < 4 || arguments.size() > 5 || !widthOk || !heightOk || width <= 0 || height <= 0) {
        std::fprintf(stderr, "usage: svgtopng <in.svg> <out> <width> [<height>]\n");
        return 2;
    }
    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "svgtopng: cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    const bool opaque = QFileInfo(arguments.at(2)).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(arguments.at(2), nullptr, 92)) {
        std::fprintf(stderr, "svgtopng: cannot write %s\n", qPrintable(arguments.at(2)));
        return 1;
    }
    return 0;
}
