// SPDX-License-Identifier: MIT
#pragma once

#include <QRandomGenerator64>
#include <QtGlobal>

// The process-wide 64-bit random source that tips and exercises draw from. Tests seed it to
// get repeatable draws; otherwise it starts from the system's entropy.
namespace HbRandom {

// A uniform draw in [0, range): each 64-bit draw is masked with the smallest all-ones mask
// covering the range and drawn again when at or above it, so no value is favoured. A range
// of 0 gives 0.
quint64 bounded(quint64 range);

// Restarts the source from a fixed seed.
void seed(quint64 value);

// A source of one's own, drawn from the same way: the games seed theirs with the time and
// so leave the process-wide one alone.
class Source
{
public:
    explicit Source(quint64 seed);

    quint64 bounded(quint64 range);
    void seed(quint64 value);

private:
    QRandomGenerator64 m_generator;
};

} // namespace HbRandom
