// SPDX-License-Identifier: MIT
#include "gui/framework/HbWizard.h"

namespace {
constexpr int kWidth = 700;
constexpr int kHeight = 480;
} // namespace

HbWizard::HbWizard(QWidget *parent)
    : QWizard(parent)
{
    // The first value after the built-in styles: none of their headers, watermarks or
    // platform looks, so the theme's style sheet alone decides how the wizard looks.
    setWizardStyle(QWizard::NStyles);
    setFixedSize(kWidth, kHeight);
}

HbWizard::~HbWizard() = default;
