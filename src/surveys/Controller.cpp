// SPDX-License-Identifier: MIT
#include "surveys/Controller.h"

#include "core/HbLogger.h"

namespace surveys {

namespace {
const QString kCategory = QStringLiteral("surveys.Controller");
}

Controller_ *Controller_::instance()
{
    static Controller_ *controller = new Controller_();
    return controller;
}

void Controller_::executeTrigger(int trigger)
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("No survey registered for trigger %1.").arg(trigger));
}

} // namespace surveys
