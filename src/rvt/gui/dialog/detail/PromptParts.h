// SPDX-License-Identifier: MIT
#pragma once

#include "rvt/gui/utility/DeskHelper.h"

class HbDialog;

namespace rvt::gui::dialog::detail {

// What both sit-stand prompts take from the desk helper: its close, driver, motion,
// arrival, collision and action signals, to the prompt's slots of the same names.
template<class Prompt>
void connectDeskHelper(Prompt *prompt)
{
    using utility::DeskHelper_;
    const DeskHelper_ *helper = DeskHelper_::instance();
    QObject::connect(helper, &DeskHelper_::deskDriverChanged, prompt, &Prompt::onDeskDriverChanged);
    QObject::connect(helper, &DeskHelper_::closeDialog, prompt, &Prompt::onCloseDialog);
    QObject::connect(helper, &DeskHelper_::sitting, prompt, &Prompt::onDestinationReached);
    QObject::connect(helper, &DeskHelper_::standing, prompt, &Prompt::onDestinationReached);
    QObject::connect(helper, &DeskHelper_::deskStopped, prompt, &Prompt::onDeskStopped);
    QObject::connect(helper, &DeskHelper_::deskMovedUpward, prompt, &Prompt::onDeskMovedUpward);
    QObject::connect(helper, &DeskHelper_::deskMovedDownward, prompt, &Prompt::onDeskMovedDownward);
    QObject::connect(helper, &DeskHelper_::sitStandActionToSitting, prompt, &Prompt::onSitStandActionToSitting);
    QObject::connect(helper, &DeskHelper_::sitStandActionToStanding, prompt, &Prompt::onSitStandActionToStanding);
    QObject::connect(helper, &DeskHelper_::sitStandActionPause, prompt, &Prompt::onSitStandActionPause);
    QObject::connect(helper, &DeskHelper_::sitStandActionNone, prompt, &Prompt::onSitStandActionNone);
    QObject::connect(helper, &DeskHelper_::sitStandActionToSittingManual, prompt,
                     &Prompt::onSitStandActionToSittingManual);
    QObject::connect(helper, &DeskHelper_::sitStandActionToStandingManual, prompt,
                     &Prompt::onSitStandActionToStandingManual);
    QObject::connect(helper, &DeskHelper_::collisionDetected, prompt, &Prompt::onCollisionDetected);
}

// The helper's close: a visible prompt goes quiet, hides and lets the helper record the
// outcome; an invisible one ignores it, so the helper may ask more than once.
void closePrompt(HbDialog *prompt);

} // namespace rvt::gui::dialog::detail
