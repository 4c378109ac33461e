// SPDX-License-Identifier: MIT
// A dialog's saved geometry (a WidgetGeometry row's blob), restored onto a dialog.
#include "FuzzSupport.h"
#include "gui/framework/HbDialog.h"

#include <QApplication>

namespace {
HbDialog *dialog = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialize<QApplication>(argc, argv);
    dialog = new HbDialog(QStringLiteral("DialogFuzz"), true, nullptr);
    dialog->resize(400, 300);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    dialog->move(100, 100);
    (void)dialog->restoreGeometry(fuzz::bytes(data, size));
    (void)dialog->frameGeometry();
    return 0;
}
