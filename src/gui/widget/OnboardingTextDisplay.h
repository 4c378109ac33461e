// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace gui::widget {

// A text of the onboarding tour, wrapped to the page's width.
class OnboardingTextDisplay : public QLabel
{
    Q_OBJECT
public:
    explicit OnboardingTextDisplay(QWidget *parent = nullptr)
        : QLabel(parent)
    {
        setWordWrap(true);
    }
};

} // namespace gui::widget
