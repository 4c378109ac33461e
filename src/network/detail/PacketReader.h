// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace detail {

// Cuts a byte stream into NUL-terminated packets. A packet whose bytes come in several
// reads is kept until its NUL arrives; one that grows past the limit without it marks the
// stream as flooded, since a peer that never ends its packet would otherwise fill memory.
class PacketReader
{
public:
    static constexpr int kLimit = 1024 * 1024;

    struct Read
    {
        int pieces = 0;             // pieces of this read, the unfinished (or empty) last one included
        QByteArrayList packets;     // finished, non-empty packets in order
        bool flooded = false;       // the unfinished packet passed the limit
    };

    Read feed(const QByteArray &data);
    int pendingSize() const { return m_pending.size(); }

private:
    QByteArray m_pending;           // start of the packet whose NUL has not come yet
};

} // namespace detail
