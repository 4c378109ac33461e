// SPDX-License-Identifier: MIT
#include "rvt/gui/dialog/detail/IconMessageLayout.h"

#include "gui/framework/HbWidgetFactory.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace rvt::gui::dialog::detail {

// Builds the icon and text row shared by dialogs. The widget overload puts its message in a column
// with a stretch below, then passes that to the layout overload, so the row itself is put together
// in one place.
QHBoxLayout *iconMessageLayout(QWidget *icon, QLayout *message)
{
    QVBoxLayout *iconColumn = HbWidgetFactory::createVBoxLayout(0);
    iconColumn->addWidget(icon);
    iconColumn->addStretch();
    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->addLayout(iconColumn, 0);
    row->addLayout(message, 1);
    return row;
}

QHBoxLayout *iconMessageLayout(QWidget *icon, QWidget *message)
{
    QVBoxLayout *textColumn = HbWidgetFactory::createVBoxLayout(0);
    textColumn->addWidget(message);
    textColumn->addStretch();
    return iconMessageLayout(icon, textColumn);
}

} // namespace rvt::gui::dialog::detail
