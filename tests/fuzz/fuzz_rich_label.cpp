// SPDX-License-Identifier: MIT
// The rich label: html set as its text, then the pointer over each address it names and off.
#include "FuzzSupport.h"
#include "gui/framework/HbLabelRich.h"

#include <QApplication>
#include <QRegularExpression>

namespace {
HbLabelRich *label = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialize<QApplication>(argc, argv);
    label = new HbLabelRich(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString html = QString::fromUtf8(fuzz::bytes(data, size));
    label->setText(html);
    // Whatever follows "href=" up to a quote or blank, as a hovered link would report it.
    static const QRegularExpression href(QStringLiteral("href\\s*=\\s*[\"']?([^\"'\\s>]*)"));
    int hovered = 0;
    for (auto it = href.globalMatch(html); it.hasNext() && hovered < 8; ++hovered)
        label->onLinkHovered(it.next().captured(1));
    label->onLinkHovered(html.left(32));
    label->onLinkHovered(QString());
    (void)label->sizeHint();
    return 0;
}
