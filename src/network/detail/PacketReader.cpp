// SPDX-License-Identifier: MIT
#include "network/detail/PacketReader.h"

namespace detail {

PacketReader::Read PacketReader::feed(const QByteArray &data)
{
    Read read;
    m_pending.append(data);
    QByteArrayList pieces = m_pending.split('\0');
    read.pieces = pieces.size();
    m_pending = pieces.takeLast();
    for (const QByteArray &piece : std::as_const(pieces)) {
        if (!piece.isEmpty())
            read.packets.append(piece);
    }
    if (m_pending.size() > kLimit) {
        read.flooded = true;
        m_pending.clear();
    }
    return read;
}

} // namespace detail
