// SPDX-License-Identifier: MIT
#pragma once

class HbAnalysisListener_;

namespace analysis {

// Registers the synchronisation counter (enabled) and, when AUTO_DELETE_DATA_ENABLED is set
// now, the deletion of old rows; then enables the MAINTENANCE category. A later change of
// the setting takes effect at the next start.
void registerMaintenanceAnalysisHandlers(HbAnalysisListener_ *listener);

} // namespace analysis
