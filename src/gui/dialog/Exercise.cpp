// SPDX-License-Identifier: MIT
#include "gui/dialog/Exercise.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "gui/widget/Exercises.h"

#include <QVBoxLayout>

namespace gui::dialog {

namespace {
// Puts the exercises widget into a titled, centred pop-up and shows the screen effect stored for
// rest breaks behind it. The constructor builds the content once; adjustToScreen() then fits it to
// the screen the pop-up is on.
const QString kCategory = QStringLiteral("gui.dialog.Exercise");
}

Exercise::Exercise(QWidget *parent)
    : HbDialogPopup(QStringLiteral("DialogExercise"), true, parent)
{
    HB_TRACE(kCategory, QStringLiteral("Exercise::Exercise ()"));
    setPositionPolicy(HbDialogPositionPolicy::CENTER);
    setTitle(tr("Exercises"));
    setTitleBarVisible(true);
    setTitleTextVisible(true);

    m_exercises = new widget::Exercises(this);
    m_exercises->setObjectName(QStringLiteral("WidgetExercises"));
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(29, 0, 29, 29);   // as the rest break's exercises
    layout->addWidget(m_exercises);
    setContentLayout(layout);

    // Read once here, so a changed setting shows only in the next dialog.
    const int effect = HbDataStore_::instance()->setting<int>(HbSetting::SCREEN_EFFECT_RESTBREAK);
    showBlackout(HbScreenBlackoutEffect::Flag(effect), false);
}

Exercise::~Exercise() = default;

void Exercise::adjustToScreen()
{
    HB_TRACE(kCategory, QStringLiteral("Exercise::adjustToScreen ()"));
    // The size comes from the widget, which fits itself to the screen type and the target area;
    // the window is then fixed to that result.
    setFixedSize(m_exercises->adjustToScreen(screenType(), targetRect().size()));
    m_exercises->hideVideoWidget();
}

} // namespace gui::dialog
