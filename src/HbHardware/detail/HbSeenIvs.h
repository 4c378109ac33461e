// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QSet>

namespace detail {

// The IVs of the sealed messages one connection has carried, in both directions. One key
// serves both ways and the wire has no counter, so a message whose IV was seen before is a
// replay or our own message sent back, never a new one.
class HbSeenIvs
{
public:
    // Takes the sealed message's IV; false when it was there already (or the text holds none).
    bool remember(const QByteArray &sealedText);
    int size() const { return int(m_ivs.size()); }

private:
    struct Iv
    {
        quint64 head = 0;
        quint32 tail = 0;
        friend bool operator==(const Iv &a, const Iv &b) { return a.head == b.head && a.tail == b.tail; }
        friend size_t qHash(const Iv &iv, size_t seed = 0) { return qHashMulti(seed, iv.head, iv.tail); }
    };

    QSet<Iv> m_ivs;   // 16 bytes of IV each, and the hash's own room besides (about 25 bytes an IV)
};

} // namespace detail
