// SPDX-License-Identifier: MIT
// Every picture of the current theme bundle, at its own size, with its name.
#include "GalleryPage.h"
#include "gui/framework/HbSvgWidget.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {
// Pictures per row; the row and column of each cell are both worked out from it.
constexpr int kColumns = 7;

QWidget *picture(const QString &path)
{
    // The suffix decides how a file is drawn, and the test is case-sensitive. A file that QPixmap
    // cannot read gives an empty label, not an error.
    if (!path.endsWith(QLatin1String(".svg"))) {
        auto *label = new QLabel;
        label->setPixmap(QPixmap(path));
        return label;
    }
    auto *svg = new HbSvgWidget(path, nullptr);
    // The size comes from the SVG itself, so the layout can neither stretch nor shrink the
    // picture.
    svg->setFixedSize(svg->renderer()->defaultSize());
    return svg;
}
} // namespace

QWidget *createPicturesPage()
{
    GallerySheet sheet(QStringLiteral("Pictures of the theme"));
    QGridLayout *grid = sheet.addGrid(QStringLiteral(":/images"));
    // Sorting by name keeps the order the same from run to run. An empty folder gives a page with
    // headings only.
    const QStringList files = QDir(QStringLiteral(":/images")).entryList(QDir::Files, QDir::Name);
    for (int i = 0; i < files.size(); ++i) {
        auto *cell = new QWidget;
        auto *column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        column->addWidget(picture(QStringLiteral(":/images/") + files.at(i)), 0, Qt::AlignHCenter);
        // The caption is the name up to its first dot, so "desk.dark.svg" would read "desk".
        auto *name = new QLabel(files.at(i).section(QLatin1Char('.'), 0, 0));
        name->setObjectName(QStringLiteral("GalleryCaption"));
        name->setAlignment(Qt::AlignHCenter);
        column->addWidget(name);
        // The cells fill row by row: the tenth picture, i = 9, goes to row 1, column 2.
        grid->addWidget(cell, i / kColumns, i % kColumns, Qt::AlignBottom);
    }
    return sheet.take();
}
