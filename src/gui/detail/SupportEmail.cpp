// SPDX-License-Identifier: MIT
#include "gui/detail/SupportEmail.h"

#include "core/HbLogger.h"

namespace gui::detail {

namespace {
const QString kCategory = QStringLiteral("gui.SupportEmail");
}

void SupportEmail::send(const QString &title, const QString &description)
{
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("Would send the support e-mail \"%1\" => %2").arg(title, description));
}

} // namespace gui::detail
