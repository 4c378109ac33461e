// SPDX-License-Identifier: MIT
#include "HbHardware/detail/HbFrameJoiner.h"

namespace detail {

namespace {
constexpr int kAttHeader = 3;
constexpr int kChunkWithoutMtu = 249;
} // namespace

QList<QByteArray> HbFrameJoiner::feed(const QByteArray &bytes, bool *overflow)
{
    if (overflow)
        *overflow = false;
    QList<QByteArray> messages;
    qsizetype from = 0;
    while (from < bytes.size()) {
        const qsizetype end = bytes.indexOf(m_terminator, from);
        const qsizetype stop = end < 0 ? bytes.size() : end;
        if (m_buffer.size() + (stop - from) > m_limit) {
            m_buffer.clear();
            if (overflow)
                *overflow = true;
            return messages;
        }
        m_buffer.append(bytes.constData() + from, stop - from);
        if (end < 0)
            break;
        messages.append(m_buffer);
        m_buffer.clear();
        from = end + 1;
    }
    return messages;
}

QString HbFrameJoiner::overflowWarning()
{
    return QStringLiteral("Gadget message longer than %1 bytes; closing the link.").arg(kMaxMessageSize);
}

QList<QByteArray> hbBluetoothChunks(const QByteArray &frame, int mtu)
{
    const int size = mtu - kAttHeader > 0 ? mtu - kAttHeader : kChunkWithoutMtu;
    QList<QByteArray> chunks;
    for (qsizetype from = 0; from < frame.size(); from += size)
        chunks.append(frame.mid(from, size));
    return chunks;
}

} // namespace detail
