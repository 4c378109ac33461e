// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace gui::widget {

// A text of the onboarding tour, wrapped to the page's width. It asks for the height its
// wrapped lines need, so a tall picture beside it shrinks instead of the text being cut.
class OnboardingTextDisplay : public QLabel
{
    Q_OBJECT
public:
    explicit OnboardingTextDisplay(QWidget *parent = nullptr);
    ~OnboardingTextDisplay() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace gui::widget
