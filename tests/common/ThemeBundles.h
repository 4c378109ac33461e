// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace test {

// Writes "themes.sha256" in the folder for every ".hbt" file in it, as the build does beside
// the bundles it makes: tests that set up a themes folder of their own call it after copying.
bool listThemeBundles(const QString &folder);

// Copies the bundle into the folder under the name and lists the folder's bundles again.
bool installThemeBundle(const QString &bundle, const QString &folder, const QString &fileName);

} // namespace test
