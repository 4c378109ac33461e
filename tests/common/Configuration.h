// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace test {

// Replaces the client's configuration file with this text and loads it; false when the file
// cannot be written. The file is the test profile's own, empty until a test writes it; each
// write replaces the whole file.
bool writeConfiguration(const QByteArray &text);
// A configuration whose only entry declines a sit-stand activation that needs the set-up
// wizard, rather than opening the wizard (modal, it would wait for a click that never comes).
bool declineSitStandWizard();

} // namespace test
