// SPDX-License-Identifier: MIT
#include "analysis/MaintenanceHandlers.h"

#include "analysis/HbAnalysisListener.h"
#include "analysis/handler/AutoDeleteData.h"
#include "analysis/handler/AutoSynchronize.h"
#include "data/HbDataStore.h"

namespace analysis {

// Adds the maintenance handlers to the listener, whose persist passes then run them; the deletion
// setting is read once, to decide whether its handler is created.
void registerMaintenanceAnalysisHandlers(HbAnalysisListener_ *listener)
{
    const HbAnalysisHandlerPtr synchronize(new handler::AutoSynchronize());
    synchronize->setEnabled(true);
    listener->registerHandler(synchronize);
    if (HbDataStore_::instance()->setting<bool>(HbSetting::AUTO_DELETE_DATA_ENABLED))
        listener->registerHandler(HbAnalysisHandlerPtr(new handler::AutoDeleteData()));
    // Must come last: AutoDeleteData is registered disabled, and this call switches it on.
    listener->setCategoryEnabled(HbAnalysisCategory::MAINTENANCE, true);
}

} // namespace analysis
