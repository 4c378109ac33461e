// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/Settings.h"

#include "core/HbLogger.h"

namespace rvt::gui::widget {

namespace {
const QString kCategory = QStringLiteral("rvt.gui.widget.Settings");
}

Settings::Settings(QWidget *parent)
    : QFrame(parent)
{
}

Settings::~Settings() = default;

void Settings::loadSettings()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Loading settings."));
}

} // namespace rvt::gui::widget
