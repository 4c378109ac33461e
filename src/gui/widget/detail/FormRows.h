// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbWidgetFactory.h"

#include <QHBoxLayout>

namespace gui::widget::detail {

// A control of a settings form at the left of a row of its own, a stretch filling the rest.
inline QHBoxLayout *leftAlignedRow(QWidget *control)
{
    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->addWidget(control);
    row->addStretch(1);
    return row;
}

} // namespace gui::widget::detail
