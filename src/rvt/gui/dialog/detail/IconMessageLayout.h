// SPDX-License-Identifier: MIT
#pragma once

QT_BEGIN_NAMESPACE
class QHBoxLayout;
class QLayout;
class QWidget;
QT_END_NAMESPACE

namespace rvt::gui::dialog::detail {

// The desk dialogs' content: the icon column on the left, held at the top, and the text
// column on the right taking the spare width. Either side may be a widget or a layout.
QHBoxLayout *iconMessageLayout(QWidget *icon, QWidget *message);
QHBoxLayout *iconMessageLayout(QWidget *icon, QLayout *message);

} // namespace rvt::gui::dialog::detail
