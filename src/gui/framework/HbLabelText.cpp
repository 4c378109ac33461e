// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelText.h"

HbLabelText::HbLabelText(QWidget *parent)
    : QLabel(parent)
{
    // Names and versions from the server reach these labels: never rich text.
    setTextFormat(Qt::PlainText);
}

HbLabelText::HbLabelText(const QString &text, QWidget *parent)
    : HbLabelText(parent)
{
    setText(text);
}

HbLabelText::~HbLabelText() = default;
