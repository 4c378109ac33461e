// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/HbAnalysisHandler.h"

namespace analysis::handler {

// Keeps the database small: at every persist pass deletes the rows older than the
// retention days (AUTO_DELETE_DATA_DAYS), the raw rows older than a week whose day is
// summarised, and the applications nothing refers to any more; then compacts the file.
class AutoDeleteData : public HbAnalysisHandler
{
public:
    AutoDeleteData();

    void persist() override;
};

} // namespace analysis::handler
