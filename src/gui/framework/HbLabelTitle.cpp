// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelTitle.h"

HbLabelTitle::HbLabelTitle(QWidget *parent)
    : QLabel(parent)
{
}

HbLabelTitle::HbLabelTitle(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

HbLabelTitle::~HbLabelTitle() = default;
