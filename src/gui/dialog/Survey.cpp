// SPDX-License-Identifier: MIT
#include "gui/dialog/Survey.h"

#include "core/HbLogger.h"

namespace gui::dialog {

Survey::Survey(const QString &surveyId, QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setAttribute(Qt::WA_DeleteOnClose);
    HB_LOG(HbLogLevel::DEBUG, QStringLiteral("gui.dialog.Survey"), QStringLiteral("Would show survey %1.").arg(surveyId));
}

} // namespace gui::dialog
