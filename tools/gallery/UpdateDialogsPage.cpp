// SPDX-License-Identifier: MIT
// The software-update, companion-error and gadget-linking dialogs.
#include "GalleryPage.h"
#include "gui/dialog/DvtError.h"
#include "gui/dialog/GadgetLinking.h"
#include "gui/dialog/SoftwareUpdate.h"
#include "gui/framework/HbPushButton.h"

#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QLabel>

#include <functional>

namespace {
QWidget *picture(QWidget *dialog, const QString &caption)
{
    dialog->show();
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 150)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    auto *cell = new QWidget;
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    auto *image = new QLabel(cell);
    const QPixmap pixmap = dialog->grab();
    image->setPixmap(pixmap);
    image->setFixedSize(pixmap.size() / pixmap.devicePixelRatio());
    column->addWidget(image, 0, Qt::AlignLeft | Qt::AlignTop);
    auto *text = new QLabel(caption, cell);
    text->setObjectName(QStringLiteral("GalleryCaption"));
    column->addWidget(text);
    column->addStretch(1);
    dialog->hide();
    return cell;
}
} // namespace

QWidget *createUpdateDialogsPage()
{
    GallerySheet sheet(QStringLiteral("Update and gadget dialogs"));
    QBoxLayout *row = sheet.addRow(QStringLiteral("Software update, companion error"));
    {
        gui::dialog::SoftwareUpdate update(QStringLiteral("https://updates.example/none"), nullptr);
        row->addWidget(picture(&update, QStringLiteral("update")));
        gui::dialog::DvtError error(QStringLiteral("The Quillmaren companion process stopped unexpectedly."), nullptr);
        row->addWidget(picture(&error, QStringLiteral("companion error")));
    }
    row->addStretch(1);
    row = sheet.addRow(QStringLiteral("Gadget linking"));
    QBoxLayout *second = nullptr;
    {
        gui::dialog::GadgetLinking asking(nullptr, true);
        asking.setAttribute(Qt::WA_DeleteOnClose, false);
        row->addWidget(picture(&asking, QStringLiteral("asking")));
        gui::dialog::GadgetLinking unknown(nullptr, false);
        unknown.setAttribute(Qt::WA_DeleteOnClose, false);
        row->addWidget(picture(&unknown, QStringLiteral("cannot be authenticated")));
        row->addStretch(1);
        second = sheet.addRow(QStringLiteral("Gadget linking, registering"));
        row = second;
        gui::dialog::GadgetLinking waiting(nullptr, true);
        waiting.setAttribute(Qt::WA_DeleteOnClose, false);
        waiting.onButtonLink();
        row->addWidget(picture(&waiting, QStringLiteral("waiting for the browser")));
        waiting.onGadgetLinkStatus(200);
        row->addWidget(picture(&waiting, QStringLiteral("not completed")));
    }
    row->addStretch(1);
    return sheet.take();
}
