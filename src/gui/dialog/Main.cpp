// SPDX-License-Identifier: MIT
#include "gui/dialog/Main.h"

#include "core/HbLogger.h"

namespace gui::dialog {

namespace {
const QString kCategory = QStringLiteral("gui.dialog.Main");
}

Main::Main(QWidget *parent)
    : QWidget(parent)
{
}

void Main::showScreen(int screen)
{
    HB_TRACE(kCategory, QStringLiteral("Main::showScreen ()"));
    m_currentScreen = screen;
}

void Main::hideScreens() {}

void Main::reload(bool fullRefresh)
{
    Q_UNUSED(fullRefresh)
}

void Main::setSynchronizeButtonVisible(bool visible)
{
    m_synchronizeButtonVisible = visible;
}

void Main::onDndTimestampUpdated(int minutes) {}

} // namespace gui::dialog
