// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialogPopup.h"

namespace gui::widget {
class Exercises;
}

namespace gui::dialog {

// The exercises on their own, over the rest break's screen effect: a centred pop-up whose
// size and layout follow the screen it is on. It closes like any dialog (its close button or
// Escape), so its finished signal tells the owner when it is gone.
class Exercise : public HbDialogPopup
{
    Q_OBJECT
public:
    explicit Exercise(QWidget *parent = nullptr);
    ~Exercise() override;

    void adjustToScreen() override;

    widget::Exercises *exercises() const { return m_exercises; }

private:
    widget::Exercises *m_exercises = nullptr;   // "WidgetExercises"
};

} // namespace gui::dialog
