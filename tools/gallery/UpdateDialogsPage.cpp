// SPDX-License-Identifier: MIT
// The software-update, companion-error and gadget-linking dialogs.
#include "GalleryPage.h"
#include "gui/dialog/DvtError.h"
#include "gui/dialog/GadgetLinking.h"
#include "gui/dialog/SoftwareUpdate.h"
#include "gui/framework/HbPushButton.h"

#include <QBoxLayout>

#include <functional>

namespace {
QWidget *picture(QWidget *dialog, const QString &caption)
{
    dialog->show();
    QWidget *cell = captionedGrab(dialog, caption);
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
