// SPDX-License-Identifier: MIT
#include "rvt/gui/dialog/detail/PromptParts.h"

#include "gui/framework/HbDialog.h"

namespace rvt::gui::dialog::detail {

// Blocks the prompt's signals before hiding it, then calls dialogClosed, so the outcome is settled
// with the prompt already hidden.
void closePrompt(HbDialog *prompt)
{
    if (!prompt->isVisible())
        return;
    prompt->blockSignals(true);
    prompt->setCursor(Qt::WaitCursor);
    prompt->hide();
    utility::DeskHelper_::instance()->dialogClosed();
}

} // namespace rvt::gui::dialog::detail
