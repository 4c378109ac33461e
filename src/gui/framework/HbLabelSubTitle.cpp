// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelSubTitle.h"

HbLabelSubTitle::HbLabelSubTitle(QWidget *parent)
    : QLabel(parent)
{
    // Names and versions from the server reach these labels: never rich text.
    setTextFormat(Qt::PlainText);
}

HbLabelSubTitle::HbLabelSubTitle(const QString &text, QWidget *parent)
    : HbLabelSubTitle(parent)
{
    setText(text);
}

HbLabelSubTitle::~HbLabelSubTitle() = default;
