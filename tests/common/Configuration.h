// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace test {

// Replaces the client's configuration file with this text and loads it; false when the file
// cannot be written. The file lies in the build folder and outlives the test, so a test that
// relies on a setting writes the whole file.
bool writeConfiguration(const QByteArray &text);

} // namespace test
