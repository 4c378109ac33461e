// SPDX-License-Identifier: MIT
#pragma once

#include "dv/TranslationData.h"

namespace dv {

// The what's-new pages, two rows per page: "FEA0nn01" the title and "FEA0nn02" the text of
// page nn. This version has none; a release brings its own, as do tests.
class FeatureUpdates : public TranslationData
{
    Q_OBJECT
public:
    FeatureUpdates();

    // The rows every table made afterwards holds.
    static void setPages(const QMap<QString, QString> &rows);
};

} // namespace dv
