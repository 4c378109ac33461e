// SPDX-License-Identifier: MIT
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbScrollArea.h"

#include <QStyle>
#include <QStyledItemDelegate>
#include <QWheelEvent>

HbComboBox::HbComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // The popup list follows the style-sheet rules for item views only with a styled delegate.
    setItemDelegate(new QStyledItemDelegate(this));
    setEnabledCustom(true);
}

HbComboBox::~HbComboBox() = default;

void HbComboBox::setEnabledCustom(bool enabled)
{
    setProperty("enabledCustom", enabled);
    setEnabled(enabled);
    style()->unpolish(this);
    style()->polish(this);
}

void HbComboBox::wheelEvent(QWheelEvent *event)
{
    // Else the wheel belongs to the scroll area around the form.
    if (HbScrollArea::wheelBelongsTo(this, event))
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}
