// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelSubTitle.h"

HbLabelSubTitle::HbLabelSubTitle(QWidget *parent)
    : QLabel(parent)
{
}

HbLabelSubTitle::HbLabelSubTitle(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

HbLabelSubTitle::~HbLabelSubTitle() = default;
