// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// The process-wide 64-bit random source that tips, exercises and games draw from. Tests seed
// it to get repeatable draws; otherwise it starts from the system's entropy.
namespace HbRandom {

// A uniform draw in [0, range): each 64-bit draw is masked with the smallest all-ones mask
// covering the range and drawn again when at or above it, so no value is favoured. A range
// of 0 gives 0.
quint64 bounded(quint64 range);

// Restarts the source from a fixed seed.
void seed(quint64 value);

} // namespace HbRandom
