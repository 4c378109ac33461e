// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelHeading.h"

HbLabelHeading::HbLabelHeading(QWidget *parent)
    : QLabel(parent)
{
    // Names and versions from the server reach these labels: never rich text.
    setTextFormat(Qt::PlainText);
}

HbLabelHeading::HbLabelHeading(const QString &text, QWidget *parent)
    : HbLabelHeading(parent)
{
    setText(text);
}

HbLabelHeading::~HbLabelHeading() = default;
