// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelTitle.h"

HbLabelTitle::HbLabelTitle(QWidget *parent)
    : QLabel(parent)
{
    // Names and versions from the server reach these labels: never rich text.
    setTextFormat(Qt::PlainText);
}

HbLabelTitle::HbLabelTitle(const QString &text, QWidget *parent)
    : HbLabelTitle(parent)
{
    setText(text);
}

HbLabelTitle::~HbLabelTitle() = default;
