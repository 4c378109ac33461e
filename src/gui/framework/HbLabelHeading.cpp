// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelHeading.h"

HbLabelHeading::HbLabelHeading(QWidget *parent)
    : QLabel(parent)
{
}

HbLabelHeading::HbLabelHeading(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

HbLabelHeading::~HbLabelHeading() = default;
