// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace detail {

// Why the client cannot keep its data (database and log) in its data folder, in words for
// the user and naming the folder; empty when it can. Logged when not empty.
QString dataFolderProblem();

// Tells the user why the client does not start: on standard error, and in a message box
// where there is a display to show one.
void reportStartFailure(const QString &problem);

} // namespace detail
