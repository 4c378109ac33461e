// SPDX-License-Identifier: MIT
#include "core/HbRandom.h"

#include <QRandomGenerator64>

namespace HbRandom {

namespace {
QRandomGenerator64 &source()
{
    static QRandomGenerator64 generator = QRandomGenerator64::securelySeeded();
    return generator;
}
} // namespace

quint64 bounded(quint64 range)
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
        const quint64 value = source().generate() & mask;
        if (value < range)
            return value;
    }
}

void seed(quint64 value)
{
    source().seed(value);
}

} // namespace HbRandom
