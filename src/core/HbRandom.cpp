// SPDX-License-Identifier: MIT
#include "core/HbRandom.h"

namespace HbRandom {

namespace {
QRandomGenerator64 &source()
{
    static QRandomGenerator64 generator = QRandomGenerator64::securelySeeded();
    return generator;
}

quint64 boundedFrom(QRandomGenerator64 &generator, quint64 range)
{
    if (range == 0)
        return 0;
    quint64 mask = range - 1;
    mask |= mask >> 1;
    mask |= mask >> 2;
    mask |= mask >> 4;
    mask |= mask >> 8;
    mask |= mask >> 16;
    mask |= mask >> 32;
    for (;;) {
        const quint64 value = generator.generate() & mask;
        if (value < range)
            return value;
    }
}
} // namespace

quint64 bounded(quint64 range)
{
    return boundedFrom(source(), range);
}

// The generator takes 32-bit seeds: the low half is what counts.
void seed(quint64 value)
{
    source().seed(quint32(value));
}

Source::Source(quint64 seed)
    : m_generator(quint32(seed))
{
}

quint64 Source::bounded(quint64 range)
{
    return boundedFrom(m_generator, range);
}

void Source::seed(quint64 value)
{
    m_generator.seed(quint32(value));
}

} // namespace HbRandom
