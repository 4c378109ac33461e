// SPDX-License-Identifier: MIT
// The exercises dialog in each of its four layouts, whatever screen the gallery runs on.
#include "GalleryPage.h"
#include "gui/dialog/Exercise.h"
#include "gui/widget/Exercises.h"

namespace {
// Takes the size and layout of one screen type in place of the screen it is shown on.
class ExerciseOnScreen : public gui::dialog::Exercise
{
public:
    ExerciseOnScreen(HbDialogScreenType::Flag type, const QSize &target)
        : m_type(type)
        , m_target(target)
    {
        adjustToScreen();
    }

    void adjustToScreen() override
    {
        setFixedSize(exercises()->adjustToScreen(m_type, m_target));
    }

private:
    const HbDialogScreenType::Flag m_type;
    const QSize m_target;
};
} // namespace

QWidget *createExerciseDefaultPage()
{
    return new ExerciseOnScreen(HbDialogScreenType::DEFAULT, QSize(1920, 1080));
}

QWidget *createExercisePortraitPage()
{
    return new ExerciseOnScreen(HbDialogScreenType::PORTRAIT, QSize(1080, 1920));
}

QWidget *createExerciseSmallLandscapePage()
{
    return new ExerciseOnScreen(HbDialogScreenType::SMALL_LANDSCAPE, QSize(1024, 600));
}

QWidget *createExerciseSmallPortraitPage()
{
    return new ExerciseOnScreen(HbDialogScreenType::SMALL_PORTRAIT, QSize(600, 1000));
}
