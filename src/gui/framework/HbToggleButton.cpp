// SPDX-License-Identifier: MIT
#include "gui/framework/HbToggleButton.h"

// The constructors only forward to QCheckBox, so checking, toggling and signals stay those of the
// base.
HbToggleButton::HbToggleButton(QWidget *parent)
    : QCheckBox(parent)
{
}

HbToggleButton::HbToggleButton(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
}

HbToggleButton::~HbToggleButton() = default;
