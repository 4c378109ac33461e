// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelText.h"

HbLabelText::HbLabelText(QWidget *parent)
    : QLabel(parent)
{
}

HbLabelText::HbLabelText(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

HbLabelText::~HbLabelText() = default;
