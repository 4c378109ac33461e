// SPDX-License-Identifier: MIT
#include "gui/widget/OnboardingTextDisplay.h"

#include <QResizeEvent>

namespace gui::widget {

OnboardingTextDisplay::OnboardingTextDisplay(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(true);
}

OnboardingTextDisplay::~OnboardingTextDisplay() = default;

void OnboardingTextDisplay::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // The layouts above the pages do not pass height-for-width on; the width never depends
    // on the height, so this settles after one pass.
    const int needed = heightForWidth(event->size().width());
    if (needed > 0 && needed != minimumHeight())
        setMinimumHeight(needed);
}

} // namespace gui::widget
