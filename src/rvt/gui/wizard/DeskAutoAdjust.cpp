// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/DeskAutoAdjust.h"

#include "rvt/gui/wizard/configuration/DeskAutoAdjustPiezo.h"
#include "rvt/gui/wizard/configuration/DeskAutoAdjustWarning.h"

namespace rvt::gui::wizard {

// Reuses two pages of the full set-up under the same numbers, so that page numbers mean the same
// in both wizards; it opens on 21, the lower one.
DeskAutoAdjust::DeskAutoAdjust(QWidget *parent)
    : Base(DESK_AUTO_ADJUST, parent)
{
    setOption(QWizard::NoCancelButtonOnLastPage, false);
    setPage(21, new configuration::DeskAutoAdjustPiezo(this));
    setPage(22, new configuration::DeskAutoAdjustWarning(this));
}

DeskAutoAdjust::~DeskAutoAdjust() = default;

} // namespace rvt::gui::wizard
